// tarvex: the game.
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/app/client_start.h"
#include "app/app/game_host.h"
#include "app/app/options.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/platform/desktop_platform.h"
#include "engine/scene/runtime.h"

namespace {

using namespace Tarvex;

// A volatile sig_atomic_t is a type that a signal handler may write. The handler only sets it; the
// main loop does the actual shutdown.
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) { gStopSignal = 1; }

/// Keeps an error to the one line that the game ends with.
std::string OneLine(std::string text) {
    for (char& each : text) {
        if (each == '\n' || each == '\r') each = ' ';
    }
    return text;
}

// The host keeps references to the clock and the platform, so they are declared before it and
// destroyed after it. The client is stopped while all three still exist.
int Run(const App::AppOptions& options) {
    Engine::SystemClock clock;
    Engine::DesktopPlatform platform(options.dataFolder);
    App::GameHost host(clock, platform, {.contentFolder = App::DefaultContentFolder(), .size = options.size});
    App::StartClient(host, options.services);
    while (!gStopSignal && !platform.IsQuitRequested()) {
        // With no step due, wait a little rather than spin: a step is 16.7 ms.
        if (host.runtime().Tick() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    App::StopClient();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const App::ParsedOptions parsed = App::ParseOptions(argc, argv);
    if (parsed.exitStatus) {
        // Status 0, as for help, prints to stdout and a mistake to stderr. This comes before the
        // version check, so "--version --size abc" ends with status 2.
        std::fputs(parsed.message.c_str(), *parsed.exitStatus == 0 ? stdout : stderr);
        return *parsed.exitStatus;
    }
    if (parsed.options.printVersion) {
        fmt::print("{}\n", Engine::ApplicationVersion());
        return 0;
    }
    // Installed before Run, so a signal during start-up stays in the flag and the loop ends before
    // its first tick.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    try {
        return Run(parsed.options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarvex: {}\n", OneLine(error.what()));
        return 1;
    }
}
