/*
 * Rewrites the coordinates of SVG gradients from fractions of the bounding box to percentages,
 * which mean the same there, and copies all other text unchanged. The outer function looks for
 * gradient start tags and skips comments; each tag's inside is split into attributes, and only the
 * values that are plain numbers are replaced. Whatever does not parse is passed through as it
 * stands, so there is no error to handle.
 */
#include "engine/render/svg_gradients.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace Tarvex::Engine {
namespace {

constexpr std::array<std::string_view, 4> kLinearCoordinates{"x1", "y1", "x2", "y2"};
constexpr std::array<std::string_view, 5> kRadialCoordinates{"cx", "cy", "r", "fx", "fy"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the same text and lives no longer than it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// A plain number, the whole of the value: no unit, no percent sign.
std::optional<double> PlainNumber(std::string_view value) {
    value = Trimmed(value);
    // from_chars does not accept a leading plus sign, though SVG allows one.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return std::nullopt;
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must reach the end of the value, so "50%" and "3px" are refused and a percentage
    // is not converted twice. from_chars also reads "inf" and "nan", which the last test turns
    // away.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Keeps four decimals and drops the zeros at the end: 0.5 gives "50%" and a third "33.3333%". The
// point stops the loop, so 1 gives "100%" and not "1%". A tiny negative value would round to "-0"
// and becomes "0%".
std::string AsPercent(double fraction) {
    std::string text = fmt::format("{:.4f}", fraction * 100.0);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text + "%";
}

// Holds positions rather than the value itself, so that RewrittenTag can replace the value in
// place and keep the quotes and spacing around it.
struct Attribute {
    std::string_view name;
    /// Where the value lies in the tag, between its quotes.
    size_t valueStart = 0;
    size_t valueLength = 0;
};

/// The attributes of a start tag's inside (after its name, before its '>'); nullopt when they do not parse.
std::optional<std::vector<Attribute>> ParseAttributes(std::string_view tag) {
    std::vector<Attribute> attributes;
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < tag.size() && IsBlank(tag[at])) ++at;
    };
    while (true) {
        skipBlanks();
        // A slash here belongs to a self-closing tag and ends the list.
        if (at >= tag.size() || tag[at] == '/') return attributes;
        const size_t nameStart = at;
        while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '=' && tag[at] != '/') ++at;
        // An empty name means a stray "=", and stopping here also keeps the loop from standing
        // still.
        if (at == nameStart) return std::nullopt;
        Attribute attribute{tag.substr(nameStart, at - nameStart)};
        skipBlanks();
        if (at >= tag.size() || tag[at] != '=') return std::nullopt;
        ++at;
        skipBlanks();
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
        const char quote = tag[at++];
        // Looks for the same kind of quote that opened the value; the other kind may stand inside
        // it.
        const size_t close = tag.find(quote, at);
        if (close == std::string_view::npos) return std::nullopt;
        attribute.valueStart = at;
        attribute.valueLength = close - at;
        attributes.push_back(attribute);
        at = close + 1;
    }
}

/// The tag's inside rewritten, or unchanged when the gradient is in user space or the tag does not parse.
std::string RewrittenTag(std::string_view tag, bool radial) {
    const auto attributes = ParseAttributes(tag);
    if (!attributes) return std::string(tag);
    for (const Attribute& attribute : *attributes) {
        // In user space the numbers are lengths in the drawing's units, where 0.5 and 50% differ,
        // so one such attribute anywhere in the tag leaves it all alone. A tag that does not name
        // its units counts as bounding box.
        if (attribute.name == "gradientUnits" &&
            Trimmed(tag.substr(attribute.valueStart, attribute.valueLength)) == "userSpaceOnUse") {
            return std::string(tag);
        }
    }
    const std::span<const std::string_view> names = radial ? std::span<const std::string_view>(kRadialCoordinates)
                                                           : std::span<const std::string_view>(kLinearCoordinates);
    std::string rewritten;
    size_t copied = 0;
    for (const Attribute& attribute : *attributes) {
        if (std::find(names.begin(), names.end(), attribute.name) == names.end()) continue;
        const auto number = PlainNumber(tag.substr(attribute.valueStart, attribute.valueLength));
        if (!number) continue;
        // Copies up to the opening quote, writes the percentage and skips the old value, so x1="0"
        // x2="0.5" becomes x1="0%" x2="50%". Attributes passed over are picked up by the next copy
        // or the last one.
        rewritten.append(tag.substr(copied, attribute.valueStart - copied));
        rewritten.append(AsPercent(*number));
        copied = attribute.valueStart + attribute.valueLength;
    }
    rewritten.append(tag.substr(copied));
    return rewritten;
}

/// The end of the start tag whose inside begins at `from`: its '>' outside quotes, or npos.
size_t TagEnd(std::string_view svg, size_t from) {
    // Holds the quote that is open, or 0 outside a value. A '>' is allowed within quotes and must
    // not end the tag.
    char quote = 0;
    for (size_t at = from; at < svg.size(); ++at) {
        const char c = svg[at];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

/// The gradient element's name that begins at `at` (just after '<'), when the name ends there.
std::optional<bool> GradientAt(std::string_view svg, size_t at) {
    for (const auto& [name, radial] :
         {std::pair{std::string_view("linearGradient"), false}, std::pair{std::string_view("radialGradient"), true}}) {
        if (svg.substr(at, name.size()) != name) continue;
        // The name must be followed by a blank, '>' or '/', so a longer name that merely begins
        // the same way does not match. A closing tag starts with '/' and fails the comparison
        // above.
        const size_t after = at + name.size();
        if (after < svg.size() && (IsBlank(svg[after]) || svg[after] == '>' || svg[after] == '/')) return radial;
    }
    return std::nullopt;
}

}  // namespace

// `copied` marks how much of the input is already in the result, and `at` where the search goes
// on.
std::string BoundingBoxGradientsAsPercent(std::string_view svg) {
    std::string result;
    result.reserve(svg.size() + 64);
    size_t copied = 0;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        if (svg.substr(at, 4) == "<!--") {
            const size_t close = svg.find("-->", at + 4);
            // An unclosed comment ends the search, and the rest is copied as it is.
            if (close == std::string_view::npos) break;
            at = close + 3;
            continue;
        }
        const auto radial = GradientAt(svg, at + 1);
        if (!radial) {
            ++at;
            continue;
        }
        const size_t inside = at + 1 + (*radial ? std::string_view("radialGradient") : "linearGradient").size();
        const size_t end = TagEnd(svg, inside);
        if (end == std::string_view::npos) break;
        result.append(svg.substr(copied, inside - copied));
        result.append(RewrittenTag(svg.substr(inside, end - inside), *radial));
        // Both resume at the '>' itself, which goes out with the next piece of text.
        copied = end;
        at = end;
    }
    result.append(svg.substr(copied));
    return result;
}

}  // namespace Tarvex::Engine
