/*
 * Follows a rewarded advert from request to payment, with the placeholder standing for the advert
 * and a clock that the tests move by hand. Finishing it starts a half-second wait, after which an
 * update sends the command and pays; skipping it pays nothing. The tests read the callbacks, the
 * observer messages and the analytics events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/adverts/advertising_manager.h"
#include "tests/services/services_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;
using T = CustomEventTypes;
using Type = Database::AdvertisingType;

class AdvertTest : public ServicesFixture {
protected:
    // Moves the clock in one step and then updates once, so whatever fell due in between is
    // handled in that single update.
    void Wait(int64_t milliseconds) {
        clock.Advance(std::chrono::milliseconds(milliseconds));
        adverts.Update();
    }
    AdvertPlaceholder placeholder;
    // Built from the placeholder, so it must be declared after it and is destroyed first.
    AdvertisingManager adverts{world, placeholder};
};

TEST_F(AdvertTest, AWatchedAdvertPaysHalfASecondLaterAfterItsCommand) {
    int paid = 0;
    adverts.ShowRewardedAd([&] { ++paid; }, Type::SoftExchange, 300);
    EXPECT_TRUE(placeholder.IsShowing());
    placeholder.Finish();
    Wait(499);
    EXPECT_EQ(paid, 0);
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
    Wait(1);
    EXPECT_EQ(paid, 1);
    // The amount 300 is 0x012C and travels as four bytes, lowest first: 2C 01 00 00.
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 10, 1, 0x2C, 0x01, 0, 0}));
    EXPECT_THAT(SentTypes(), ElementsAre(T::AdvertisingOpened, T::AdvertisingFinished, T::AdvertisingReward));
    EXPECT_EQ(AsText(*sent->at(2).data.Find("advertising_type")), "SoftExchange");
    Wait(1000);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdvertTest, ARequestInTheHalfSecondKeepsTheRewardOfTheAdvertWatched) {
    std::vector<std::string> paid;
    adverts.ShowRewardedAd([&] { paid.push_back("skip timer"); }, Type::BoxTimerSkip, 0);
    placeholder.Finish();
    Wait(200);
    adverts.ShowRewardedAd([&] { paid.push_back("box"); }, Type::AdvertBoxInShop, 0);
    // 200 and 300 make up the half second since the first advert finished; the second was never
    // finished, so it pays nothing.
    Wait(300);
    EXPECT_THAT(paid, ElementsAre("skip timer"));
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 10, 2}));
}

TEST_F(AdvertTest, ASkippedAdvertGrantsNothing) {
    bool paid = false;
    adverts.ShowRewardedAd([&] { paid = true; }, Type::FreeDailyDeal, 0);
    placeholder.Skip();
    Wait(1000);
    EXPECT_FALSE(paid);
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
    EXPECT_THAT(SentTypes(), ElementsAre(T::AdvertisingOpened, T::AdvertisingFinished));
    // A skipped advert also sends the finished event, at index 1 here, and this flag tells it from
    // a watched one.
    EXPECT_FALSE(AsInt(*sent->at(1).data.Find("advertising_watched")));
}

}  // namespace
}  // namespace Tarvex::Client
