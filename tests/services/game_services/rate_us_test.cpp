/*
 * Runs the rate-us flow on the fixture's world and checks its three results: the observer
 * messages, the event with like_pressed, and the rated flag in the profile. Separate tests cover
 * the rule that decides whether to ask at all, and the local game services, whose user id is kept
 * in a file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "services/game_services/game_services.h"
#include "services/game_services/rate_us.h"
#include "tests/services/services_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;

class RateUsTest : public ServicesFixture {
protected:
    void AtLevel(uint8_t level) {
        player->level.level(level);
        Rebuild();
        // Drops what earlier steps queued, so that the next look holds only what the flow sends.
        TakeObserverMessages();
    }
    bool LikePressed(size_t event) const { return AsInt(*sent->at(event).data.Find("like_pressed")) != 0; }
};

TEST_F(RateUsTest, ClosingRecordsTheShowingAndAnExperiencedPlayerCountsAsRated) {
    AtLevel(3);
    {
        // The inner scope destroys the flow before the checks, so two closings and the destruction
        // together must give one message and one event.
        RateUsFlow popup{world};
        popup.CloseWindow();
        popup.CloseWindow();
    }
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 9, 0, 1}));
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_FALSE(LikePressed(0));

    AtLevel(7);
    RateUsFlow popup{world};
    // At level 7 both messages are out as soon as the flow is built, before anything is pressed or
    // closed.
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 9, 0, 1}, Bytes{62, 9, 1, 1}));
    EXPECT_TRUE(world.Profile().battleStatistic().rateUsWindowRated());
}

TEST_F(RateUsTest, RatingOpensTheStorePageAndReportsOnce) {
    AtLevel(3);
    RateUsFlow popup{world};
    int closings = 0;
    Engine::Tracked listener;
    popup.Closing.Add(listener, [&] { ++closings; });
    // Drops what building the flow sent, which leaves the message of the rating itself for the
    // check below.
    TakeObserverMessages();
    popup.RedirectToDownloadNewVersion();
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 9, 1, 1}));
    EXPECT_EQ(RateUsFlow::StorePage(world), "market://details?id=" + platform.ApplicationId());
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_TRUE(LikePressed(0));
    // Going to the store also closes the window, and listeners hear of it once.
    EXPECT_EQ(closings, 1);
}

TEST(RateUsRule, ShowsForNewPlayersOnceAndForExperiencedOnesUntilRated) {
    EXPECT_TRUE(ShouldShowRateUs(250, 1, false, false));
    EXPECT_FALSE(ShouldShowRateUs(250, 1, true, false));
    EXPECT_FALSE(ShouldShowRateUs(500, 1, false, false));
    // At level 7 an earlier showing no longer matters, only the rated flag does. Level 6 with the
    // same values is already refused.
    EXPECT_TRUE(ShouldShowRateUs(1200, 7, true, false));
    EXPECT_FALSE(ShouldShowRateUs(1200, 7, true, true));
    EXPECT_FALSE(ShouldShowRateUs(1200, 6, true, false));
}

TEST(LocalGameServices, TheLocalUserKeepsItsIdAcrossRuns) {
    Engine::TemporaryFolder folder;
    Engine::Tracked owner;
    LocalGameServices first(folder.path() / "user.txt");
    bool signedIn = false;
    // Subscribed before Init(), because the sign-in completes within that call and a later
    // listener would miss it.
    first.LoginSucceeded.Add(owner, [&] { signedIn = true; });
    GameServicesBehaviour::Init(first, owner);
    EXPECT_TRUE(signedIn);
    // A second object on the same file stands for the next run of the game.
    LocalGameServices second(folder.path() / "user.txt");
    second.Initialize();
    EXPECT_EQ(second.UserId(), first.UserId());
    EXPECT_EQ(first.UserId().size(), 17u);
}

}  // namespace
}  // namespace Tarvex::Client
