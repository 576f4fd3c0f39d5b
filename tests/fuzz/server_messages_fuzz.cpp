// Messages that a hostile or broken server might send, through the game's real receiving code: the running game
// (with the stand-in, on a virtual clock) gets each input from the stand-in's observer or game server (by the
// build-time define) as real datagrams. An input holds messages one after another, each a little-endian 16-bit
// length and that many bytes. Any fault the game reports is a finding, as is a crash or a hang.
#include <iostream>
#include <sstream>

#include "app/app/client_start.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/harness/journey_runner.h"

namespace Tarvex::Fuzzing {
namespace {

/// Where the game stands when the inputs begin: in the menu for the observer's messages, in a battle for the
/// game server's.
constexpr std::string_view kMenu = "profile veteran\nuntil visible ProfileInterface/Windows/Main/Fight within 30\n";
constexpr std::string_view kBattle = "tap ProfileInterface/Windows/Main/Fight\nwait 10\n";
constexpr float kAfterEachMessage = 0.05f;
constexpr float kAfterTheInput = 0.3f;

/// Never destroyed; at exit only the client stops, before the statics that it uses go.
Harness::JourneyRunner* runner = nullptr;

Harness::JourneyStep Step(Harness::JourneyStep::Kind kind) {
    Harness::JourneyStep step;
    step.kind = kind;
    return step;
}

/// The injections and waits that play one input.
Harness::Journey Injections(std::string_view input) {
    Harness::Journey journey{.file = "input", .steps = {}};
    while (!input.empty()) {
        size_t length = input.size();
        if (input.size() >= 2) {
            length = std::min<size_t>(static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8, input.size() - 2);
            input.remove_prefix(2);
        }
        if (length == 0) continue;
        Harness::JourneyStep inject = Step(Harness::JourneyStep::Kind::Inject);
        inject.subject = TARVEX_FUZZED_SERVER;
        inject.bytes.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length));
        input.remove_prefix(length);
        journey.steps.push_back(std::move(inject));
        Harness::JourneyStep wait = Step(Harness::JourneyStep::Kind::Wait);
        wait.seconds = kAfterEachMessage;
        journey.steps.push_back(std::move(wait));
    }
    Harness::JourneyStep settle = Step(Harness::JourneyStep::Kind::Wait);
    settle.seconds = kAfterTheInput;
    journey.steps.push_back(std::move(settle));
    return journey;
}

}  // namespace
}  // namespace Tarvex::Fuzzing

using namespace Tarvex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetPrintLevel(Engine::Log::Level::Error);  // a fault's cause is printed
    Fuzzing::runner = new Harness::JourneyRunner(Harness::RunnerSettings{});
    std::ostringstream tree;
    try {
        Fuzzing::runner->Run(Harness::ParseJourney(Fuzzing::kMenu, "menu"), tree);
        if (std::string_view(TARVEX_FUZZED_SERVER) == "game") {
            Fuzzing::runner->Run(Harness::ParseJourney(Fuzzing::kBattle, "battle"), tree);
        }
        std::atexit([] { App::StopClient(); });
    } catch (const Harness::JourneyError& error) {
        std::fprintf(stderr, "the game did not reach the place to fuzz: %s\n", error.what());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::ostringstream tree;
    try {
        Fuzzing::runner->Run(Fuzzing::Injections(Fuzzing::AsText(bytes, size)), tree);
    } catch (const Harness::JourneyError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fuzzing::Violated("the game reported a fault");
    }
    return 0;
}
