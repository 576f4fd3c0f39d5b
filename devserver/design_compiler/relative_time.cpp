/*
 * Turns text such as "12h" into a time span: a whole number, then one unit letter, scaled to
 * seconds.
 */
#include "devserver/design_compiler/relative_time.h"

#include <charconv>

namespace Tarvex::Server {

TimeSpan ReadSpan(const ContentNode& node) {
    const std::string& text = node.AsString();
    int64_t amount = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a minus but not a plus, so a leading plus is skipped by hand.
    const auto [unit, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, amount);
    // Exactly one character must follow the digits: "3" and "3days" both fail, and empty text
    // gives a parse error.
    if (error != std::errc() || unit + 1 != end) node.Fail("expected a span such as -3d, 12h, 30m or 45s");
    constexpr int64_t kLimit = int64_t{100} * 365 * 24 * 3600;  // a century of seconds
    int64_t seconds = 0;
    switch (*unit) {
        case 'd': seconds = amount * 24 * 3600; break;
        case 'h': seconds = amount * 3600; break;
        case 'm': seconds = amount * 60; break;
        case 's': seconds = amount; break;
        default: node.Fail("the unit of a span is d, h, m or s");
    }
    if (amount > kLimit || amount < -kLimit || seconds > kLimit || seconds < -kLimit) node.Fail("the span is too long");
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(seconds));
}

}  // namespace Tarvex::Server
