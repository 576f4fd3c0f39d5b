#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/fault.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

/// A list of listeners, called at once and in the order they were added. A subscription ends with its owner.
///
/// Raising works on a snapshot: a listener added meanwhile waits for the next time, a removed one is still called
/// unless its owner died, and the event itself may be raised again or destroyed from inside.
template <class... Args>
class Event {
public:
    Event() = default;
    /// Listeners belong to one event: a copy starts without them.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// The same owner adding the same lambda again replaces the earlier one, so set-up code may run twice.
    template <class Callback>
    void Add(const Tracked& owner, Callback callback) {
        Listener added{Ref(owner), &typeid(Callback), std::move(callback)};
        auto next = Without([](const Listener&) { return false; });
        const auto same = std::ranges::find_if(
            *next, [&](const Listener& old) { return old.owner == &owner && *old.site == *added.site; });
        if (same != next->end()) {
            *same = std::move(added);
        } else {
            next->push_back(std::move(added));
        }
        listeners_ = std::move(next);
    }

    /// Ends every subscription of `owner`.
    void Remove(const Tracked& owner) {
        listeners_ = Without([&](const Listener& listener) { return listener.owner == &owner; });
    }

    void Clear() { listeners_.reset(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) {
            if (listener.owner) Guarded("an event listener", [&] { listener.callback(args...); });
        }
    }

    size_t ListenerCount() const {
        if (!listeners_) return 0;
        return std::ranges::count_if(*listeners_, [](const Listener& listener) { return bool(listener.owner); });
    }

private:
    struct Listener {
        Ref<const Tracked> owner;
        const std::type_info* site;
        std::function<void(Args...)> callback;
    };

    std::shared_ptr<std::vector<Listener>> Without(const std::function<bool(const Listener&)>& dropped) const {
        auto kept = std::make_shared<std::vector<Listener>>();
        if (!listeners_) return kept;
        for (const Listener& listener : *listeners_) {
            if (listener.owner && !dropped(listener)) kept->push_back(listener);
        }
        return kept;
    }

    std::shared_ptr<const std::vector<Listener>> listeners_;
};

extern template class Event<>;

}  // namespace Tarvex::Engine
