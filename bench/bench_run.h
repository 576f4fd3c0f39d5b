#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/snapshot_intake.h"
#include "data/wire/network_message_raw.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {
class FakePlatform;
}
namespace Tarvex::App {
class GameHost;
}
namespace Tarvex::Harness {
class StandIn;
}

namespace Tarvex::Bench {

class ScriptedBattle;
class TouchScript;

/// What one measured stretch of frames costs.
struct Figures {
    double updateP50 = 0;  ///< one whole logic step, milliseconds
    double updateP99 = 0;
    double frameP50 = 0;  ///< the step plus drawing, until the GPU has finished
    int drawCalls = 0;    ///< of the last measured frame
    int64_t triangles = 0;
};

/// The real game and the stand-in in this process on a virtual clock, as a journey plays them, with every frame
/// that is measured timed on the wall clock. The game's data lives in a folder of its own, removed at the end.
class BenchRun {
public:
    BenchRun(const std::filesystem::path& contentFolder, int width, int height);
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    /// Starts the client and plays unmeasured frames until the object at `path` can be tapped; false if it
    /// cannot within `seconds` of game time.
    bool StartUntilReachable(const std::string& path, float seconds);
    /// Plays unmeasured frames until the object at `path` can be tapped: it shows, and a press at the middle of
    /// its visible part reaches it. False if not within `seconds` of game time.
    bool UntilReachable(const std::string& path, float seconds);
    /// Whether the object at `path` can be tapped now.
    bool IsReachable(const std::string& path) const;
    /// The starting profile that the stand-in gives the new device (Harness::StandIn::ChooseProfile); before the
    /// client starts. False for a name it does not hold.
    bool ChooseProfile(const std::string& name);
    /// Changes how the stand-in's servers behave (see Harness::StandIn::Switch); false for an unknown name.
    bool Switch(const std::string& name);
    /// The visible objects, one a line (Harness::ScreenReader::Tree), for an error to show what is on screen.
    std::string Tree() const;
    /// Game seconds played since the client started.
    double GameSeconds() const;
    /// The middle of the visible part of the object at `path`, where a player would touch it; none if it does not
    /// show.
    std::optional<Engine::Vec2> TouchPoint(const std::string& path) const;
    /// Taps the object at `path` where a player would: the middle of its visible part. False if it does not show.
    bool Tap(const std::string& path);
    /// Presses the back key, and plays the frames that take it in.
    void Back();
    /// Plays `frames` unmeasured frames.
    void Play(int frames);
    /// Plays unmeasured frames until the client plays a battle on the game server; false if not within `seconds`.
    bool UntilPlaying(float seconds);
    /// Plays `frames` frames, each a logic step, and draws every second one, the last among them. It times each
    /// step that follows a drawn frame, and each drawn frame's step with its drawing: `frames` / 2 samples of each.
    /// With a battle, each third step first takes its snapshots (20 a second) through the client's snapshot intake,
    /// inside the timed step; the messages themselves are made before it, as the game server would have sent them.
    /// With touches, each step first takes those due at it, as the player's input.
    Figures Measure(int frames, const ScriptedBattle* battle = nullptr, const TouchScript* touches = nullptr);
    /// Plays `frames` frames as Measure does, untimed, and draws only the last few: the GPU has seen what the
    /// measured frames draw, and the software rasteriser spends no time on the rest.
    void WarmUp(int frames, const ScriptedBattle* battle = nullptr);
    /// The next battle measured starts its script from the beginning.
    void RestartScript() { scriptTime_ = 0; }
    /// The cost of drawing three blended layers over the whole screen, and nothing else: the floor under any frame.
    double FloorMs(int frames);

private:
    /// One logic step of the game and of the stand-in, untimed.
    void Step();
    /// The snapshot messages that arrive before a step, as read off the wire, with the clock they are taken by.
    struct Arrivals {
        bool any = false;
        Client::SnapshotClock clock;
        std::vector<Database::NetworkMessageRaw> minions;
        Database::NetworkMessageRaw effects;
    };
    /// The battle's units and projectiles at this moment, as the game server's messages.
    Arrivals Compose(const ScriptedBattle& battle) const;
    /// What arrives before step `frame` of a stretch: each third step's snapshots, with a battle; else nothing.
    Arrivals ArrivalsFor(int frame, const ScriptedBattle* battle) const;
    /// Draws the frame and waits for the GPU.
    void Draw();
    /// One logic step as Measure times it: the client's intake takes what arrived, then the step runs.
    void BattleStep(Arrivals& arrivals);

    std::filesystem::path dataFolder_;
    Engine::VirtualClock clock_;
    std::unique_ptr<Engine::FakePlatform> platform_;
    std::unique_ptr<Harness::StandIn> standIn_;
    std::unique_ptr<App::GameHost> host_;
    /// The game's clock when the client started.
    Engine::TimeSpan started_{0};
    /// Game milliseconds since the scripted battle began.
    int64_t scriptTime_ = 0;
    int width_;
    int height_;
};

}  // namespace Tarvex::Bench
