/*
 * Reads the battle record each update and turns it into a Step, which OnUpdate then carries to the
 * screen, the alerts and the start event. Advance holds the decisions and the state that outlasts
 * an update: the time marks left and the flags for the start and the additional time. A change of
 * the record's entity resets that state before the record is advanced. Two smaller systems follow
 * that tie themselves to the same record.
 */
#include "battle/presentation/field/battle_timer_system.h"

#include <algorithm>
#include <string>

#include "battle/interface/hud/alerts_behaviour.h"
#include "battle/interface/hud/simple_timer_behaviour.h"
#include "battle/presentation/field/battle_screen.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "engine/core/math.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattleInstanceStatus;

void BattleTimerSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void BattleTimerSystem::ResetBattle() {
    times.clear();
    firstShow = true;
    // Counts as started until a preparation is seen, so a battle joined while Playing raises no
    // start event.
    battleStarted = true;
}

BattleTimerSystem::Step BattleTimerSystem::Advance(const BattleInstance& battle) {
    Step step;
    const BattleInstanceStatus status = battle.status;
    const int32_t timer = battle.timer;
    if (status == BattleInstanceStatus::Prepare) {
        // A timer of 5000 shows 3000 on the clock, and 1500 shows 0, while the opening sequence
        // still gets the full timer.
        step.clock = std::max(timer - StartBattleDelay, 0);
        step.battleTime = std::pair{timer, true};
        battleStarted = false;
    }
    if (status == BattleInstanceStatus::Playing && !battleStarted) {
        step.battleStarted = true;
        battleStarted = true;
    }
    if (status == BattleInstanceStatus::Playing || status == BattleInstanceStatus::Pause) {
        step.battleTime = std::pair{timer, false};
        if (battle.isAdditionalTime && firstShow) {
            step.additionalTimeAlert = true;
            firstShow = false;
        }
        // Compared as signed wide numbers: a timer run below zero is past every mark.
        const auto mark = std::ranges::find_if(times, [timer](uint32_t at) { return int64_t{timer} <= int64_t{at}; });
        // One update consumes one mark at most: with all marks filled, a timer at 50000 drops
        // 121000, then 61000 on the next update, and then waits for 11900.
        if (mark != times.end()) {
            // At 11900 with one mark left the alert says 11. The refilled marks are then dropped
            // one per update, so the next alert comes three updates later.
            if (times.size() == 1) step.secondsAlert = Truncate<uint32_t>(static_cast<float>(timer) / 1000.f);
            times.erase(mark);
        }
    }
    // Needs the additional-time alert to have been shown, and rearms it.
    if (status == BattleInstanceStatus::FastKillingHeroes && !firstShow) {
        step.recountAlert = true;
        firstShow = true;
    }
    // Depends on the order of the status values: Pause and those above it end the alerts.
    if (status >= BattleInstanceStatus::Pause) step.stopAlerts = true;
    if (times.empty()) times = AlertMarks();
    return step;
}

void BattleTimerSystem::OnUpdate() {
    BattleScreen* screen = BattleScreen::Current();
    if (!screen) return;
    const Engine::Ref<AlertsBehaviour> alerts = AlertsBehaviour::Instance();
    world().With<BattleInstance>().Each([&](Engine::Entity entity, BattleInstance& battle) {
        if (entity != battle_) {
            battle_ = entity;
            ResetBattle();
        }
        if (alerts) alerts->GetBattle(battle);
        const Step step = Advance(battle);
        if (step.clock) {
            if (SimpleTimerBehaviour* clock = screen->BattleTimer()) clock->SetTime(*step.clock);
        }
        // The start event goes out before the opening sequence hears of the playing clock.
        if (step.battleStarted) OnBattleStart.Invoke();
        if (step.battleTime) screen->SetBattleTime(step.battleTime->first, step.battleTime->second);
        if (alerts && step.additionalTimeAlert) {
            alerts->StopAlerts();
            alerts->ShowAlertQueue({kAdditionalTimeKey, kAdditionalTimeNextKey}, {0, 0}, kAlertDelay);
        }
        if (alerts && step.secondsAlert) alerts->ShowAlert(std::to_string(*step.secondsAlert), battle);
        if (alerts && step.recountAlert) {
            alerts->StopAlerts();
            alerts->ShowAlertQueue({kRecountKey}, {0}, kAlertDelay);
        }
        if (alerts && step.stopAlerts) alerts->StopAlerts();
    });
}

void HandSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void SkillStateUpdateSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void SkillStateUpdateSystem::OnUpdate() {
    world().With<BattleInstance>().Each([&](Engine::Entity, BattleInstance& battle) {
        const Database::BattlePlayer own = battle.players.Get(battle.players.player);
        const auto settings = Database::Settings::Get<Database::BaseBattleSettings>();
        static_cast<void>(battle.bridges.GetSkillBonus(own.side, settings.bridges));
    });
}

}  // namespace Tarvex::Client
