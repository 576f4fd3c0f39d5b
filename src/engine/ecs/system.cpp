/*
 * Runs a system's update and keeps the conditions and order rules that govern it. Update asks
 * ShouldUpdate, runs OnUpdate under Guarded and then plays back the recorded commands. For a
 * CommandBufferSystem, the update is itself the playback of the buffers handed out since the last
 * one.
 */
#include "engine/ecs/system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/fault.h"
#include "engine/ecs/world.h"

namespace Tarvex::Engine {

World& System::world() const {
    if (!world_) throw std::logic_error("a system made outside a world has none: make systems with GetOrCreateSystem");
    return *world_;
}

bool System::ShouldUpdate() const {
    if (!enabled_) return false;
    // Conditions are joined by "and", the queries within one by "or". An empty list of conditions
    // gives true.
    return std::ranges::all_of(requirements_, [](const std::vector<EntityQuery>& anyOf) {
        return std::ranges::any_of(anyOf, &EntityQuery::Any);
    });
}

void System::Update() {
    if (!ShouldUpdate()) return;
    Guarded(name_, [&] { OnUpdate(); });
    if (!commands_.IsEmpty()) commands_.Playback(world());
}

void System::RequireForUpdate(const EntityQuery& query) { requirements_.push_back({query}); }

void System::RequireAnyForUpdate(std::vector<EntityQuery> queries) {
    // An empty inner list could not be met, because any_of over nothing is false, and the system
    // would silently stop updating.
    if (queries.empty()) throw std::logic_error("RequireAnyForUpdate needs at least one query");
    requirements_.push_back(std::move(queries));
}

void System::AddRule(std::vector<std::type_index>& rules, std::type_index other) {
    if (std::ranges::find(rules, other) == rules.end()) rules.push_back(other);
    orderChanged_ = true;
}

System& System::Place(GroupPlace place) {
    place_ = place;
    orderChanged_ = true;
    return *this;
}

CommandBuffer& CommandBufferSystem::CreateCommandBuffer() { return pending_.emplace_back(); }

void CommandBufferSystem::OnUpdate() {
    std::deque<CommandBuffer> buffers;
    buffers.swap(pending_);  // the buffers stay where they are; new ones wait for the next update
    for (CommandBuffer& buffer : buffers) buffer.Playback(world());
}

}  // namespace Tarvex::Engine
