// tarvex-journey: plays one journey against the game and the stand-in.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "app/app/options.h"
#include "engine/core/log.h"
#include "tests/harness/journey_runner.h"
#include "tests/harness/journey_script.h"

// The exit code tells the outcomes apart: 0 for a journey played to its end, 1 for an exception on
// the way, 2 for a screen size that cannot be read. Errors in the arguments, and --help, leave
// main inside CLI11_PARSE with the library's own code.
int main(int argc, char** argv) {
    using namespace Tarvex;
    // Headless unless told otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value that the environment already holds, so a caller can choose
    // another driver.
    setenv("ALSOFT_DRIVERS", "null", 0);

    std::filesystem::path file;
    std::string size;
    Harness::RunnerSettings settings;
    CLI::App app("Plays a journey: the game on a virtual clock, touched as a player would.");
    app.add_option("FILE", file, "The journey")->required()->check(CLI::ExistingFile);
    app.add_option("--shots", settings.shots, "Folder for the pictures of `shot`");
    app.add_option("--size", size, "Screen size in pixels, as WxH");
    app.add_option("--language", settings.language, "The device's language from the start (en, ru, es, pt)");
    CLI11_PARSE(app, argc, argv);
    if (const std::optional<std::string> error = App::ReadSizeOption(size, settings.size)) {
        fmt::print(stderr, "{}", *error);
        return 2;
    }

    // Loading and building the runner sit inside the try as well, so their exceptions also end in
    // code 1.
    try {
        const Harness::Journey journey = Harness::LoadJourney(file);
        Harness::JourneyRunner runner(settings);
        runner.Run(journey, std::cout);
    } catch (const std::exception& error) {
        fmt::print(stderr, "journey failed: {}\n", error.what());
        return 1;
    }
    fmt::print("journey passed: {}\n", file.filename().string());
    return 0;
}
