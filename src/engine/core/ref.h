#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// The base of everything that a Ref can point to or that owns subscriptions. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool IsAlive() const { return *slot_ == generation_; }

protected:
    /// Empties every Ref to this object ahead of its destructor.
    void Expire();

private:
    template <class>
    friend class Ref;

    uint32_t* slot_;
    uint32_t generation_;
};

class EmptyRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowEmptyRef(const char* signature);

/// A handle that reads as empty once its target is destroyed. Using an empty one throws.
/// `T` may be a plain interface, as long as the object behind it is Tracked.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <std::derived_from<Tracked> U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : Ref(target, target) {}

    template <std::derived_from<Tracked> U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target, &target) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : target_(other.Get()), slot_(other.slot_), generation_(other.generation_) {}

    /// Points at `target` for as long as `keeper` lives.
    Ref(T* target, const Tracked* keeper) {
        if (!target) return;
        target_ = target;
        slot_ = keeper->slot_;
        generation_ = keeper->generation_;
    }

    /// The target, or null. Do not keep the pointer beyond this frame.
    T* Get() const { return target_ && *slot_ == generation_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target) ThrowEmptyRef(__PRETTY_FUNCTION__);
        return target;
    }

    /// The same object as a `U`; empty when it is none.
    template <class U>
    Ref<U> As() const {
        Ref<U> cast;
        cast.target_ = dynamic_cast<U*>(Get());
        cast.slot_ = slot_;
        cast.generation_ = generation_;
        return cast;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* target_ = nullptr;
    const uint32_t* slot_ = nullptr;
    uint32_t generation_ = 0;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Tracked> T>
Ref(T&) -> Ref<T>;

}  // namespace Tarvex::Engine
