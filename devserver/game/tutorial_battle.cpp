// What a tutorial battle does beyond an ordinary one: its preparation may pause, and the player's hero casts the
// skills that the scripted steps let the player use.
#include <algorithm>

#include "data/database/design_data.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {

void BattleSimulation::Pause() {
    if (phase_ == Phase::Playing) {
        paused_ = true;
    } else if (phase_ == Phase::Prepare && setup_.tutorial != 0) {
        preparationPaused_ = true;
        timer_ = std::max(timer_, kHeldTimer);
    }
}

void BattleSimulation::Resume() {
    paused_ = false;
    if (!preparationPaused_) return;
    preparationPaused_ = false;
    // The client's opening ran through to the fight while the preparation stood: the fight begins on the next step.
    timer_ = std::min(timer_, static_cast<int32_t>(kStep));
}

bool BattleSimulation::CastTutorialSkill(uint8_t slot, Vec2 at) {
    if (setup_.tutorial == 0 || slot > 1 || (phase_ != Phase::Prepare && phase_ != Phase::Playing)) return false;
    const Unit* hero = HeroOf(human_.side);
    if (!hero) return false;
    const auto skills = design_.components.Store<Database::MinionSkills>().Find(hero->db);
    const uint16_t index = !skills ? 0 : slot == 0 ? skills->skill1 : skills->skill2;
    const Database::BinarySkill* skill = design_.skills.Find(index);
    if (!skill) return false;
    const Vec2 field(at.x * Mirror(human_.side), at.y);
    for (const uint16_t effect : skill->effects) SpawnEffectAt(effect, *hero, 0, field, 0);
    return true;
}

}  // namespace Tarvex::Server
