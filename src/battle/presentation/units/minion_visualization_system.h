#pragma once

#include <array>
#include <unordered_map>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/system.h"

// Keeps exactly one state tag on every bound minion, following its replicated state.
//
// A minion is tracked from its first frame (it gets MinionAnimation and the state Undefined); once bound to its
// object, each change of state replaces its tag through the end-of-simulation buffer, so the animator systems see
// the new tag from the next frame on. The tag last given is kept per replication index; a new minion on an index
// starts from no tag, so its first tag is always added, whatever its predecessor ended with.
namespace Tarvex::Client {

/// Marks a minion that the visualization tracks.
struct MinionAnimation {};

class MinionVisualizationSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;
    using PreviousStates = std::array<const Engine::ComponentInfo*, 256>;

    /// The tag step: gives the entity the tag of `minion.state` in place of the one last given on its index.
    static void SetStates(Engine::Entity entity, const Database::MinionData& minion,
                          const Database::EntityDatabase& database, Engine::CommandBuffer& buffer,
                          PreviousStates& previousStates);

    /// Forgets every tracked minion and every index's last tag; a next battle starts without them.
    void Clear();

protected:
    void OnUpdate() override;

private:
    std::unordered_map<Engine::Entity, Database::MinionState> states_;
    PreviousStates previousStates_{};
};

}  // namespace Tarvex::Client
