#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "tests/harness/journey_script.h"

namespace Tarvex::Engine {
class FakePlatform;
class Object;
}  // namespace Tarvex::Engine
namespace Tarvex::App {
class GameHost;
}

namespace Tarvex::Harness {

class StandIn;

struct RunnerSettings {
    /// Where `shot` writes NAME.png; empty: pictures are drawn and checked for faults, but not kept.
    std::filesystem::path shots;
    glm::ivec2 size{1280, 720};
    std::filesystem::path contentFolder;
    /// The device's system language from the start, as `device language CODE` sets it; empty: the device's own.
    std::string language;
};

/// Plays a journey: the real game on a virtual clock in this process, beside the stand-in, with touches put into
/// the game's input where the player would touch. Only captured frames are drawn. The game's data lives in a
/// folder of its own, kept across `restart` and removed at the end. `scene NAME` starts the game again on that
/// scene alone, without the client. One runner plays one journey.
class JourneyRunner {
public:
    explicit JourneyRunner(RunnerSettings settings);
    ~JourneyRunner();
    JourneyRunner(const JourneyRunner&) = delete;
    JourneyRunner& operator=(const JourneyRunner&) = delete;

    /// Starts the game (after the profile steps at the top) and plays every step in order; the first that fails
    /// throws a JourneyError naming its line and the cause. A later call goes on with the same game.
    /// `tree` prints to `out`.
    void Run(const Journey& journey, std::ostream& out);

    /// For a driver that plays without a script: the game (started now if no step has started it), the stand-in and
    /// the device. `Step` is one frame with the checks that fail a journey: a reported fault or a raw locale key
    /// throws. Steps may be mixed with these; the driver's touches use numbers that the runner's never do.
    App::GameHost& Game();
    StandIn& Servers() { return *standIn_; }
    Engine::FakePlatform& Device() { return *platform_; }
    void Step() { Frame(); }

private:
    struct SentMessage {
        uint16_t port;
        bool reliable;
        std::vector<uint8_t> bytes;
    };

    void Play(const JourneyStep& step, std::ostream& out);
    /// A new host, with the client unless `withClient` is off.
    void StartGame(bool withClient = true);
    /// One logic step of the game, then the checks that fail a journey at once.
    void Frame();
    void Frames(int count);
    void WaitSeconds(float seconds);
    /// "offline" or "online": whether the device reaches the internet; "language": its system language.
    void SetDevice(const std::string& setting, const std::string& value);

    void OpenScene(const std::string& name);
    void UntilVisible(const std::string& path, float seconds);
    /// Runs the game until a touch of the object would reach it (nothing covers it any more).
    void UntilReachable(const std::string& path, float seconds);
    void UntilText(const std::string& path, const std::string& text, float seconds);
    void Tap(const std::string& path);
    void TapAt(Vec2 point);
    void LongPress(const std::string& path);
    void RightClick(const std::string& path);
    void Drag(const std::string& path, Engine::Vec2 to);
    /// A drag in three steps: down on the object, moves of the held touch, and up where it is.
    void Press(const std::string& path);
    void MoveTo(Engine::Vec2 to);
    void Release();
    /// The ground point (x, 0, z) on screen, or a failure.
    Engine::Vec2 FieldOnScreen(Engine::Vec2 field);
    void ExpectNotSent(const std::string& server, const std::vector<uint8_t>& bytes);
    void ExpectField(const std::string& path, Engine::Vec2 field);
    /// The ports of that server; a failure when the stand-in runs no such server.
    std::vector<uint16_t> PortsOf(const std::string& server);
    void ExpectSent(const std::string& server, const std::vector<uint8_t>& bytes,
                    const std::vector<size_t>& nearFloats);
    /// Every reliable message sent to each message server arrived there once and in order; waits for those still
    /// on their way. Says to `out` how many arrived and what the relays passed.
    void ExpectDelivered(std::ostream& out);
    /// The game's profile mirror equals the profile that the observer keeps for the device; waits for a profile on
    /// its way.
    void ExpectMirror();
    void ExpectBattleRecord(bool fresh);
    void ShowAdvert(const std::string& type, int32_t count);
    void Buy(const std::string& storeKey);
    /// ExpectSent, then a second of play in which no other message with these bytes goes to that server.
    void ExpectSentOnce(const std::string& server, const std::vector<uint8_t>& bytes);
    void ExpectPosted(const std::string& path);
    void ExpectNotPosted(const std::string& path);
    void ExpectText(const std::string& path, const std::string& text);
    void ExpectHidden(const std::string& path);
    void UntilHidden(const std::string& path, float seconds);
    void ExpectCount(const std::string& path, const CountBound& count);
    void UntilCount(const std::string& path, const CountBound& count, float seconds);
    void ExpectPooled(const std::string& path, const CountBound& count);
    void ExpectMoved(const std::string& path, float distance, bool moved);
    void ExpectTurned(const std::string& path, float degrees);
    /// The mark taken of the path, with something shown when it was taken.
    const PositionMark& MarkOf(const std::string& path) const;
    void ExpectSide(const std::string& path, bool left);
    void ExpectState(const std::string& path, const std::string& state);
    void Shot(const std::string& name);
    /// Starts timing each logic step in real time, as Frame measures it; `drawn`: every step also draws its frame
    /// (a journey otherwise draws only captured ones), so that the interface's upload is in the time.
    void TimeSteps(bool drawn);
    /// Fails when a step since TimeSteps took `limit` seconds or more; says to `out` how the steps went. Ends the
    /// timing.
    void ExpectStepsUnder(float limit, std::ostream& out);

    /// The visible object at the path, or a failure that says why not.
    const Engine::Object& Visible(const std::string& path);
    /// Where a touch of the object lands: the centre of its visible part, which must reach it.
    Engine::Vec2 TouchPoint(const std::string& path);

    RunnerSettings settings_;
    std::filesystem::path dataFolder_;
    Engine::VirtualClock clock_;
    std::unique_ptr<Engine::FakePlatform> platform_;
    std::unique_ptr<StandIn> standIn_;
    std::unique_ptr<App::GameHost> host_;
    std::vector<SentMessage> sent_;
    /// How far `expect sent` has read, a server.
    std::map<std::string, size_t, std::less<>> readUpTo_;
    /// The analytics posts that an `expect posted` has matched, by their place in the log: each matches once.
    std::vector<bool> postsMatched_;
    /// What `mark` took, by path.
    std::map<std::string, PositionMark, std::less<>> marks_;
    bool started_ = false;
    /// Off for a journey that opens a scene of its own.
    bool withClient_ = true;
    int nextTouch_ = 1;
    /// The touch that `press` put down, and where it is now.
    struct HeldTouch {
        int touch = 0;
        Engine::Vec2 at{0};
    };
    std::optional<HeldTouch> held_;
    int64_t frames_ = 0;
    /// Between `time steps` and `expect steps under`: the real time of each step since, in seconds.
    struct StepTiming {
        std::vector<double> seconds;
        bool drawn = false;
    };
    std::optional<StepTiming> timing_;
    /// The view that a `buy` step's purchase belongs to.
    Engine::Tracked purchaser_;
};

}  // namespace Tarvex::Harness
