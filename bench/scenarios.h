#pragma once

#include <filesystem>

#include "bench/report.h"

namespace Tarvex::Bench {

/// The screen every scenario is measured on.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
/// Frames measured a scenario, after its warm-up.
inline constexpr int kMeasuredFrames = 300;

/// Plays every scenario in one process: the menu after login, then the battles, then the floor.
Report RunAll(const std::filesystem::path& contentFolder);

}  // namespace Tarvex::Bench
