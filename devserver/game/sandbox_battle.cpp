// The debug sandbox of the battle simulation: squads with hand-edited values, hero skills cast at a point, and the
// way out.
#include <algorithm>

#include "data/battle/squad_formation.h"
#include "data/battle/unit_stats.h"
#include "data/database/sandbox_skill_row.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {
namespace {

/// Where an edited squad appears, in left-half coordinates: on the own half, before the river.
constexpr Vec2 kSandboxSquadAt{-6.f, 0.f};

}  // namespace

bool BattleSimulation::SpawnSandboxSquad(const SandboxSquad& squad) {
    if (!setup_.sandbox || squad.count == 0 || !design_.entities.Find(squad.db)) return false;
    if (phase_ != Phase::Prepare && phase_ != Phase::Playing) return false;
    const auto count = static_cast<uint8_t>(std::min<uint16_t>(squad.count, 255));
    for (uint8_t number = 0; number < count; ++number) {
        auto unit = MakeUnit(squad.db, squad.level, human_.side);
        if (!unit) return number > 0;
        if (squad.collider > 0) unit->collider = squad.collider;
        unit->maxHealth =
            Database::_health(Database::MinionDefence{.health = squad.health}, settings_.minions.health, unit->level);
        unit->health = unit->maxHealth;
        unit->offence.damage = squad.damage;
        unit->offence.duration = squad.duration;
        unit->offence.aggro = squad.aggro;
        unit->offence.hit = squad.hit;
        unit->offence.bulletSpeed = squad.bulletSpeed;
        unit->speed = squad.speed;
        const Vec2 left = kSandboxSquadAt +
                          Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, number, false, unit->collider);
        unit->position = Vec2(left.x * Mirror(human_.side), left.y);
        units_.push_back(*unit);
    }
    return true;
}

bool BattleSimulation::CastSandboxSkill(uint8_t row, Vec2 at) {
    if (!setup_.sandbox || phase_ != Phase::Playing) return false;
    const std::vector<uint16_t> skills = Database::SandboxSkillRow(design_);
    if (row >= skills.size()) return false;
    const Database::BinarySkill* skill = design_.skills.Find(skills[row]);
    const Unit* hero = HeroOf(human_.side);
    if (!skill || !hero) return false;
    const Vec2 field(at.x * Mirror(human_.side), at.y);
    for (const uint16_t effect : skill->effects) SpawnEffectAt(effect, *hero, 0, field, 0);
    return true;
}

void BattleSimulation::ExitSandbox() {
    if (!setup_.sandbox || (phase_ != Phase::Prepare && phase_ != Phase::Playing)) return;
    // It ends as a battle does, through its result, with nobody fallen.
    BeginEnding(human_.side);
}

bool BattleSimulation::KillSandboxHero(bool enemy) {
    if (!setup_.sandbox || phase_ != Phase::Playing) return false;
    Decide(enemy);
    return true;
}

}  // namespace Tarvex::Server
