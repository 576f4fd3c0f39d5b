/*
 * Formats the results of a run, either the scenario report or the memory held after each battle,
 * as one JSON object or as text for a person. The ToJson and ToText overloads only read what they
 * are given and return a string, leaving the printing to the caller.
 */
#include "bench/report.h"

#include <fmt/format.h>

namespace Tarvex::Bench {

namespace {

// A scenario without figures becomes null, so its name still appears in the object.
std::string FiguresJson(const std::optional<Figures>& figures) {
    if (!figures) return "null";
    // Doubled braces are how fmt writes a literal one.
    return fmt::format(R"({{"update_ms_p50": {:.4f}, "update_ms_p99": {:.4f}, "frame_ms_p50": {:.4f}, )"
                       R"("draw_calls": {}, "triangles": {}}})",
                       figures->updateP50, figures->updateP99, figures->frameP50, figures->drawCalls,
                       figures->triangles);
}

}  // namespace

std::string ToJson(const Report& report) {
    std::string json = "{";
    for (const auto& [name, figures] : report.scenarios) {
        // Each member can end in a comma because floor_ms always follows. Names go in unescaped,
        // so they must hold no quotes or backslashes.
        json += fmt::format("\"{}\": {}, ", name, FiguresJson(figures));
    }
    json += fmt::format(R"("floor_ms": {:.4f}, "peak_rss_mb": {:.1f}, "start_ms": {:.0f}, "start_game_s": {:.3f}}})",
                        report.floorMs, report.peakRssMb, report.startMs, report.startGameSeconds);
    return json;
}

std::string ToText(const Report& report) {
    // The widths here match those of the rows below; change them together.
    std::string text = fmt::format("{:<12} {:>10} {:>10} {:>10} {:>8} {:>6} {:>10}\n", "scenario", "update p50",
                                   "update p99", "frame p50", "x floor", "calls", "triangles");
    for (const auto& [name, figures] : report.scenarios) {
        if (!figures) {
            text += fmt::format("{:<12} not played\n", name);
            continue;
        }
        // A frame of 6 ms over a floor of 2 ms shows as 3.00; without a measured floor the column
        // shows 0 instead of dividing by it.
        const double timesFloor = report.floorMs > 0 ? figures->frameP50 / report.floorMs : 0;
        text += fmt::format("{:<12} {:>10.3f} {:>10.3f} {:>10.3f} {:>8.2f} {:>6} {:>10}\n", name, figures->updateP50,
                            figures->updateP99, figures->frameP50, timesFloor, figures->drawCalls, figures->triangles);
    }
    text += fmt::format("floor {:.3f} ms (three blended full-screen layers), peak resident {:.1f} MB\n", report.floorMs,
                        report.peakRssMb);
    text += fmt::format("start to the main menu {:.0f} ms of wall-clock time, {:.2f} s of game time\n", report.startMs,
                        report.startGameSeconds);
    return text;
}

std::string ToJson(const MemoryRun& memory) {
    std::string after;
    // The separator goes before every value but the first, so 210 and 212.5 give "210.0, 212.5",
    // and no battles give an empty array.
    for (const double megabytes : memory.afterBattleMb)
        after += fmt::format("{}{:.1f}", after.empty() ? "" : ", ", megabytes);
    return fmt::format(R"({{"rss_mb_before": {:.1f}, "rss_mb_after_battle": [{}], "peak_rss_mb": {:.1f}}})",
                       memory.beforeMb, after, memory.peakRssMb);
}

std::string ToText(const MemoryRun& memory) {
    std::string text = fmt::format("resident on the main menu before the first battle: {:.1f} MB\n", memory.beforeMb);
    for (size_t i = 0; i < memory.afterBattleMb.size(); ++i) {
        text += fmt::format("after battle {:>2}: {:.1f} MB\n", i + 1, memory.afterBattleMb[i]);
    }
    text += fmt::format("peak resident {:.1f} MB\n", memory.peakRssMb);
    return text;
}

}  // namespace Tarvex::Bench
