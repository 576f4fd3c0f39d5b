/*
 * Turns the text of a journey into a list of typed steps, and compares sent messages with the
 * bytes a step expects. Text goes line by line through a splitter that yields words, then through
 * a parser that picks a branch by the first word and fills only the fields its kind of step uses.
 * Small helpers convert numbers, seconds, hex bytes and offsets. They take the "file:line: "
 * prefix along, so a mistake at any depth throws a JourneyError that points at its line, and the
 * first mistake ends the parse. Nothing here looks up scenes, objects or product keys; such names
 * pass through as written.
 */
#include "tests/harness/journey_script.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/files.h"

namespace Tarvex::Harness {

namespace {

using Kind = JourneyStep::Kind;

/// The longest wait a step may ask for: a journey that needs more is a mistake, not a test.
constexpr float kMaxSeconds = 3600;
/// More objects than any scene holds; a count beyond it is a typing mistake.
constexpr float kMaxCount = 100000;
/// How far `expect moved` wants something to have gone by default, in world units.
constexpr float kDefaultMove = 0.2f;
/// How far `expect turned` wants something to have turned by default, in degrees.
constexpr float kDefaultTurn = 5;

/// Splits a line into words; quoted words keep their blanks. Nothing after an unquoted `#`.
std::vector<std::string> SplitWords(std::string_view line, const std::string& where) {
    // Quotes and `#` have a meaning only where a word begins. `a#b` is therefore one word, while `
    // #b` starts a comment; a word that must begin with `#` has to be quoted.
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            // Reads up to the closing quote, and the word ends there even without a blank: `"a"b`
            // gives the two words `a` and `b`. An empty pair of quotes gives an empty word, which
            // still counts as a word.
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char each = line[at++];
                if (each == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped. Before any other character the
                // backslash stays in the word, so `\n` remains two characters and is no line
                // break.
                if (each == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
                    word += line[at++];
                } else {
                    word += each;
                }
            }
            if (!closed) throw JourneyError(where + "a quoted text is not closed");
        } else {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') word += line[at++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

/// The offset of an f32 in the bytes of an `expect sent`: four of them must follow it.
size_t ParseFloatOffset(const std::string& word, size_t byteCount, const std::string& where) {
    size_t offset = 0;
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // has to be compared too: `4x` would otherwise pass as 4.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), offset);
    if (error != std::errc() || end != word.data() + word.size() || offset + 4 > byteCount) {
        throw JourneyError(fmt::format("{}'{}' is no offset of four of the bytes", where, word));
    }
    return offset;
}

// Reads the whole word as one decimal number, independent of the locale; a fraction or an exponent
// such as `1e3` is fine, a leading plus is not. `what` names the value in the error message.
float ParseNumber(const std::string& word, const std::string& where, std::string_view what) {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts `inf` and `nan`, so finiteness is a check of its own. Callers rely on it:
    // their range checks are plain comparisons, which a NaN would slip through.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        throw JourneyError(fmt::format("{}{} '{}' is not a number", where, what, word));
    }
    return value;
}

// Both ends are allowed: 0 and kMaxSeconds itself pass.
float ParseSeconds(const std::string& word, const std::string& where) {
    const float seconds = ParseNumber(word, where, "seconds");
    if (seconds < 0 || seconds > kMaxSeconds) {
        throw JourneyError(fmt::format("{}seconds must lie between 0 and {}, not {}", where, kMaxSeconds, word));
    }
    return seconds;
}

// Takes exactly two hex digits in either case, without a prefix: `0a` and `FF` pass, `A` does not.
// In `0x` the parse stops at the x, so the end check refuses it.
uint8_t ParseByte(const std::string& word, const std::string& where) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.size() != 2 || error != std::errc() || end != word.data() + word.size()) {
        throw JourneyError(fmt::format("{}'{}' is not a byte in two hex digits", where, word));
    }
    // Two hex digits reach at most 255, so the cast loses nothing.
    return static_cast<uint8_t>(value);
}

/// A byte in two hex digits, or XX*N for N of them.
void AppendBytes(std::vector<uint8_t>& bytes, const std::string& word, const std::string& where) {
    // `00*3` appends three zero bytes. Both sides of the star must be there: an empty left side
    // fails in ParseByte, and an empty count fails in from_chars.
    const size_t star = word.find('*');
    if (star == std::string::npos) {
        bytes.push_back(ParseByte(word, where));
        return;
    }
    const uint8_t value = ParseByte(word.substr(0, star), where);
    const std::string count = word.substr(star + 1);
    size_t repeat = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), repeat);
    // The limit holds for one word, not for the whole message; it keeps a slip in the count from
    // asking for a huge vector.
    if (error != std::errc() || end != count.data() + count.size() || repeat == 0 || repeat > 1'000'000) {
        throw JourneyError(fmt::format("{}'{}' repeats a byte 1 to 1000000 times, not '{}'", where, word, count));
    }
    bytes.insert(bytes.end(), repeat, value);
}

// The form is put between one pair of backticks. A caller with several forms therefore closes and
// reopens them inside its text, as in "tap PATH` or `tap field X Z". Because this never returns,
// callers may go on as if the form were right.
[[noreturn]] void Malformed(const std::string& where, std::string_view form) {
    throw JourneyError(fmt::format("{}expected `{}`", where, form));
}

/// `until reachable PATH [within SECONDS]`: the object is visible and a touch there reaches it.
JourneyStep ParseUntilReachable(const std::vector<std::string>& w, const std::string& where) {
    // Three words mean the default limit, five mean a written one. The size is tested before w[3]
    // is read, so a short line cannot be read past its end.
    if ((w.size() != 3 && w.size() != 5) || (w.size() == 5 && w[3] != "within")) {
        Malformed(where, "until reachable PATH [within SECONDS]");
    }
    JourneyStep step;
    step.kind = Kind::UntilReachable;
    step.subject = w[2];
    step.seconds = w.size() == 5 ? ParseSeconds(w[4], where) : kDefaultVisibleLimit;
    return step;
}

// `count` includes the verb: `wait SECONDS` is 2 and a bare `release` is 1.
void ExpectCount(const std::vector<std::string>& words, size_t count, const std::string& where, std::string_view form) {
    if (words.size() != count) Malformed(where, form);
}

/// `expect count PATH N`, `... at least N` or `... at most N`.
void ParseCount(const std::vector<std::string>& w, JourneyStep& step, const std::string& where) {
    // Takes the words from the verb on, so the path is w[2]. Four words are an exact count; six
    // are a bound, as in `expect count PATH at least 3`, which gives AtLeast and 3.
    const std::string form = "expect " + w[1] + " PATH [at least|at most] N";
    using Bound = CountBound::Bound;
    Bound bound = Bound::Exactly;
    if (w.size() == 6 && w[3] == "at" && (w[4] == "least" || w[4] == "most")) {
        bound = w[4] == "least" ? Bound::AtLeast : Bound::AtMost;
    } else if (w.size() != 4) {
        Malformed(where, form);
    }
    const float count = ParseNumber(w.back(), where, "count");
    // Whole numbers up to kMaxCount are exact in a float, so the cast to int below neither rounds
    // nor overflows.
    if (count < 0 || count != std::floor(count) || count > kMaxCount) Malformed(where, form);
    // A default that `until count` and `expect pooled` replace; they must set their own kind after
    // this call, not before it.
    step.kind = Kind::ExpectCount;
    step.subject = w[2];
    step.count = {.bound = bound, .count = static_cast<int>(count)};
}

// Needs at least one word, which ParseJourney ensures by skipping empty lines. The branches are
// tried in order, so the narrower forms (`until count`, `tap field`, `expect not sent`) must stay
// ahead of the general branch for the same verb. The line number is left at 0 for ParseJourney to
// fill in.
JourneyStep ParseStep(const std::vector<std::string>& w, const std::string& where) {
    JourneyStep step;
    const std::string& verb = w[0];
    if (verb == "until" && w.size() >= 2 && w[1] == "reachable") return ParseUntilReachable(w, where);
    if (verb == "scene" || verb == "profile" || verb == "server" || verb == "shot") {
        ExpectCount(w, 2, where, verb + " NAME");
        step.kind = verb == "scene"     ? Kind::Scene
                    : verb == "profile" ? Kind::Profile
                    : verb == "server"  ? Kind::Server
                                        : Kind::Shot;
        step.subject = w[1];
    } else if (verb == "until" && w.size() >= 4 && w[1] == "count") {
        // until count PATH [at least|at most] N [within SECONDS]
        const bool limited = w.size() >= 6 && w[w.size() - 2] == "within";
        const std::vector<std::string> count(w.begin(), w.end() - (limited ? 2 : 0));
        ParseCount(count, step, where);
        step.kind = Kind::UntilCount;
        step.seconds = limited ? ParseSeconds(w.back(), where) : kDefaultVisibleLimit;
    } else if (verb == "until") {
        constexpr std::string_view form =
            "until visible PATH [within SECONDS]` or `until text PATH \"TEXT\" [within SECONDS]` or `until hidden PATH "
            "[within SECONDS]";
        const bool text = w.size() >= 2 && w[1] == "text";
        const bool hidden = w.size() >= 2 && w[1] == "hidden";
        // The number of words without a limit; with one, `within` stands at this index and the
        // seconds follow it. `until visible PATH within 5` has 3 + 2 words, with `within` at w[3]
        // and 5 at w[4].
        const size_t words = text ? 4 : 3;
        // The size test comes first so that a lone `until` fails here before w[1] is read.
        if ((w.size() != words && w.size() != words + 2) || (w[1] != "visible" && !text && !hidden) ||
            (w.size() == words + 2 && w[words] != "within")) {
            Malformed(where, form);
        }
        step.kind = text ? Kind::UntilText : hidden ? Kind::UntilHidden : Kind::UntilVisible;
        step.subject = w[2];
        if (text) step.text = w[3];
        step.seconds = w.size() == words + 2 ? ParseSeconds(w[words + 1], where) : kDefaultVisibleLimit;
    } else if (verb == "long") {
        if (w.size() != 3 || w[1] != "press") Malformed(where, "long press PATH");
        step.kind = Kind::LongPress;
        step.subject = w[2];
    } else if (verb == "right") {
        if (w.size() != 3 || w[1] != "click") Malformed(where, "right click PATH");
        step.kind = Kind::RightClick;
        step.subject = w[2];
    } else if (verb == "tap" && w.size() == 4 && w[1] == "field") {
        // Only the four-word form names a ground point; `tap field` with nothing after it is a tap
        // on an object at the path `field`.
        step.kind = Kind::TapField;
        // The second component of `field` is the z of the ground, not a height.
        step.field = {ParseNumber(w[2], where, "x"), ParseNumber(w[3], where, "z")};
    } else if (verb == "tap") {
        ExpectCount(w, 2, where, "tap PATH` or `tap field X Z");
        step.kind = Kind::Tap;
        step.subject = w[1];
    } else if (verb == "drag") {
        // Six words are needed for a ground point, so `drag A to field` is a drag to an object at
        // the path `field`. The target goes into `text`, since `subject` holds the object dragged.
        if (w.size() == 6 && w[2] == "to" && w[3] == "field") {
            step.kind = Kind::DragToField;
            step.field = {ParseNumber(w[4], where, "x"), ParseNumber(w[5], where, "z")};
        } else if (w.size() == 4 && w[2] == "to") {
            step.kind = Kind::DragToObject;
            step.text = w[3];
        } else {
            Malformed(where, "drag PATH to field X Z` or `drag PATH to PATH");
        }
        step.subject = w[1];
    } else if (verb == "press") {
        ExpectCount(w, 2, where, "press PATH");
        step.kind = Kind::Press;
        step.subject = w[1];
    } else if (verb == "move") {
        if (w.size() == 5 && w[1] == "to" && w[2] == "field") {
            step.kind = Kind::MoveToField;
            step.field = {ParseNumber(w[3], where, "x"), ParseNumber(w[4], where, "z")};
        } else if (w.size() == 3 && w[1] == "to") {
            step.kind = Kind::MoveToObject;
            // The target stands in `text`, as for a drag, and `subject` stays empty: the touch
            // already held is what moves.
            step.text = w[2];
        } else {
            Malformed(where, "move to field X Z` or `move to PATH");
        }
    } else if (verb == "release") {
        ExpectCount(w, 1, where, "release");
        step.kind = Kind::Release;
    } else if (verb == "expect" && w.size() >= 5 && w[1] == "not" && w[2] == "sent") {
        // At least one byte must follow the server; a shorter line does not enter this branch and
        // ends in the list of forms at the end of the `expect` branch.
        if (w[3] != "observer" && w[3] != "game") {
            throw JourneyError(fmt::format("{}messages go to the observer or the game server, not '{}'", where, w[3]));
        }
        step.kind = Kind::ExpectNotSent;
        step.subject = w[3];
        // ParseByte takes single bytes only, so the XX*N shorthand of `inject` is refused here and
        // in `expect sent`.
        for (size_t i = 4; i < w.size(); ++i) step.bytes.push_back(ParseByte(w[i], where));
    } else if (verb == "expect" && w.size() >= 2 && w[1] == "field") {
        ExpectCount(w, 5, where, "expect field PATH X Z");
        step.kind = Kind::ExpectField;
        step.subject = w[2];
        step.field = {ParseNumber(w[3], where, "x"), ParseNumber(w[4], where, "z")};
    } else if (verb == "expect") {
        if (w.size() >= 4 && w[1] == "sent") {
            const bool once = w[2] == "once";
            // `once` moves the server, and with it all the bytes, one word to the right.
            const size_t server = once ? 3 : 2;
            if (w.size() < server + 2) Malformed(where, "expect sent [once] observer|game HEX...");
            if (w[server] != "observer" && w[server] != "game") {
                throw JourneyError(
                    fmt::format("{}messages go to the observer or the game server, not '{}'", where, w[server]));
            }
            step.kind = once ? Kind::ExpectSentOnce : Kind::ExpectSent;
            step.subject = w[server];
            size_t i = server + 1;
            // Bytes run up to `near` or the end of the line. They must all be read before the
            // offsets, which are checked against their number: in `expect sent game 05 00 00 80 3F
            // near 1` there are five bytes, and offset 1 takes the last four, the float 1.0.
            // Offset 2 would be refused.
            for (; i < w.size() && w[i] != "near"; ++i) step.bytes.push_back(ParseByte(w[i], where));
            if (i < w.size() && i + 1 == w.size()) throw JourneyError(where + "`near` names the offsets of floats");
            // The first step passes over `near`. Without that word, i is already at the end and
            // the loop does not run.
            for (++i; i < w.size(); ++i) step.nearFloats.push_back(ParseFloatOffset(w[i], step.bytes.size(), where));
        } else if (w.size() == 4 && w[1] == "text") {
            step.kind = Kind::ExpectText;
            step.subject = w[2];
            step.text = w[3];
        } else if (w.size() == 3 && w[1] == "hidden") {
            step.kind = Kind::ExpectHidden;
            step.subject = w[2];
        } else if (w.size() == 3 && w[1] == "link") {
            step.kind = Kind::ExpectLink;
            step.text = w[2];
        } else if (w.size() == 2 && w[1] == "quit") {
            step.kind = Kind::ExpectQuit;
        } else if (w.size() == 2 && w[1] == "delivered") {
            step.kind = Kind::ExpectDelivered;
        } else if (w.size() == 2 && w[1] == "mirror") {
            step.kind = Kind::ExpectMirror;
        } else if (w.size() == 3 && (w[1] == "fresh" || w[1] == "changed")) {
            // Checked apart from the general form so that the message can say which record name is
            // accepted.
            if (w[2] != "battle")
                throw JourneyError(fmt::format("{}the record read is `battle`, not '{}'", where, w[2]));
            step.kind = w[1] == "fresh" ? Kind::ExpectFresh : Kind::ExpectChanged;
            step.subject = w[2];
        } else if (w.size() == 3 && w[1] == "posted") {
            step.kind = Kind::ExpectPosted;
            step.subject = w[2];
        } else if (w.size() == 4 && w[1] == "not" && w[2] == "posted") {
            step.kind = Kind::ExpectNotPosted;
            step.subject = w[3];
        } else if (w.size() >= 4 && w[1] == "count") {
            ParseCount(w, step, where);
        } else if (w.size() >= 4 && w[1] == "pooled") {
            ParseCount(w, step, where);
            // Must follow ParseCount, which sets ExpectCount.
            step.kind = Kind::ExpectPooled;
        } else if ((w.size() == 3 || w.size() == 5) && w[1] == "moved") {
            if (w.size() == 5 && w[3] != "by") Malformed(where, "expect moved PATH [by DISTANCE]");
            step.kind = Kind::ExpectMoved;
            step.subject = w[2];
            // A distance in world units travels in `seconds` here, and `expect turned` puts
            // degrees there; the kind of the step decides the unit.
            step.seconds = w.size() == 5 ? ParseNumber(w[4], where, "distance") : kDefaultMove;
        } else if ((w.size() == 3 || w.size() == 5) && w[1] == "turned") {
            if (w.size() == 5 && w[3] != "by") Malformed(where, "expect turned PATH [by DEGREES]");
            step.kind = Kind::ExpectTurned;
            step.subject = w[2];
            step.seconds = w.size() == 5 ? ParseNumber(w[4], where, "angle") : kDefaultTurn;
        } else if (w.size() == 3 && w[1] == "still") {
            step.kind = Kind::ExpectStill;
            step.subject = w[2];
        } else if (w.size() == 3 && (w[1] == "left" || w[1] == "right")) {
            step.kind = Kind::ExpectSide;
            step.subject = w[2];
            // The side is kept as the word itself, `left` or `right`.
            step.text = w[1];
        } else if (w.size() == 4 && w[1] == "steps" && w[2] == "under") {
            step.kind = Kind::ExpectSteps;
            // Written in milliseconds, kept in seconds: 16 becomes 0.016. The check comes after
            // the division, so the value that is stored is the one tested.
            step.seconds = ParseNumber(w[3], where, "limit in milliseconds") / 1000;
            if (!(step.seconds > 0)) throw JourneyError(fmt::format("{}a step's limit is above 0 ms", where));
        } else if (w.size() == 4 && w[1] == "state") {
            step.kind = Kind::ExpectState;
            step.subject = w[2];
            step.text = w[3];
        } else {
            Malformed(where,
                      "expect sent [once] observer|game HEX...`, `expect text PATH \"TEXT\"`, `expect hidden PATH`, "
                      "`expect link \"URL\"`, `expect [not] posted PATH`, `expect count|pooled PATH [at least|at most] "
                      "N`, `expect moved PATH [by DISTANCE]`, `expect turned PATH [by DEGREES]`, `expect still PATH`, "
                      "`expect left|right PATH`, `expect state PATH STATE`, `expect steps under MS`, "
                      "`expect delivered`, `expect mirror`, `expect fresh|changed battle` or `expect quit");
        }
    } else if (verb == "inject" && w.size() > 1 && w[1] == "oversized") {
        // `oversized` stands where a server's name would, so this form has to be taken before the
        // plain `inject` below, which would refuse the word as an unknown server.
        if (w.size() != 5 || (w[2] != "observer" && w[2] != "game") || (w[3] != "reliable" && w[3] != "unreliable")) {
            Malformed(where, "inject oversized observer|game reliable|unreliable SIZE");
        }
        const float size = ParseNumber(w[4], where, "size");
        if (size != std::floor(size) || size <= 4097 || size > 1e6f) {
            throw JourneyError(
                fmt::format("{}an oversized message has from 4098 to 1000000 bytes, not {}", where, w[4]));
        }
        step.kind = Kind::InjectOversized;
        step.subject = w[2];
        step.unreliable = w[3] == "unreliable";
        // Exact, as the size is a whole number of at most 1000000, which a float holds without
        // rounding.
        step.messageSize = static_cast<uint32_t>(size);
    } else if (verb == "inject") {
        if (w.size() < 3) Malformed(where, "inject observer|game HEX...");
        if (w[1] != "observer" && w[1] != "game") {
            throw JourneyError(
                fmt::format("{}messages come from the observer or the game server, not '{}'", where, w[1]));
        }
        step.kind = Kind::Inject;
        step.subject = w[1];
        // Repeats are expanded here, so the step carries the full message: `01 00*4` becomes five
        // bytes.
        for (size_t i = 2; i < w.size(); ++i) AppendBytes(step.bytes, w[i], where);
    } else if (verb == "advert") {
        if (w.size() != 2 && w.size() != 3) Malformed(where, "advert TYPE [COUNT]");
        step.kind = Kind::Advert;
        step.subject = w[1];
        // Without COUNT the reward's count stays 0, so the step is the same as one that says 0.
        if (w.size() == 3) {
            const float count = ParseNumber(w[2], where, "count");
            if (count != std::floor(count) || count < 0 || count > 1e6f) {
                throw JourneyError(
                    fmt::format("{}an advert's count is a whole number from 0 to 1000000, not {}", where, w[2]));
            }
            step.rewardCount = static_cast<int32_t>(count);
        }
    } else if (verb == "buy") {
        if (w.size() != 2) Malformed(where, "buy KEY");
        step.kind = Kind::Buy;
        step.subject = w[1];
    } else if (verb == "device") {
        // Each group fixes its number of words, so a `language` without a code and an `offline`
        // with a word after it are both refused. All share one kind; `subject` tells them apart,
        // and only `language` uses `text`.
        const bool reachability = w.size() == 2 && (w[1] == "offline" || w[1] == "online");
        const bool focus = w.size() == 2 && (w[1] == "away" || w[1] == "back");
        const bool language = w.size() == 3 && w[1] == "language";
        if (!reachability && !focus && !language) {
            Malformed(where, "device offline|online`, `device away|back` or `device language CODE");
        }
        step.kind = Kind::Device;
        step.subject = w[1];
        if (language) step.text = w[2];
    } else if (verb == "wait") {
        ExpectCount(w, 2, where, "wait SECONDS");
        step.kind = Kind::Wait;
        step.seconds = ParseSeconds(w[1], where);
    } else if (verb == "key") {
        if (w.size() != 2 || (w[1] != "back" && w[1] != "backspace")) Malformed(where, "key back|backspace");
        step.kind = w[1] == "back" ? Kind::KeyBack : Kind::KeyBackspace;
    } else if (verb == "type") {
        // A text with blanks but no quotes arrives as several words and fails this count.
        ExpectCount(w, 2, where, "type TEXT` (quoted when it has blanks");
        step.kind = Kind::Type;
        step.text = w[1];
    } else if (verb == "time") {
        if ((w.size() != 2 && w.size() != 3) || w[1] != "steps" || (w.size() == 3 && w[2] != "drawn")) {
            Malformed(where, "time steps [drawn]");
        }
        step.kind = Kind::TimeSteps;
        // The form check has already made sure that a third word can only be `drawn`.
        step.drawEachStep = w.size() == 3;
    } else if (verb == "mark") {
        ExpectCount(w, 2, where, "mark PATH");
        step.kind = Kind::Mark;
        step.subject = w[1];
    } else if (verb == "restart" || verb == "tree") {
        ExpectCount(w, 1, where, verb);
        step.kind = verb == "restart" ? Kind::Restart : Kind::Tree;
    } else {
        throw JourneyError(fmt::format("{}there is no step '{}'", where, verb));
    }
    return step;
}

}  // namespace

bool SentMatches(const std::vector<uint8_t>& message, const std::vector<uint8_t>& expected,
                 const std::vector<size_t>& nearFloats) {
    // Guards the reads below, which index the message by positions in `expected`. Bytes after that
    // length are not looked at, and an empty `expected` matches every message.
    if (message.size() < expected.size()) return false;
    // Puts the float together with its lowest byte first, whatever the byte order of the machine:
    // 00 00 80 3F gives 0x3F800000, which is 1.0.
    const auto floatAt = [](const std::vector<uint8_t>& bytes, size_t offset) {
        uint32_t bits = 0;
        for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
        return std::bit_cast<float>(bits);
    };
    std::vector<bool> compared(expected.size(), false);
    for (const size_t offset : nearFloats) {
        const float sent = floatAt(message, offset);
        const float written = floatAt(expected, offset);
        // Written as a negated `<=` so that a NaN on either side counts as a mismatch. With 2.0
        // written, 2.0005 passes and 2.002 does not.
        if (!(std::abs(sent - written) <= kNearFloat)) return false;
        // These bytes are settled; the exact comparison below has to skip them, since two close
        // floats usually differ in their bits.
        for (size_t i = 0; i < 4; ++i) compared[offset + i] = true;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!compared[i] && message[i] != expected[i]) return false;
    }
    return true;
}

// Builds the same prefix that ParseJourney gives its own errors, so a step that fails while
// playing is reported like one that could not be read.
std::string Journey::Where(const JourneyStep& step) const { return fmt::format("{}:{}: ", file, step.line); }

// Each line is split on its own, so a quoted text cannot run over a line break. The first mistake
// throws, and the caller never gets part of a journey.
Journey ParseJourney(std::string_view text, std::string file) {
    Journey journey{.file = std::move(file), .steps = {}};
    int line = 0;
    size_t start = 0;
    // The `<=` lets the last line through when the text ends without a line break. After a final
    // line break it adds one empty line, which gives no step.
    while (start <= text.size()) {
        // find returns npos, the largest value, when no line break is left, and min turns that
        // into the end of the text. For "a\nb" the lines are 0 to 1 and 2 to 3; then start is 4,
        // past the size of 3, and the loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        // Counted before blank and comment lines are skipped, so the numbers match those of an
        // editor.
        ++line;
        const std::string where = fmt::format("{}:{}: ", journey.file, line);
        const std::vector<std::string> words = SplitWords(text.substr(start, end - start), where);
        if (!words.empty()) {
            JourneyStep step = ParseStep(words, where);
            step.line = line;
            journey.steps.push_back(std::move(step));
        }
        start = end + 1;
    }
    return journey;
}

// Step errors carry only the file's name, without its folders; a file that cannot be read is
// reported with the path as given.
Journey LoadJourney(const std::filesystem::path& file) {
    const std::optional<std::string> text = Engine::ReadFile(file);
    if (!text) throw JourneyError(fmt::format("{}: cannot be read", file.string()));
    return ParseJourney(*text, file.filename().string());
}

}  // namespace Tarvex::Harness
