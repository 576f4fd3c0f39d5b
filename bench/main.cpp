// tarvex-bench: measures the real client and content on scripted streams, frame by frame.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "app/app/game_host.h"
#include "bench/bench_run.h"
#include "bench/report.h"
#include "bench/samples.h"
#include "bench/scenarios.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    using namespace Tarvex;
    // Headless unless told otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value already set in the environment. Both variables are set before
    // anything starts the game.
    setenv("ALSOFT_DRIVERS", "null", 0);

    bool json = false;
    int frames = Bench::kMeasuredFrames;
    // 0 means the option was not given, since its range starts at 1; the scenarios are then
    // measured instead.
    int battles = 0;
    CLI::App app(
        "Measures the game's logic step and frame on the menu, its screens and battles of 40, 128 and 255 units.");
    app.add_flag("--json", json, "Print one JSON object instead of a table");
    app.add_option("--frames", frames, "Frames measured in each scenario")->check(CLI::Range(1, 100000));
    app.add_option("--battles", battles,
                   "Instead, play this many whole battles in a row and print the memory held after each")
        ->check(CLI::Range(1, 1000));
    // Returns from main on a bad argument or on --help, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    Engine::Log::SetPrintLevel(Engine::Log::Level::Warning);

    try {
        if (battles > 0) {
            const Bench::MemoryRun memory = Bench::RunBattles(App::DefaultContentFolder(), battles);
            std::cout << (json ? Bench::ToJson(memory) : Bench::ToText(memory)) << '\n';
        } else {
            const Bench::Report report = Bench::RunAll(App::DefaultContentFolder(), frames);
            // Printed only once the whole run has returned: if it throws, standard output gets no
            // partial result, the message goes to standard error and the exit code is 1.
            std::cout << (json ? Bench::ToJson(report) : Bench::ToText(report)) << '\n';
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarvex-bench: {}\n", error.what());
        return 1;
    }
    return 0;
}
