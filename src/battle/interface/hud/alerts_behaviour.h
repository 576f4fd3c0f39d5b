#pragma once

#include <string>
#include <vector>

#include "data/battle/battle_records.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

enum class AlretPosition { Center = 0, OffTop = 1 };

/// The fight's popup alerts: additional time, the recount, and the last seconds (a repeated message above 8 s,
/// then a countdown). Alerts run only while the last battle status it was given is a fighting one.
class AlertsBehaviour : public Engine::SceneSingleton<AlertsBehaviour> {
public:
    static constexpr int seconds = 9;
    static constexpr float kMessageRepeat = 5;
    static constexpr float kMessageShown = 2;
    static constexpr float kCountRepeat = 1;
    static constexpr float kCountShown = 1;
    static constexpr float kQueueShown = 2;
    static constexpr const char* kLastSecondsKey = "locale:1117";

    static void Describe(Engine::Schema<AlertsBehaviour>&) {}

    /// Playing, additional time and the fast killing of heroes.
    static bool IsFighting(Database::BattleInstanceStatus status);

    /// Keeps a copy; outside the fight both repeating alerts stop.
    void GetBattle(const Database::BattleInstance& battle);
    /// Each text in turn for 2 s, `delay` seconds apart, while the fight goes on. `values` is not used.
    void ShowAlertQueue(std::vector<std::string> locales, std::vector<int> values, float delay);
    /// The last-seconds alert for the whole seconds left.
    void ShowAlert(const std::string& secondsLeft, const Database::BattleInstance& battle);
    void StopAlerts();

    int timeToCountSeconds = 9;
    std::string str;

protected:
    void OnDisable() override { StopAlerts(); }

private:
    Engine::Routine Queue(std::vector<std::string> locales, float delay);
    void StopMessageAlert();
    void StopCountAlert();
    /// A popup of the text of `key`, for `duration` seconds, at the screen's centre.
    void Popup(const std::string& key, float duration);

    Database::BattleInstance battle;
    Engine::RoutineHandle message_;
    Engine::RoutineHandle count_;
    /// The count's step after its popup, which ends with the count.
    Engine::RoutineHandle countStep_;
    std::vector<Engine::RoutineHandle> queues_;
};

}  // namespace Tarvex::Client
