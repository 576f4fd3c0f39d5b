#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tests/harness/monkey_targets.h"

namespace Tarvex::Harness {

class JourneyRunner;

struct MonkeySettings {
    uint64_t seed = 1;
    /// How long it plays, in minutes of game time.
    double minutes = 3;
    /// The stand-in's starting profile for the device; empty: the runner's choice stands.
    std::string profile = "veteran";
    /// How often it stops to prove that the main menu can be reached, in seconds of game time.
    float checkEvery = 240;
};

/// What a run did, counted.
struct MonkeyReport {
    int64_t actions = 0;
    /// Battles whose field the game showed, and battles that reached their result window.
    int battles = 0;
    int results = 0;
    /// Game servers dropped, and observers fallen silent for a while.
    int drops = 0;
    int observerDrops = 0;
    int networkChanges = 0;
    /// Starts of the game after it asked to quit, as a player would start it again.
    int restarts = 0;
    int menuChecks = 0;
    /// The longest a check took to reach the menu, in seconds of game time.
    float longestWayHome = 0;
    double gameSeconds = 0;
    std::map<std::string, int64_t> actionsByKind;
};

/// A fault the game reported, or a check that failed, with the seed and the actions that led there.
class MonkeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A seeded player that touches at random: taps on controls and on any point, drags from cards to the field and
/// elsewhere, Back, waits, and now and then a dropped game server or a bad network. It leans towards Fight, Ready
/// and placing cards, so that it reaches battles. A drop closes the game server's connections or leaves the observer
/// silent for a while, long enough for the game to give it up and log in again. Every `checkEvery` seconds, and at the
/// end, it proves that the main menu can be reached with a player's moves (see ReachMenu). Any fault the game reports
/// ends the run.
class Monkey {
public:
    Monkey(JourneyRunner& runner, MonkeySettings settings, std::ostream& log);

    /// Plays for the settings' minutes; throws a MonkeyError at the first fault or failed check.
    MonkeyReport Run();

    /// How long the way home may take: a whole battle with additional time and its result fit within it.
    static constexpr float kWayHomeLimit = 420;

private:
    enum class Kind { TapControl, TapPoint, DragCard, DragAnywhere, Back, Wait, Drop, Network, Progress };

    void Act();
    /// One action of that kind, on the controls that show now.
    void Perform(Kind kind, const std::vector<TouchTarget>& targets);
    void TapAt(Engine::Vec2 point);
    void DragBetween(Engine::Vec2 from, Engine::Vec2 to);
    void Back();
    void Wait(float seconds);
    void Server(const std::string& name);
    /// One frame, then what the run watches for: battles seen, the network's end, a quit.
    void Frame();
    void Frames(int count);

    /// Reaches the main menu within kWayHomeLimit with a player's moves: while the menu's Fight is not visible and
    /// reachable, it starts the game again if the game asked to quit, taps a control that leads home when one
    /// shows (a result window's Menu or Collect, a window's close), presses Back every few seconds, and otherwise
    /// waits for a battle's end. Throws when the time runs out, with what the screen shows.
    void ReachMenu();
    bool MenuShown();
    /// The visible objects on canvases, one a line, for the report of a failed way home.
    std::string ShownPanels();

    Engine::Vec2 RandomScreenPoint();
    Engine::Vec2 RandomFieldPoint();
    /// Seconds of game time since the run began.
    double Now() const;
    void Note(std::string action);
    [[noreturn]] void Fail(const std::string& cause);

    JourneyRunner& runner_;
    MonkeySettings settings_;
    std::ostream& log_;
    Engine::Random random_;
    MonkeyReport report_;
    int64_t frames_ = 0;
    int nextTouch_ = 1'000'000;
    /// When a bad network turns clean again, in seconds of game time.
    std::optional<double> networkEnds_;
    /// When a silent observer answers again, in seconds of game time.
    std::optional<double> observerWakes_;
    /// The control that Act chose to lead on with.
    TouchTarget progress_;
    bool inBattle_ = false;
    bool atResult_ = false;
    /// The latest actions, for the report of a failure.
    std::deque<std::string> recent_;
};

}  // namespace Tarvex::Harness
