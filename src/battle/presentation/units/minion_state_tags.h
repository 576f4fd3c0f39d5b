#pragma once

#include "data/battle/minion_records.h"
#include "engine/ecs/component_type.h"

// The tag components that name a bound minion's current behaviour, one at a time (StateDeath, which carries the
// death timer, is the replicated record's own). The animator systems each follow one tag.
namespace Tarvex::Client {

struct StateSpawning {};
struct StateWaiting {};
struct StateNavigate {};
struct StateAttack {};
struct StateCharge {};
struct StateParalize {};
struct StateSkill1 {};
struct StateSkill2 {};
struct StateCelebrating {};
/// Any state without an animation of its own (a skill point, an unknown value).
struct SpawnWaitState {};

/// A ranged unit has fired in its current charge.
struct StateCharged {};
/// The unit takes part in the fight; celebrating ends that.
struct StateAlive {};
/// The unit's battle is over and it stands to be disposed of.
struct StateDispose {};

/// The tag of a replicated state.
const Engine::ComponentInfo& StateTagOf(Database::MinionState state);

}  // namespace Tarvex::Client
