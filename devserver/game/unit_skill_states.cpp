/*
 * Sorts each unit design into one kind of special skill and plays that kind out on the battle's
 * clock. The lookup is cached per design, while the progress of a single unit sits in a timer
 * under its replication index. The step reads both to decide when to spawn an effect, add units or
 * override the state a unit shows. Beams are the exception: the step passes them over, and they
 * start from a strike.
 */
#include "devserver/game/unit_skill_states.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "data/battle/squad_formation.h"
#include "data/database/design_data.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {
namespace {

using Database::MinionState;
using Database::TriggerEvent;

// A skill's `type` is a set of trigger bits, so one skill can fire on several events.
bool Fires(const Database::BinarySkill& skill, TriggerEvent event) {
    return (static_cast<uint32_t>(skill.type) & static_cast<uint32_t>(event)) != 0;
}

template <class Record>
bool Has(const Database::DesignData& design, uint16_t index) {
    return design.components.Store<Record>().Find(index).has_value();
}

}  // namespace

// A design without a special skill is cached too, as `None`. The returned reference stays valid
// when other designs are added, since a map does not move its entries.
const UnitSkillStates::Skill& UnitSkillStates::SkillOf(uint16_t db) {
    if (const auto found = skills_.find(db); found != skills_.end()) return found->second;
    Skill skill;
    const auto slots = design_.components.Store<Database::MinionSkills>().Find(db);
    for (const uint16_t index :
         slots ? std::array{slots->skill1, slots->skill2, slots->skill3} : std::array<uint16_t, 3>{}) {
        const Database::BinarySkill* record = design_.skills.Find(index);
        // The first slot that yields a kind wins; a slot that yields none lets the next one
        // overwrite its effect and times.
        if (!record || record->effects.empty() || skill.kind != Kind::None) continue;
        const uint16_t effect = record->effects.front();
        const Database::BinaryEffect* effectRecord = design_.effects.Find(effect);
        if (!effectRecord) continue;
        // The values are taken at 1 and not at a unit's own level, because every unit of the
        // design shares this entry.
        const auto cooldown = Truncate<int64_t>(record->cooldown._value(1));
        skill.effect = effect;
        skill.cooldown = cooldown > 0 ? cooldown : kDefaultCooldown;
        skill.duration = Truncate<int64_t>(effectRecord->duration._value(1));
        // The order decides when several tests match: a hiding effect that would also pass as a
        // beam counts as `Stealth`.
        if (Has<Database::EffectStealth>(design_, effect)) {
            skill.kind = Kind::Stealth;
        } else if (Has<Database::SkillCharge>(design_, index)) {
            skill.kind = Kind::Charge;
        } else if (Has<Database::EffectReflect>(design_, effect)) {
            skill.kind = Kind::Reflect;
        } else if (Fires(*record, TriggerEvent::OnMinionSpawn) && Has<Database::EffectSpawnMinion>(design_, effect)) {
            skill.kind = Kind::Arrival;
        } else if (Fires(*record, TriggerEvent::OnSkillReady) && !effectRecord->prefab.empty()) {
            skill.kind = Kind::Ready;
        } else if (Fires(*record, TriggerEvent::OnStartAttack) && effectRecord->replicated &&
                   !effectRecord->prefab.empty() && effectRecord->duration._value(1) > 0) {
            skill.kind = Kind::Beam;
        }
    }
    return skills_.emplace(db, skill).first->second;
}

void UnitSkillStates::Step(BattleSimulation& battle) {
    using Unit = BattleSimulation::Unit;
    const int64_t now = battle.time_;
    // Indexes are reused, so a timer whose unit is gone or has another design is dropped;
    // otherwise the newcomer would inherit its times and its `done`.
    std::erase_if(timers_, [&](const auto& entry) {
        const Unit* unit = battle.UnitAt(entry.first);
        return !unit || unit->db != entry.second.db;
    });
    // Spawning below adds units: walk a copy of the indexes.
    std::vector<uint8_t> indexes;
    for (const Unit& unit : battle.units_) indexes.push_back(unit.index);
    for (const uint8_t index : indexes) {
        // Looked up anew for each index, since units added in an earlier round may have moved the
        // others in memory.
        Unit* unit = battle.UnitAt(index);
        if (!unit || unit->hero || unit->health <= 0 || unit->deathUntil) continue;
        const Skill& skill = SkillOf(unit->db);
        if (skill.kind == Kind::None) continue;
        // Only a unit's first step creates the timer, so its first hide, charge, reflection or
        // ready cast waits at least 1500 ms. An arrival ignores `next` and happens at once.
        Timer& timer = timers_.try_emplace(index, Timer{.db = unit->db, .next = now + kFirstHide}).first->second;
        switch (skill.kind) {
            case Kind::Stealth:
                if (now < timer.next) break;
                battle.SpawnEffectAt(skill.effect, *unit, unit->index, unit->position, skill.duration);
                // Both times count from the cast, and the unit stays visible for at least 4000 ms:
                // with a duration of 5000 and a cooldown of 6000, the next hide comes after 9000.
                timer.next = now + std::max(skill.cooldown, skill.duration + kDefaultCooldown / 2);
                break;
            case Kind::Charge:
                if (unit->state == MinionState::Move && now >= timer.next) {
                    const auto charge = design_.components.Store<Database::SkillCharge>().Find(
                        design_.components.Store<Database::MinionSkills>().Find(unit->db)->skill1);
                    const int64_t race = charge && charge->time > 0 ? charge->time : 1500;
                    unit->shownState = MinionState::Skill1;
                    unit->shownUntil = now + race;
                    timer.until = now + race;
                    // The cooldown starts when the race ends: a race of 1200 from 10000 with a
                    // cooldown of 8000 allows the next at 19200.
                    timer.next = now + race + skill.cooldown;
                    timer.done = false;
                } else if (!timer.done && now < timer.until && unit->state == MinionState::Attack) {
                    // One impact per race, and only if the attack begins before `until`; a unit
                    // that arrives later shows none.
                    timer.done = true;
                    unit->shownState = MinionState::Skill2;
                    unit->shownUntil = now + kImpact;
                    battle.SpawnEffectAt(
                        skill.effect, *unit, unit->target,
                        battle.UnitAt(unit->target) ? battle.UnitAt(unit->target)->position : unit->position, kImpact);
                }
                break;
            case Kind::Reflect:
                // Only the shown state changes here, no effect is spawned: 2000 ms of reflection,
                // then at least 3000 without.
                if (unit->target != 0 && unit->state == MinionState::Attack && now >= timer.next) {
                    unit->shownState = MinionState::Skill1;
                    unit->shownUntil = now + kReflectShow;
                    timer.next = now + kReflectEvery;
                }
                break;
            case Kind::Arrival: {
                if (timer.done) break;
                timer.done = true;
                // The result can be used unchecked, because `Arrival` is only chosen for an effect
                // that has this record.
                const auto spawn = design_.components.Store<Database::EffectSpawnMinion>().Find(skill.effect);
                battle.SpawnEffectAt(skill.effect, *unit, 0, unit->position, kImpact);
                const uint8_t count = spawn->entity.Length();
                // Copied before the loop, since adding to `units_` may invalidate `unit`.
                const Vec2 at = unit->position;
                const auto side = unit->side;
                const uint8_t level = unit->level;
                for (uint8_t n = 0; n < count; ++n) {
                    auto rider = battle.MakeUnit(spawn->entity.Item(n), level, side);
                    if (!rider) continue;
                    // A radius below 0.5 counts as 0.5, so that a radius of 0 does not collapse
                    // the layout onto `at`. A rider that cannot be made leaves its place empty.
                    rider->position = at + Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, n, false, 1.f) *
                                               std::max(spawn->radius, 0.5f);
                    battle.units_.push_back(*rider);
                }
                break;
            }
            case Kind::Ready:
                if (now < timer.next) break;
                battle.SpawnEffectAt(skill.effect, *unit, unit->index, unit->position, skill.duration);
                timer.next = now + skill.cooldown;
                break;
            case Kind::Beam:
            case Kind::None: break;
        }
    }
}

bool UnitSkillStates::Strike(BattleSimulation& battle, uint8_t attacker, uint8_t target) {
    using Effect = BattleSimulation::Effect;
    const BattleSimulation::Unit* unit = battle.UnitAt(attacker);
    const BattleSimulation::Unit* aim = battle.UnitAt(target);
    if (!unit || !aim) return false;
    const Skill& skill = SkillOf(unit->db);
    if (skill.kind != Kind::Beam) return false;
    // One beam a unit at a time: it stays on its target while it lasts.
    const bool beaming = std::ranges::any_of(battle.effects_, [&](const Effect& effect) {
        // An expiring beam does not count, so a new one can start while the old one is on its way
        // out.
        return effect.source == attacker && effect.db == skill.effect && effect.state != Database::EffectState::Expire;
    });
    if (!beaming) battle.SpawnEffectAt(skill.effect, *unit, target, aim->position, skill.duration);
    // Also true when the beam was already there, so each further strike is still replaced by it.
    return true;
}

}  // namespace Tarvex::Server
