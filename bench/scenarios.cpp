#include "bench/scenarios.h"

#include <stdexcept>
#include <string>

#include "bench/bench_run.h"
#include "bench/menu_screens.h"
#include "bench/report.h"
#include "bench/samples.h"
#include "bench/scripted_battle.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"

namespace Tarvex::Bench {

namespace {

constexpr float kLoginLimit = 30;
/// The new device's player: the veteran's deck and hero, with every card, the premium pass and a box ready to open,
/// for the menu's screens.
constexpr const char* kProfile = "collector";

/// Plays the client from its start to the main menu, and notes how long that took.
void StartToMenu(BenchRun& run, Report& report) {
    if (!run.StartUntilReachable(kMainMenu, kLoginLimit)) throw std::runtime_error("the main menu did not show");
    report.startMs = ProcessAgeMs().value_or(0);
    report.startGameSeconds = run.GameSeconds();
}

std::optional<Figures> MeasureMenu(BenchRun& run, int frames) {
    run.WarmUp(kWarmUpFrames);
    return run.Measure(frames);
}

/// Game seconds the stand-in has to arrange the battle and the client to load its field.
constexpr float kBattleLimit = 60;
/// The button with which the player ends the preparation, and the game seconds until the fight begins after it.
constexpr const char* kReadyButton = "Field/BattleInterface/BattleCanvas/Canvas/Interface/FightButton/Button";
constexpr int kUntilFightFrames = 7 * 60;
/// Frames of a battle before measuring: the units spawn and start walking.
constexpr int kBattleWarmUpFrames = 60;

/// The design data's ground units, and its effects that the server replicates and that have a template.
std::vector<uint16_t> GroundUnitKinds() {
    std::vector<uint16_t> kinds;
    for (const Database::BinaryEntity& entity : Database::Entities::Instance().List()) {
        if (entity.type == Database::MinionLayerType::Ground && !entity.prefab.empty()) kinds.push_back(entity.index);
    }
    return kinds;
}

std::vector<uint16_t> ProjectileKinds() {
    std::vector<uint16_t> kinds;
    for (const Database::BinaryEffect& effect : Database::Effects::Instance().List()) {
        if (effect.replicated && !effect.prefab.empty()) kinds.push_back(effect.index);
    }
    return kinds;
}

std::optional<Figures> MeasureBattle(BenchRun& run, int units, int frames) {
    const ScriptedBattle battle(units, GroundUnitKinds(), ProjectileKinds());
    run.RestartScript();
    run.WarmUp(kBattleWarmUpFrames, &battle);
    return run.Measure(frames, &battle);
}

constexpr const char* kResultBattleButton =
    "Field/BattleInterface/BattleCanvas/Canvas/Interface/FinishWindow/Buttons/Battle/Button";
/// Game seconds a whole battle may take, from Fight to the result.
constexpr float kWholeBattleLimit = 180;
/// Game seconds for the result's buttons to settle before the benchmark taps one, as a player would wait.
constexpr int kResultSettleFrames = 90;

/// Throws `what`, with what the screen shows, unless `done`.
void Require(const BenchRun& run, bool done, const std::string& what) {
    if (!done) throw std::runtime_error(what + "; on screen:\n" + run.Tree());
}

/// One battle, from the main menu's Fight (the first) or the last result's battle button (the others), to its
/// result; notes the memory held there.
void PlayWholeBattle(BenchRun& run, int number, double& residentMb) {
    const std::string battle = "battle " + std::to_string(number) + ": ";
    const char* start = number == 1 ? kMainMenu : kResultBattleButton;
    Require(run, run.Tap(start), battle + "the button that starts it cannot be tapped");
    Require(run, run.UntilReachable(kReadyButton, kBattleLimit), battle + "the preparation did not show");
    run.Play(kResultSettleFrames);
    Require(run, run.Tap(kReadyButton), battle + "Ready cannot be tapped");
    Require(run, run.UntilReachable(kResultBattleButton, kWholeBattleLimit), battle + "the result did not show");
    run.Play(kResultSettleFrames);
    residentMb = ResidentMegabytes();
}

}  // namespace

Report RunAll(const std::filesystem::path& contentFolder, int frames) {
    Report report;
    BenchRun run(contentFolder, kWidth, kHeight);
    Require(run, run.ChooseProfile(kProfile), std::string("the stand-in has no profile ") + kProfile);
    StartToMenu(run, report);
    report.scenarios["menu"] = MeasureMenu(run, frames);
    MeasureMenuScreens(run, report, frames);
    const bool playing = run.Tap(kMainMenu) && run.UntilPlaying(kBattleLimit);
    if (!playing) Engine::Log::Error("no battle began within {} s: the battles are not measured", kBattleLimit);
    // The fight is measured, not the preparation: the player is ready at once.
    run.Play(kWarmUpFrames);
    if (playing && !run.Tap(kReadyButton)) Engine::Log::Error("the ready button does not show");
    run.Play(kUntilFightFrames);
    for (const int units : {40, 128, 255}) {
        report.scenarios["battle_" + std::to_string(units)] =
            playing ? MeasureBattle(run, units, frames) : std::nullopt;
    }
    report.floorMs = run.FloorMs(frames);
    report.peakRssMb = PeakResidentMegabytes();
    return report;
}

MemoryRun RunBattles(const std::filesystem::path& contentFolder, int battles) {
    MemoryRun memory;
    BenchRun run(contentFolder, kWidth, kHeight);
    // The player's hero falls once play begins, so that each battle ends soon. A defeat, so that no loot box is
    // won: a result with a box waits for the player to take it before it shows its buttons.
    Require(run, run.Switch("defeat"), "the stand-in has no switch 'defeat'");
    Require(run, run.StartUntilReachable(kMainMenu, kLoginLimit), "the main menu did not show");
    run.Play(kWarmUpFrames);
    memory.beforeMb = ResidentMegabytes();
    for (int battle = 1; battle <= battles; ++battle) {
        double residentMb = 0;
        PlayWholeBattle(run, battle, residentMb);
        memory.afterBattleMb.push_back(residentMb);
    }
    memory.peakRssMb = PeakResidentMegabytes();
    return memory;
}

}  // namespace Tarvex::Bench
