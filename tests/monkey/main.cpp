// tarvex-monkey: a seeded player that touches the game at random, and proves that the main menu stays reachable.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/app/options.h"
#include "tests/harness/journey_runner.h"
#include "tests/harness/monkey.h"

namespace {

// Prints the summary of a run that passed; main gets here once Run has returned without throwing.
// Game time is turned into minutes and wall time stays in seconds, so 1800 game seconds read as
// 30.0 minutes.
void PrintReport(const Tarvex::Harness::MonkeySettings& settings, const Tarvex::Harness::MonkeyReport& report,
                 double wallSeconds) {
    fmt::print("monkey passed: seed {}, {:.1f} minutes of game time in {:.0f} s\n", settings.seed,
               report.gameSeconds / 60, wallSeconds);
    fmt::print(
        "  actions {}, battles shown {}, results {}, game server drops {}, observer drops {}, network changes {}, "
        "restarts {}\n",
        report.actions, report.battles, report.results, report.drops, report.observerDrops, report.networkChanges,
        report.restarts);
    fmt::print("  menu checks {}, the longest way home {:.1f} s\n", report.menuChecks, report.longestWayHome);
    // Kinds are padded to 14 characters so that the counts line up; a longer kind pushes its count
    // to the right.
    for (const auto& [kind, count] : report.actionsByKind) fmt::print("  {:<14} {}\n", kind, count);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Tarvex;
    // Headless unless told otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value that the environment already holds, so a caller can still choose a
    // real driver. Both variables are set before the runner is built.
    setenv("ALSOFT_DRIVERS", "null", 0);

    // The options write straight into these fields, so an option that is not given leaves its
    // default in place.
    Harness::MonkeySettings settings;
    std::string size;
    CLI::App app("Touches the game at random on a virtual clock, and checks that the main menu stays reachable.");
    app.add_option("--seed", settings.seed, "Seed of the random actions");
    app.add_option("--minutes", settings.minutes, "Minutes of game time to play")->check(CLI::PositiveNumber);
    app.add_option("--profile", settings.profile, "The stand-in's starting profile");
    app.add_option("--check-every", settings.checkEvery,
                   "Seconds of game time between checks that the menu is reachable")
        ->check(CLI::PositiveNumber);
    app.add_option("--size", size, "Screen size in pixels, as WxH");
    // This macro returns from main itself on a bad argument or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    Harness::RunnerSettings runnerSettings;
    // The size arrives as text and is checked here, after parsing; a bad one exits with 2, apart
    // from the 1 of a failed run.
    if (const std::optional<std::string> error = App::ReadSizeOption(size, runnerSettings.size)) {
        fmt::print(stderr, "{}", *error);
        return 2;
    }

    // Started before the runner is built, so the reported wall time includes its start-up.
    const auto start = std::chrono::steady_clock::now();
    try {
        // Declared before the monkey that plays through it, and so destroyed after it.
        Harness::JourneyRunner runner(runnerSettings);
        Harness::Monkey monkey(runner, settings, std::cout);
        const Harness::MonkeyReport report = monkey.Run();
        PrintReport(settings, report, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    } catch (const std::exception& error) {
        // Failures come as exceptions, from building the runner as well as from the run, and end
        // with code 1 and no report.
        fmt::print(stderr, "monkey failed: {}\n", error.what());
        return 1;
    }
    return 0;
}
