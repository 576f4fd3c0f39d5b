/*
 * Turns a replicated minion state into the component info of its tag, so that callers can add or
 * remove the tag without knowing its type at compile time.
 */
#include "battle/presentation/units/minion_state_tags.h"

namespace Tarvex::Client {

const Engine::ComponentInfo& StateTagOf(Database::MinionState state) {
    using Database::MinionState;
    switch (state) {
        case MinionState::Spawn: return Engine::ComponentOf<StateSpawning>();
        case MinionState::Idle: return Engine::ComponentOf<StateWaiting>();
        // Move and Run share one tag, so a change between them makes SetStates return early and
        // leaves the unit's tag untouched.
        case MinionState::Move:
        case MinionState::Run: return Engine::ComponentOf<StateNavigate>();
        case MinionState::Attack: return Engine::ComponentOf<StateAttack>();
        case MinionState::Charge: return Engine::ComponentOf<StateCharge>();
        case MinionState::Paralize: return Engine::ComponentOf<StateParalize>();
        case MinionState::Skill1: return Engine::ComponentOf<StateSkill1>();
        case MinionState::Skill2: return Engine::ComponentOf<StateSkill2>();
        case MinionState::Death: return Engine::ComponentOf<Database::StateDeath>();
        case MinionState::Celebrating: return Engine::ComponentOf<StateCelebrating>();
        default: return Engine::ComponentOf<SpawnWaitState>();
    }
}

}  // namespace Tarvex::Client
