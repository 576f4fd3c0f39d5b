#pragma once

#include <map>
#include <optional>
#include <string>

#include "bench/bench_run.h"

namespace Tarvex::Bench {

/// Every measure of one run. A scenario that could not be played has no figures.
struct Report {
    std::map<std::string, std::optional<Figures>> scenarios;
    double floorMs = 0;
    double peakRssMb = 0;
};

/// One JSON object: a member for each scenario (null where it has no figures), then floor_ms and peak_rss_mb.
std::string ToJson(const Report& report);
/// A table for a person to read.
std::string ToText(const Report& report);

}  // namespace Tarvex::Bench
