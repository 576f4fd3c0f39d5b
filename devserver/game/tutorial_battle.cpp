// What a tutorial battle does beyond an ordinary one: the player's hero casts the skills that the scripted steps let
// the player use.
#include "data/database/design_data.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {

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
