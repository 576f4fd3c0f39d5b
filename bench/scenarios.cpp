#include "bench/scenarios.h"

#include <stdexcept>

#include "bench/bench_run.h"
#include "bench/samples.h"
#include "bench/scripted_battle.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"

namespace Tarvex::Bench {

namespace {

constexpr const char* kMainMenu = "ProfileInterface/Windows/Main/Fight";
constexpr float kLoginLimit = 30;
/// Game seconds on the menu before measuring, for its opening animations to settle.
constexpr int kWarmUpFrames = 180;

std::optional<Figures> MeasureMenu(BenchRun& run) {
    if (!run.StartUntilVisible(kMainMenu, kLoginLimit)) throw std::runtime_error("the main menu did not show");
    run.Measure(kWarmUpFrames);
    return run.Measure(kMeasuredFrames);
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

std::optional<Figures> MeasureBattle(BenchRun& run, int units) {
    const ScriptedBattle battle(units, GroundUnitKinds(), ProjectileKinds());
    run.RestartScript();
    run.Measure(kBattleWarmUpFrames, &battle);
    return run.Measure(kMeasuredFrames, &battle);
}

}  // namespace

Report RunAll(const std::filesystem::path& contentFolder) {
    Report report;
    BenchRun run(contentFolder, kWidth, kHeight);
    report.scenarios["menu"] = MeasureMenu(run);
    const bool playing = run.Tap(kMainMenu) && run.UntilPlaying(kBattleLimit);
    if (!playing) Engine::Log::Error("no battle began within {} s: the battles are not measured", kBattleLimit);
    // The fight is measured, not the preparation: the player is ready at once.
    run.Play(kWarmUpFrames);
    if (playing && !run.Tap(kReadyButton)) Engine::Log::Error("the ready button does not show");
    run.Play(kUntilFightFrames);
    for (const int units : {40, 128, 255}) {
        report.scenarios["battle_" + std::to_string(units)] = playing ? MeasureBattle(run, units) : std::nullopt;
    }
    report.floorMs = run.FloorMs(kMeasuredFrames);
    report.peakRssMb = PeakResidentMegabytes();
    return report;
}

}  // namespace Tarvex::Bench
