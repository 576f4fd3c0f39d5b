#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Tarvex::Harness {

/// A journey that cannot run or did not pass: one line, starting with the file and line of the step.
class JourneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a journey.
struct JourneyStep {
    enum class Kind {
        Scene,         // scene NAME: opens a scene of the catalogue without the client
        Profile,       // profile NAME: the stand-in's player for the next start
        UntilVisible,  // until visible PATH [within SECONDS]
        UntilText,     // until text PATH "TEXT" [within SECONDS]
        Tap,           // tap PATH
        DragToField,   // drag PATH to field X Z
        DragToObject,  // drag PATH to PATH
        ExpectSent,    // expect sent observer|game HEX...
        ExpectSentOnce,  // expect sent once observer|game HEX...: and no second such message within a second
        Wait,          // wait SECONDS
        KeyBack,       // key back
        Type,          // type TEXT
        ExpectText,    // expect text PATH "TEXT"
        ExpectHidden,  // expect hidden PATH
        Restart,       // restart
        Server,        // server SWITCH
        Shot,          // shot NAME
        Tree,          // tree
        Device,        // device offline|online, device language CODE: the fake platform's answers
        ExpectLink,    // expect link "URL": the game opened that link
        ExpectQuit,    // expect quit: the game asked to quit
        ExpectPosted,  // expect posted PATH: the file host took an analytics post to a path ending so
        ExpectNotPosted,  // expect not posted PATH: it took none since the last match
        Inject,        // inject observer|game HEX...: that server sends these bytes as one message, type first
    };

    Kind kind = Kind::Tree;
    int line = 0;
    /// The object a step is about, or the name of a scene, profile, switch, server or picture.
    std::string subject;
    /// The object dragged to, the text expected or typed, or a device setting's value.
    std::string text;
    float seconds = 0;
    /// Ground coordinates (x, z) of a drag to the field.
    Vec2 field{0};
    std::vector<uint8_t> bytes;
};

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
