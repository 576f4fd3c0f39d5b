// Messages that a hostile or broken server might send, through the game's real receiving code: the running game
// (with the stand-in, on a virtual clock) gets each input from the stand-in's observer or game server (by the
// build-time define) as real datagrams. An input holds messages one after another, each a little-endian 16-bit
// length and that many bytes. Any fault the game reports is a finding, as is a crash, a hang, or a game that no
// longer finds its way back to the menu.
#include <array>
#include <iostream>
#include <sstream>

#include "app/app/client_start.h"
#include "app/app/game_host.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/harness/journey_runner.h"
#include "tests/harness/monkey_targets.h"
#include "tests/harness/stand_in.h"

namespace Tarvex::Fuzzing {
namespace {

/// Where the game stands when the inputs begin: in the menu for the observer's messages, in a battle for the
/// game server's.
constexpr std::string_view kMenu = "profile veteran\nuntil visible ProfileInterface/Windows/Main/Fight within 30\n";
constexpr std::string_view kBattle =
    "wait 3\ntap ProfileInterface/Windows/Main/Fight\n"
    "until visible Field/BattleInterface/BattleCanvas/Canvas/Interface/FightButton/Button within 30\n"
    "tap Field/BattleInterface/BattleCanvas/Canvas/Interface/FightButton/Button\nwait 8\n";
constexpr float kAfterEachMessage = 0.05f;
constexpr float kAfterTheInput = 0.3f;
/// How long the way back to the menu may take, in seconds of game time, and how often Back is pressed on it.
constexpr int kWayHomeLimit = 120;
constexpr int kBackEvery = 3;
constexpr int kMenuSettles = 3;

/// Never destroyed; at exit only the client stops, before the statics that it uses go.
Harness::JourneyRunner* runner = nullptr;

/// What the run did, printed at its end: inputs played, those that reached a game connected to the fuzzed server,
/// and the battles begun for the game server's messages.
struct Counts {
    uint64_t inputs = 0;
    uint64_t reached = 0;
    uint64_t battles = 0;
} counts;

uint64_t DatagramsDelivered() { return runner->Servers().RelayedTo(TARVEX_FUZZED_SERVER).delivered; }

void Play(std::string_view script, std::string_view name) {
    std::ostringstream tree;
    runner->Run(Harness::ParseJourney(script, std::string(name)), tree);
}

/// A touch on the control, as a player's finger; the numbers are the driver's own (see JourneyRunner::Game).
void Tap(const Harness::TouchTarget& target) {
    static int touch = 2'000'000;
    Engine::Input& input = runner->Game().input();
    input.PushTouch(Engine::InputEvent::Kind::TouchDown, ++touch, target.point);
    runner->Step();
    input.PushTouch(Engine::InputEvent::Kind::TouchUp, touch, target.point);
    runner->Step();
}

/// Back at the menu, its Fight taking a touch, as a player would get there: through a homeward control when one
/// shows, and Back now and then, otherwise by waiting. A battle that the messages cut off from its server is ended
/// there at once, as a fallen hero would end it, so that its result comes without its whole length of play.
/// Anything else is a stuck game, and a finding.
void ReachTheMenu() {
    Play("server win\n", "way home");
    // The menu counts once its Fight has taken touches for a few seconds: a download or a reload may follow it.
    for (int waited = 0, settled = 0;; ++waited) {
        const std::vector<Harness::TouchTarget> targets = Harness::TouchTargets(runner->Game());
        settled = Harness::FindTarget(targets, Harness::kMenuFight) ? settled + 1 : 0;
        if (settled > kMenuSettles) break;
        if (settled > 0) {
            Play("wait 1\n", "way home");
            continue;
        }
        if (waited > kWayHomeLimit) {
            for (const Harness::TouchTarget& target : targets)
                std::fprintf(stderr, "a touch reaches %s\n", target.path.c_str());
            Violated("the game did not come back to the menu");
        }
        if (const auto home = Harness::FindTarget(targets, Harness::kHomewardControls)) {
            Tap(*home);
        } else if (waited % kBackEvery == kBackEvery - 1) {
            Play("key back\n", "way home");
        }
        Play("wait 1\n", "way home");
    }
    Play("server no-win\n", "way home");
}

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
            length = std::min<size_t>(static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8,
                                      input.size() - 2);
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

namespace {

constexpr bool kFuzzingTheGameServer = std::string_view(TARVEX_FUZZED_SERVER) == "game";

/// Whether the last input's messages reached a game connected to the game server: while it is, datagrams flow
/// both ways (heartbeats among them) through the relay in every input.
bool connectedToTheGameServer = false;

void BeginABattle() {
    Fuzzing::ReachTheMenu();
    Fuzzing::Play(Fuzzing::kBattle, "battle");
    ++Fuzzing::counts.battles;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetPrintLevel(Engine::Log::Level::Error);  // a fault's cause is printed
    Fuzzing::runner = new Harness::JourneyRunner(Harness::RunnerSettings{});
    try {
        Fuzzing::Play(Fuzzing::kMenu, "menu");
        if (kFuzzingTheGameServer) BeginABattle();
        connectedToTheGameServer = true;
        std::atexit([] {
            std::fprintf(stderr, "inputs %llu, reaching a connected game %llu, battles begun %llu\n",
                         static_cast<unsigned long long>(Fuzzing::counts.inputs),
                         static_cast<unsigned long long>(Fuzzing::counts.reached),
                         static_cast<unsigned long long>(Fuzzing::counts.battles));
            App::StopClient();
        });
    } catch (const Harness::JourneyError& error) {
        std::fprintf(stderr, "the game did not reach the place to fuzz: %s\n", error.what());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The game server's messages go to a battle: when the last input left none connected (it ended, or the
    // messages closed it), the game goes home and the next begins. A failure on that way is the game's, too.
    try {
        if (kFuzzingTheGameServer && !connectedToTheGameServer) BeginABattle();
    } catch (const Harness::JourneyError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fuzzing::Violated("the game did not begin the next battle");
    }
    const uint64_t before = Fuzzing::DatagramsDelivered();
    try {
        std::ostringstream tree;
        Fuzzing::runner->Run(Fuzzing::Injections(Fuzzing::AsText(bytes, size)), tree);
    } catch (const Harness::JourneyError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fuzzing::Violated("the game reported a fault");
    }
    connectedToTheGameServer = Fuzzing::DatagramsDelivered() > before;
    ++Fuzzing::counts.inputs;
    if (connectedToTheGameServer) ++Fuzzing::counts.reached;
    return 0;
}
