#pragma once

#include <map>
#include <optional>
#include <string>

#include "bench/bench_run.h"
#include "bench/scenarios.h"

namespace Tarvex::Bench {

/// Every measure of one run. A scenario that could not be played has no figures.
struct Report {
    std::map<std::string, std::optional<Figures>> scenarios;
    double floorMs = 0;
    double peakRssMb = 0;
    /// Wall-clock milliseconds from the start of the process until the main menu's Fight button could be
    /// tapped, and the game seconds that passed meanwhile: the flow's own waits, which on the benchmark's
    /// virtual clock cost no wall-clock time beyond the frames that pass through them.
    double startMs = 0;
    double startGameSeconds = 0;
};

/// One JSON object: a member for each scenario (null where it has no figures), then floor_ms, peak_rss_mb,
/// start_ms and start_game_s.
std::string ToJson(const Report& report);
/// A table for a person to read.
std::string ToText(const Report& report);

/// {"rss_mb_before": …, "rss_mb_after_battle": […], "peak_rss_mb": …}
std::string ToJson(const MemoryRun& memory);
std::string ToText(const MemoryRun& memory);

}  // namespace Tarvex::Bench
