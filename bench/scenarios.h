#pragma once

#include <filesystem>
#include <vector>

namespace Tarvex::Bench {

struct Report;

/// The screen every scenario is measured on.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
/// Frames measured a scenario, after its warm-up.
inline constexpr int kMeasuredFrames = 300;

/// Plays every scenario in one process: the menu after login, then the battles, then the floor. Each measures
/// `frames` frames after its warm-up.
Report RunAll(const std::filesystem::path& contentFolder, int frames = kMeasuredFrames);

/// The memory held after each of a run of whole battles.
struct MemoryRun {
    /// Resident megabytes on the main menu after login, before the first battle.
    double beforeMb = 0;
    /// Resident megabytes at each battle's result.
    std::vector<double> afterBattleMb;
    double peakRssMb = 0;
};

/// Plays `battles` whole battles in a row through the game's own flow: Fight on the main menu, the search, the
/// preparation, Ready, a fight that the player loses, the result, whose battle button starts the next search.
/// Throws when the flow stalls.
MemoryRun RunBattles(const std::filesystem::path& contentFolder, int battles);

}  // namespace Tarvex::Bench
