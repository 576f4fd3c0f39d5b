/*
 * Turns battle status and seconds-left reports into timed popups. The last status received is
 * stored and decides whether alerts may start or go on. A report then selects either the repeating
 * message or the countdown, and stops the message before counting. Both repeaters read the shared
 * `str` each time they fire, so a report can change their text without restarting them.
 */
#include "battle/interface/hud/alerts_behaviour.h"

#include <charconv>

#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

using Database::BattleInstanceStatus;

/// The whole number that the text starts with; 0 for none.
int ParseSeconds(const std::string& text) {
    int value = 0;
    // Leaves the 0 in place when no number is read: "12s" gives 12, while "" or a number too large
    // for an int gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

bool AlertsBehaviour::IsFighting(BattleInstanceStatus status) {
    return status == BattleInstanceStatus::Playing || status == BattleInstanceStatus::AdditionalTIme ||
           status == BattleInstanceStatus::FastKillingHeroes;
}

void AlertsBehaviour::GetBattle(const Database::BattleInstance& value) {
    battle = value;
    if (IsFighting(battle.status)) return;
    StopMessageAlert();
    StopCountAlert();
}

void AlertsBehaviour::ShowAlertQueue(std::vector<std::string> locales, std::vector<int>, float delay) {
    if (!IsFighting(battle.status) || !isActiveAndEnabled()) return;
    queues_.push_back(StartRoutine(Queue(std::move(locales), delay)));
}

Engine::Routine AlertsBehaviour::Queue(std::vector<std::string> locales, float delay) {
    for (const std::string& key : locales) {
        Popup(key, kQueueShown);
        if (!IsFighting(battle.status)) co_return;
        co_await Engine::Seconds(delay);
    }
}

void AlertsBehaviour::ShowAlert(const std::string& secondsLeft, const Database::BattleInstance& value) {
    battle = value;
    const int n = ParseSeconds(secondsLeft);
    if (!IsFighting(battle.status)) {
        StopMessageAlert();
        StopCountAlert();
        return;
    }
    if (!isActiveAndEnabled()) return;
    // With `seconds` at 9, reports of 9 and more take the message branch and 8 down to 0 go on to
    // the count.
    if (n > seconds - 1) {
        timeToCountSeconds = seconds;
        str = kLastSecondsKey;
        // Reports keep arriving while the message repeats. Starting it anew for each would show it
        // at every report instead of every 5 s.
        if (!message_.IsRunning()) {
            message_ = InvokeRepeating(0, kMessageRepeat, [this] { Popup(str, kMessageShown); });
        }
        return;
    }
    StopMessageAlert();
    str = std::to_string(timeToCountSeconds);
    // The last report only ends the countdown: a new one would count below zero.
    if (n == 0) {
        StopCountAlert();
        return;
    }
    if (count_.IsRunning()) return;
    // A beat shows `str` and, one second later, lowers the number. The text itself is renewed by
    // the next report, not here.
    count_ = InvokeRepeating(0, kCountRepeat, [this] {
        Popup(str, kCountShown);
        countStep_ = Invoke(kCountShown, [this] { --timeToCountSeconds; });
    });
}

void AlertsBehaviour::StopAlerts() {
    queues_.clear();
    StopAllRoutines();
}

void AlertsBehaviour::StopMessageAlert() { message_.Stop(); }
void AlertsBehaviour::StopCountAlert() {
    count_.Stop();
    // A step still waiting would otherwise lower the number after the count had stopped.
    countStep_.Stop();
}

void AlertsBehaviour::Popup(const std::string& key, float duration) {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Vec2 centre = ui ? ui->screenSize() * 0.5f : Vec2{0};
    PopupAlertBehaviour::ShowBattlePopupAlert(runtime(), centre.x, centre.y, Database::Locales::Get(key), duration);
}

}  // namespace Tarvex::Client
