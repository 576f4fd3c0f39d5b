/*
 * Compares the state remembered for each tracked minion with its replicated one and turns
 * differences into tag changes on a command buffer. An update applies changes to bound minions
 * first, then starts tracking new ones, then drops those that are gone. Because tracking comes
 * after detection, a minion gets its first tag in a later update than the one that first sees it.
 */
#include "battle/presentation/units/minion_visualization_system.h"

#include <vector>

#include "battle/presentation/units/minion_state_tags.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/system_groups.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionState;

void MinionVisualizationSystem::SetStates(Engine::Entity entity, const MinionData& minion,
                                          const EntityDatabase& database, Engine::CommandBuffer& buffer,
                                          PreviousStates& previousStates) {
    const Engine::ComponentInfo& tag = StateTagOf(minion.state);
    const Engine::ComponentInfo*& previous = previousStates[database.index];
    // Tags are compared by address, which relies on StateTagOf returning the same object for the
    // same tag. The early return also ensures that the removal below never takes away the tag just
    // added.
    if (previous == &tag) return;
    buffer.Add(entity, tag);
    if (previous) buffer.Remove(entity, *previous);
    previous = &tag;
}

void MinionVisualizationSystem::Clear() {
    states_.clear();
    previousStates_.fill(nullptr);
}

void MinionVisualizationSystem::OnUpdate() {
    Engine::World& world = this->world();
    Engine::CommandBuffer& barrier = world.GetOrCreateSystem<EndSimulationCommands>().CreateCommandBuffer();
    const auto bound = world.With<MinionData, EntityDatabase>().And<UnitAnimator>();

    // Detect, then apply: a change found for an index applies to every bound minion of that index.
    std::vector<uint8_t> changes;
    bound.Each([&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl) {
        const auto known = states_.find(entity);
        // A new minion is remembered as Undefined, so its first real state counts as a change once
        // it is bound.
        if (known != states_.end() && known->second != minion.state) changes.push_back(repl.index);
    });
    if (!changes.empty()) {
        bound.Each([&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl) {
            for (const uint8_t index : changes) {
                if (index != repl.index) continue;
                states_[entity] = minion.state;
                SetStates(entity, minion, repl, barrier, previousStates_);
            }
        });
    }

    // Track new minions.
    world.With<MinionData>().Without<MinionAnimation>().Each([&](Engine::Entity entity, MinionData&) {
        // The marker arrives only when the buffer is played back, so a minion may match again
        // before that. A failed emplace then keeps its remembered state and its index's last tag
        // from being reset.
        if (!states_.emplace(entity, MinionState::Undefined).second) return;
        if (const EntityDatabase* repl = world.Find<EntityDatabase>(entity)) previousStates_[repl->index] = nullptr;
        barrier.Add(entity, MinionAnimation{});
    });

    // Forget minions that are gone.
    std::erase_if(states_, [&](const auto& entry) {
        const Engine::Entity entity = entry.first;
        if (world.IsAlive(entity) && world.Has<MinionData>(entity)) return false;
        // An entity that lives on without its MinionData loses the marker too, so it can be
        // tracked afresh if the data returns.
        if (world.IsAlive(entity)) barrier.Remove<MinionAnimation>(entity);
        return true;
    });
}

}  // namespace Tarvex::Client
