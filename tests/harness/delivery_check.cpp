/*
 * Checks received messages against sent ones by position and content. The first mismatch ends the
 * check as Broken, with a cause found by searching the sent messages before and after that
 * position. If there is none, a shorter received list means OnTheWay, and equal lengths mean
 * Complete.
 */
#include "tests/harness/delivery_check.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvex::Harness {

namespace {

/// The type byte and up to seven more, enough to tell messages apart in a report.
std::string Describe(const std::vector<uint8_t>& message) {
    constexpr size_t kShown = 8;
    std::string text;
    for (size_t i = 0; i < std::min(message.size(), kShown); ++i)
        text += fmt::format("{}{:02X}", i ? " " : "", message[i]);
    if (message.size() > kShown) text += fmt::format(" … ({} bytes)", message.size());
    return text;
}

}  // namespace

Delivery CheckDelivery(std::span<const std::vector<uint8_t>> sent, std::span<const std::vector<uint8_t>> received) {
    for (size_t position = 0; position < received.size(); ++position) {
        const std::vector<uint8_t>& arrived = received[position];
        // Position is tried first, so identical messages sent twice on purpose are not reported as
        // duplicates.
        if (position < sent.size() && arrived == sent[position]) continue;
        const auto earlier = sent.first(std::min(position, sent.size()));
        // With A, B, C sent and A, C received, C fails at position 1 and is found in this later
        // part, so it overtook message 2. Past the end of sent, this part is empty.
        const auto later = position < sent.size() ? sent.subspan(position + 1) : sent.last(0);
        std::string what;
        if (std::ranges::find(earlier, arrived) != earlier.end()) {
            what = "it arrived twice";
        } else if (std::ranges::find(later, arrived) != later.end()) {
            what = fmt::format("it overtook message {} ({}), which was sent before it", position + 1,
                               Describe(sent[position]));
        } else {
            what = "the game never sent it";
        }
        return {Delivery::State::Broken,
                fmt::format("message {} to arrive ({}): {}", position + 1, Describe(arrived), what)};
    }
    if (received.size() < sent.size()) {
        return {Delivery::State::OnTheWay, fmt::format("{} of {} sent have arrived; the next is {}", received.size(),
                                                       sent.size(), Describe(sent[received.size()]))};
    }
    return {};
}

}  // namespace Tarvex::Harness
