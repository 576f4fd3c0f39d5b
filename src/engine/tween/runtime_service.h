#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

/// One `T` for each runtime, made on first use (`T(Runtime&)`) and dropped once that runtime is gone. Lets a
/// module keep its per-runtime state without the application wiring it: animators, tweens and particles find
/// theirs from any object.
template <class T>
class RuntimeService {
public:
    static T& Of(Runtime& runtime) {
        Prune();
        for (auto& [persistent, service] : Entries()) {
            if (persistent == &runtime.persistent()) return *service;
        }
        Entries().emplace_back(Ref<Scene>(runtime.persistent()), std::make_unique<T>(runtime));
        return *Entries().back().second;
    }

    /// The services of every runtime that still lives.
    static std::vector<T*> All() {
        Prune();
        std::vector<T*> all;
        for (auto& entry : Entries()) all.push_back(entry.second.get());
        return all;
    }

private:
    // A runtime is known by its persistent scene, which lives exactly as long as it does and can be watched.
    using Entry = std::pair<Ref<Scene>, std::unique_ptr<T>>;
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
    static void Prune() {
        std::erase_if(Entries(), [](const Entry& entry) { return !entry.first; });
    }
};

}  // namespace Tarvex::Engine
