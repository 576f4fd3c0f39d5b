/*
 * Gives minions their health panels and keeps those panels up to date during a battle. An update
 * makes two passes: the first sets up the panel of a unit that has no MinionIsSpawned yet and
 * records that marker, the second reads the panel from the marker and sends it the current health
 * and, for heroes, the skill values. Since the marker goes through the command buffer, a unit
 * joins the second pass only after the buffer has been applied.
 */
#include "battle/presentation/field/health_update_system.h"

#include "battle/presentation/field/minion_panel.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "battle/presentation/units/unit_links.h"
#include "data/battle/battle_records.h"
#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "engine/core/math.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattleInstanceStatus;
using Database::EntityDatabase;
using Database::MinionData;

namespace {

/// Hit points as the panels take them: whole, and within 16 bits.
float PanelHitPoints(float health) { return static_cast<float>(Truncate<uint16_t>(health)); }

MinionPanel* PanelOf(Engine::World& world, Engine::Entity entity) {
    // A linked panel of another kind comes back as null, and the caller treats it as no panel.
    return dynamic_cast<MinionPanel*>(LinkedPart<UnitHealthPanel>(world, entity));
}

}  // namespace

PanelHealth HealthOf(const MinionData& minion, uint16_t db) {
    const auto defence = Database::Components::Instance().Get<Database::MinionDefence>().Find(db);
    if (!defence) return {};
    const float percent = Database::Settings::Get<Database::BaseBattleSettings>().minions.health;
    PanelHealth health{.found = true};
    Database::BinaryCard card;
    if (Database::Cards::Instance().Get(minion.card_index, card)) {
        const uint8_t start = Database::Settings::Get<Database::CardsSettings>().GetStartLevel(card.rarity);
        // The same formula as `maxHP` with only the level changed, so a minion at its card's
        // starting level gets equal numbers. Without a card record this stays 0 while `found` is
        // still true.
        health.baseHp = static_cast<int32_t>(PanelHitPoints(Database::_health(*defence, percent, start)));
    }
    health.maxHP = PanelHitPoints(Database::_health(*defence, percent, minion.level));
    return health;
}

HealthUpdateSystem::HealthUpdateSystem() { UpdateAfter<MinionTransformSystem>(); }

void HealthUpdateSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void HealthUpdateSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance* battle = nullptr;
    world.With<BattleInstance>().Each([&](BattleInstance& found) { battle = &found; });
    if (!battle) return;
    const BattleInstanceStatus status = battle->status;
    // In these two states panels are neither made nor fed, so this system leaves the bars at their
    // last values.
    if (status == BattleInstanceStatus::Waiting || status == BattleInstanceStatus::Pause) return;
    const Database::BattlePlayerSide ownSide = battle->players.Get(battle->players.player).side;

    Engine::CommandBuffer& commands = Commands();
    world.With<MinionData, EntityDatabase, UnitPanel>().Without<MinionIsSpawned>().Each(
        [&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl, UnitPanel&) {
            MinionPanel* panel = PanelOf(world, entity);
            if (panel) {
                const PanelHealth health = HealthOf(minion, repl.db);
                if (health.found) {
                    panel->Spawn(minion.level, health.maxHP, health.baseHp,
                                 Database::Heroes::Instance().IsHero(repl.db), minion.side != ownSide, minion.layer,
                                 repl.db);
                }
            }
            // Added even when no panel or defence record was found, so a unit is tried only once.
            // It is recorded rather than applied here, because adding a component would alter the
            // set being walked.
            commands.Add(entity, MinionIsSpawned{Engine::Ref<MinionPanel>(panel)});
        });

    const Database::BattlePlayer own = battle->players.Get(0);
    const Database::BattlePlayer enemy = battle->players.Get(1);
    world.With<MinionData, MinionIsSpawned, UnitPanel>().Each(
        [&](MinionData& minion, MinionIsSpawned& spawned, UnitPanel&) {
            MinionPanel* panel = spawned.panel.Get();
            if (!panel) return;
            if (minion.state == Database::MinionState::Death) {
                // A dead unit's bar goes to zero whatever its `health` still says, and its skill
                // values are left alone.
                panel->SetSliderValue(0, Database::MinionLayerType::Ground);
                return;
            }
            panel->SetSliderValue(minion.health, minion.layer);
            if (!panel->IsHero() || status != BattleInstanceStatus::Playing) return;
            const Database::BattlePlayer& player = panel->IsEnemy() ? enemy : own;
            // With both at zero nothing is sent and the panel keeps what it had; 0 and 40 are sent
            // together, so a single zero does get through.
            if (player.skill1 != 0 || player.skill2 != 0) panel->SetHeroSkillValue(player.skill1, player.skill2);
        });
}

}  // namespace Tarvex::Client
