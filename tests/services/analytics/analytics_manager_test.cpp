/*
 * Drives the fixture's analytics manager and compares what comes out on two sides: the events
 * collected in `sent` and the raw messages queued for the observer. A test sets up `player`, calls
 * Rebuild() so that the world's profile takes the change, acts, and then reads both sides. `sent`
 * keeps growing until a test clears it, so the indexes count from the last clear(), while
 * TakeObserverMessages() empties its queue at each call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/services_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;
using T = CustomEventTypes;
using Step = Database::AnalyticTutorialStep;

std::vector<std::string> Keys(const EventData& data) {
    std::vector<std::string> keys;
    // The keys come in the order that entries() walks them. The ElementsAre checks below list them
    // alphabetically, so they also rely on that order.
    for (const auto& [key, value] : data.entries()) keys.push_back(key);
    return keys;
}

using AnalyticsManagerTest = ServicesFixture;

TEST_F(AnalyticsManagerTest, AnEventWithoutValuesCarriesTheTimeAloneAndACallersTimeStands) {
    analytics.MenuLoaded();
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_THAT(Keys(sent->at(0).data), ElementsAre("time"));
    EXPECT_EQ(AsText(*sent->at(0).data.Find("time")), "06/01/2026 12:00:00");

    sent->clear();
    analytics.ChestSpeedUp(7, 30, 95);
    // One call raises two events, the purchase first, so index 0 is the purchase and index 1 the
    // speed-up.
    EXPECT_THAT(SentTypes(), ElementsAre(T::InAppPurchase, T::ChestSpeedUp));
    const EventData& speedUp = sent->at(1).data;
    EXPECT_THAT(Keys(speedUp), ElementsAre("chest_id", "cost", "time", "user_arena", "user_rating"));
    // The last argument, 95, arrives as an integer under the same key that holds a formatted date
    // text for MenuLoaded, hence AsInt here and AsText above.
    EXPECT_EQ(AsInt(*speedUp.Find("time")), 95);
    EXPECT_EQ(AsText(*sent->at(0).data.Find("purchaseType")), "SpeedUpChest");
    EXPECT_EQ(AsText(*sent->at(0).data.Find("purchaseCurrency")), "Hard");
}

TEST_F(AnalyticsManagerTest, OnceOnlyEventsFollowTheProfilesMaskAndLeaveItAlone) {
    analytics.FirstOpen();
    analytics.FirstOpen();  // the mask is the server's: until it answers, the event goes again
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 7, 1, 0}, Bytes{62, 7, 1, 0}));
    EXPECT_THAT(SentTypes(), ElementsAre(T::FirstOpen, T::FirstOpen));
    // Sending does not set the bit in the profile. If it did, the second FirstOpen() above would
    // have been dropped.
    EXPECT_FALSE(world.Profile().analyticEvents().HasEvent(0));

    // Bits 0 and 2 are set and bit 1 is clear. Init() therefore sends no FirstOpen, and one
    // observer message is left, the one for the clear bit.
    player->analyticEvents.events(0b101);
    Rebuild();
    sent->clear();
    analytics.Init();
    EXPECT_EQ(*inits, 1);
    EXPECT_THAT(SentTypes(), ElementsAre(T::SessionStart, T::Login, T::CompleteRegistration));
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 7, 1, 1}));
}

TEST_F(AnalyticsManagerTest, TutorialStepsGoOncePerProfileAndTheBattleEventsAddTheirSteps) {
    analytics.SendTutorialStep(Step::Battle2Loaded);
    // The repeat is dropped with no Rebuild() in between, unlike the repeated FirstOpen() of the
    // test above.
    analytics.SendTutorialStep(Step::Battle2Loaded);
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 7, 0, 5}));
    EXPECT_THAT(SentTypes(), ElementsAre(T::TutorialStep));

    player->analyticEvents.AddTutorialStep(3);
    Rebuild();
    sent->clear();
    analytics.BattleLoaded(false);
    analytics.BattleStart();  // step 3 came set from the server
    EXPECT_THAT(SentTypes(), ElementsAre(T::BattleLoaded, T::TutorialStep, T::TutorialStep, T::BattleStart));
    // The same key holds a number in the first tutorial event and a name in the second, so each
    // needs its own reader.
    EXPECT_EQ(AsInt(*sent->at(1).data.Find("tutorial_step")), 1);
    EXPECT_EQ(AsText(*sent->at(2).data.Find("tutorial_step")), "Battle1Loaded");
    EXPECT_EQ(AsText(*sent->at(0).data.Find("battle_started_by")), "menu_battle_button");
}

TEST_F(AnalyticsManagerTest, BattleEndCountsTheBattleJustFoughtAndADrawIsADefeat) {
    player->battleStatistic.battles(5);
    // Puts the player outside the tutorial, so that no TutorialStep events mix with the two battle
    // events.
    player->tutorial.hard_tutorial_state(9);
    Rebuild();
    analytics.BattleStart();
    analytics.BattleEnd(BattleEndFacts{.victory = false, .stars = 2, .battleTime = 95, .ratingChange = -12});
    ASSERT_THAT(SentTypes(), ElementsAre(T::BattleStart, T::BattleEnd));
    EXPECT_EQ(AsInt(*sent->at(0).data.Find("battle_number")), 5);
    const EventData& end = sent->at(1).data;
    // The profile is not rebuilt between the two calls, so both work from 5 battles: the start
    // reports 5 as it stands and the end takes one off, 5 - 1 = 4.
    EXPECT_EQ(AsInt(*end.Find("battle_number")), 4);
    EXPECT_EQ(AsText(*end.Find("battle_result")), "Defeat");
    EXPECT_EQ(AsInt(*end.Find("rating_result")), -12);
    EXPECT_EQ(AsText(*end.Find("rival")), "Bot");
}

TEST_F(AnalyticsManagerTest, CurrencyAndCardEventsCarryTheirKeysAndNames) {
    analytics.CurrencySpend(-50, Database::CurrencyType::Soft, 3, Database::CurrencyChangeSourceType::CardUpgrade);
    const EventData& spend = sent->at(0).data;
    EXPECT_THAT(Keys(spend), ElementsAre("currency_amount", "currency_type", "source_id", "source_type", "time"));
    // The manager passes the sign on. The events sender is the one that turns -50 into 50, as
    // senders_test.cpp shows.
    EXPECT_EQ(AsInt(*spend.Find("currency_amount")), -50);
    EXPECT_EQ(AsText(*spend.Find("source_type")), "CardUpgrade");

    sent->clear();
    // Taken from the cards the profile already has, which is why the event must say "No" under
    // new_card.
    const uint16_t owned = world.Profile().inventory().AvailableCards().front().index;
    Database::PlayerUpdateLootEvent loot;
    loot.cards.Add(owned, 3);
    loot.cards.Add(uint16_t{60000}, 1);  // not in the design data: skipped
    loot.lootSourceType = Database::LootSourceType::ArenaReward;
    analytics.CardsReceive(loot);
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(AsText(*sent->at(0).data.Find("new_card")), "No");
    EXPECT_EQ(AsText(*sent->at(0).data.Find("source_type")), "ArenaReward");
}

TEST_F(AnalyticsManagerTest, AHeroSkillPlayedInBattleIsReported) {
    // No analytics method is called here: playing the skill in the world must be enough to raise
    // the event.
    world.ActionPlaySkill(1, Vec2(0.f));
    ASSERT_THAT(SentTypes(), ElementsAre(T::SkillUsed));
    EXPECT_EQ(AsInt(*sent->at(0).data.Find("hero_id")), static_cast<int32_t>(world.Profile().SelectedHero()));
}

TEST_F(AnalyticsManagerTest, APaymentWithoutAPriceIsRefused) {
    Database::PlayerPayment payment;
    // The payment has no price yet. FirstPayment goes out all the same, while RealPayment needs
    // the price and sends nothing.
    analytics.FirstPayment(payment);
    analytics.RealPayment(payment);
    EXPECT_THAT(SentTypes(), ElementsAre(T::FirstPayment));
    payment.price = 4.99f;
    analytics.RealPayment(payment);
    // `sent` was not cleared, so the list still starts with the earlier FirstPayment and gains
    // only the priced payment.
    EXPECT_THAT(SentTypes(), ElementsAre(T::FirstPayment, T::RealPayment));
}

}  // namespace
}  // namespace Tarvex::Client
