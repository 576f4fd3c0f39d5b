#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "tests/harness/scene_checks.h"

namespace Tarvex::Harness {

/// A journey that cannot run or did not pass: one line, starting with the file and line of the step.
class JourneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a journey.
struct JourneyStep {
    enum class Kind {
        Scene,            // scene NAME: opens a scene of the catalogue without the client
        Profile,          // profile NAME: the stand-in's player for the next start
        UntilVisible,     // until visible PATH [within SECONDS]
        UntilReachable,   // until reachable PATH [within SECONDS]: visible, and a touch there reaches it
        UntilText,        // until text PATH "TEXT" [within SECONDS]
        Tap,              // tap PATH
        TapField,         // tap field X Z: a touch down and up at that ground point
        DragToField,      // drag PATH to field X Z
        DragToObject,     // drag PATH to PATH
        ExpectSent,       // expect sent observer|game HEX... [near OFFSET...]
        ExpectSentOnce,   // expect sent once observer|game HEX...: and no second such message within a second
        Wait,             // wait SECONDS
        KeyBack,          // key back
        KeyBackspace,     // key backspace: to whatever holds the keyboard
        Type,             // type TEXT
        ExpectText,       // expect text PATH "TEXT"
        ExpectHidden,     // expect hidden PATH
        Restart,          // restart
        Server,           // server SWITCH
        Shot,             // shot NAME
        Tree,             // tree
        Device,           // device offline|online, device language CODE: the fake platform's answers
        ExpectLink,       // expect link "URL": the game opened that link
        ExpectQuit,       // expect quit: the game asked to quit
        ExpectPosted,     // expect posted PATH: the file host took an analytics post to a path ending so
        ExpectNotPosted,  // expect not posted PATH: it took none since the last match
        Inject,           // inject observer|game HEX...: that server sends these bytes as one message, type first
                          // (a word XX*N stands for N bytes XX)
        InjectOversized,  // inject oversized observer|game reliable|unreliable SIZE: one message past the limit
        Press,            // press PATH: a touch goes down on the object and stays
        MoveToField,      // move to field X Z: the held touch moves to that ground point
        MoveToObject,     // move to PATH: the held touch moves to the object's centre
        Release,          // release: the held touch lets go
        ExpectNotSent,    // expect not sent observer|game HEX...: nothing so went there since the last match
        ExpectField,      // expect field PATH X Z: the object in the world stands at (x, z) of the ground
        ExpectDelivered,  // expect delivered: every message sent to a message server arrived there once, in order
        ExpectMirror,     // expect mirror: the game's profile mirror equals the observer's stored profile
        UntilHidden,      // until hidden PATH [within SECONDS]
        ExpectCount,      // expect count PATH [at least|at most] N: how many objects at the path are shown
        UntilCount,       // until count PATH [at least|at most] N [within SECONDS]
        ExpectPooled,     // expect pooled PATH [at least|at most] N: how many objects are there, shown or not
        Mark,             // mark PATH: remembers where the objects at the path stand
        ExpectMoved,      // expect moved PATH [by DISTANCE]: one of them has moved since the mark
        ExpectStill,      // expect still PATH: none of them has moved since the mark
        ExpectTurned,     // expect turned PATH [by DEGREES]: one of them has turned since the mark
        ExpectSide,       // expect left|right PATH: every object shown there stands in that half of the screen
        ExpectState,      // expect state PATH STATE: the animator of one of the objects shown there plays that state
        Advert,           // advert TYPE [COUNT]: a rewarded advert is asked for, as a screen asks for one
        Buy,              // buy KEY: a purchase of the product with that store key starts, as a shop screen starts one
        TimeSteps,        // time steps [drawn]: from here each logic step is timed in real time, and drawn if so said
        ExpectSteps,      // expect steps under MS: no step since `time steps` took MS milliseconds or more
        ExpectFresh,      // expect fresh battle: every value of the battle's record reads as a fresh one
        ExpectChanged,    // expect changed battle: some value of the battle's record differs from a fresh one
        LongPress,        // long press PATH: a touch held still on the object for a second, then let go
        RightClick,       // right click PATH: the mouse's secondary button pressed and let go on the object
    };

    Kind kind = Kind::Tree;
    int line = 0;
    /// The object a step is about, or the name of a scene, profile, switch, server or picture.
    std::string subject;
    /// The object dragged to, the text expected or typed, or a device setting's value.
    std::string text;
    /// A time limit in seconds (a step's limit for `expect steps under`), or the least distance of `expect moved` or
    /// angle of `expect turned`.
    float seconds = 0;
    CountBound count;
    /// Ground coordinates (x, z) of a drag or move to the field, or where `expect field` looks.
    Vec2 field{0};
    std::vector<uint8_t> bytes;
    /// The size of an oversized message, and its channel (reliable unless `unreliable`); `time steps drawn` sets
    /// `drawEachStep`.
    uint32_t messageSize = 0;
    bool unreliable = false;
    bool drawEachStep = false;
    /// Offsets into `bytes` of the f32 values that `expect sent` compares to within kNearFloat, not bit for bit.
    std::vector<size_t> nearFloats;
    /// The count of an advert's reward.
    int32_t rewardCount = 0;
};

/// How far a float of a sent message may lie from the one written, where the step says `near`: a point that a
/// touch picks on the ground is as exact as the screen's pixels allow.
inline constexpr float kNearFloat = 1e-3f;

/// How far from the ground point that `expect field` names an object may stand.
inline constexpr float kNearField = 0.01f;

/// Whether a sent message begins with `expected`, the f32 values at `nearFloats` compared to within kNearFloat.
bool SentMatches(const std::vector<uint8_t>& message, const std::vector<uint8_t>& expected,
                 const std::vector<size_t>& nearFloats);

struct Journey {
    std::string file;
    std::vector<JourneyStep> steps;

    /// "file:line: " for error messages about a step.
    std::string Where(const JourneyStep& step) const;
};

/// How long `until visible` waits by default, in seconds of game time.
inline constexpr float kDefaultVisibleLimit = 10;

/// Reads a journey: one step a line, `#` starts a comment, words are separated by blanks and a word with blanks
/// goes in double quotes (`\"` and `\\` inside). A mistake is a JourneyError that names file and line.
Journey ParseJourney(std::string_view text, std::string file);
Journey LoadJourney(const std::filesystem::path& file);

}  // namespace Tarvex::Harness
