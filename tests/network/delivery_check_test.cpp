/*
 * Checks how CheckDelivery judges what arrived against what was sent: complete, still on the way,
 * or broken, with a text naming the trouble. A single table drives it, each row pairing a received
 * list with the expected state and a part of that text.
 */
#include "tests/harness/delivery_check.h"

#include <gmock/gmock.h>

namespace Tarvex::Harness {
namespace {

using testing::HasSubstr;
using Messages = std::vector<std::vector<uint8_t>>;

TEST(CheckDelivery, TellsCompleteFromOnTheWayFromBroken) {
    // One message is sent twice in a row, so a repeat that was sent must be told from a copy that
    // was not. Messages count from 1: when 36, 48 01, 3C arrive, the third arrival matches sent
    // message 4 and has overtaken message 3.
    const Messages sent{{0x36}, {0x48, 1}, {0x48, 1}, {0x3C}};
    struct Case {
        const char* what;
        Messages received;
        Delivery::State state;
        const char* problem;
    };
    const Case cases[] = {
        {"all, in order", sent, Delivery::State::Complete, ""},
        {"the same message twice, as sent",
         {{0x36}, {0x48, 1}, {0x48, 1}},
         Delivery::State::OnTheWay,
         "3 of 4 sent have arrived; the next is 3C"},
        {"nothing yet", {}, Delivery::State::OnTheWay, "0 of 4"},
        {"one doubled", {{0x36}, {0x36}}, Delivery::State::Broken, "message 2 to arrive (36): it arrived twice"},
        {"the last doubled",
         {{0x36}, {0x48, 1}, {0x48, 1}, {0x3C}, {0x3C}},
         Delivery::State::Broken,
         "message 5 to arrive (3C): it arrived twice"},
        {"one lost, a later one arrived",
         {{0x36}, {0x48, 1}, {0x3C}},
         Delivery::State::Broken,
         "it overtook message 3 (48 01)"},
        {"one never sent", {{0x36}, {0x99}}, Delivery::State::Broken, "the game never sent it"},
    };
    for (const Case& each : cases) {
        const Delivery delivery = CheckDelivery(sent, each.received);
        EXPECT_EQ(delivery.state, each.state) << each.what;
        EXPECT_THAT(delivery.problem, HasSubstr(each.problem)) << each.what;
    }
}

}  // namespace
}  // namespace Tarvex::Harness
