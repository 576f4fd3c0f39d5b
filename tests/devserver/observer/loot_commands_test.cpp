#include <gtest/gtest.h>

#include <chrono>

#include "devserver/observer/loot_commands.h"
#include "engine/core/clock.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::CommandError;
using Database::NetworkMessageRaw;
using Database::PlayerProfileLootBox;

constexpr uint16_t kTwig = 1;   // 5 s, coins and common cards
constexpr uint16_t kOak = 2;    // 3 h
constexpr uint16_t kAmber = 3;  // 8 h, gems too
constexpr uint16_t kPouch = 5;  // no timer

/// A profile with four slots and the stand-in's design, its clock moved by hand.
class LootCommandsTest : public testing::Test {
protected:
    LootCommandsTest() {
        profile.SetDefault(StandInDesign(), now);
        profile.currency.hard(100);
    }

    void Place(uint8_t number, uint16_t box, bool arrived = true) {
        PlayerProfileLootBox placed;
        placed.index(box);
        placed.arrived(arrived);
        profile.loots.boxes().Set(number - 1, placed);
    }
    const PlayerProfileLootBox& Slot(uint8_t number) const { return profile.loots.boxes().At(number - 1); }

    /// Command 62 {2, operation, slot} after the type byte, applied at `now`.
    CommandOutcome Send(Database::LootCommandType operation, uint8_t number) {
        NetworkMessageRaw command;
        command.Write(uint8_t{2});
        command.Write(static_cast<uint8_t>(operation));
        command.Write(number);
        command.size = 0;
        CommandOutcome outcome = ApplyUserCommand(command, profile, StandInDesign(), "test", random, now);
        EXPECT_TRUE(outcome.understood);
        return outcome;
    }
    void Pass(int seconds) { now = now + std::chrono::seconds(seconds); }

    Engine::UtcTime now = Engine::VirtualClock().UtcNow();
    Database::PlayerProfileInstance profile;
    Engine::Random random{11};
};

TEST_F(LootCommandsTest, ABoxArrivesUnlocksOnItsTimerAndOpensIntoAnEmptySlot) {
    using enum Database::LootCommandType;
    Place(1, kTwig, false);
    EXPECT_FALSE(Send(Arrive, 1).refusal);
    EXPECT_TRUE(Slot(1).arrived());
    // Not ready yet: opening is refused and changes nothing.
    EXPECT_EQ(Send(Reward, 1).refusal, CommandError::LootRefused);
    EXPECT_FALSE(Send(Open, 1).refusal);
    EXPECT_EQ(profile.loots.index(), 1);
    EXPECT_EQ(Slot(1).secondsToOpen, 5u);
    Pass(3);
    RunLootClock(profile, StandInDesign(), now);
    EXPECT_EQ(Slot(1).secondsToOpen, 2u);
    Pass(2);
    RunLootClock(profile, StandInDesign(), now);
    EXPECT_TRUE(Slot(1).isOpenedForUI());
    EXPECT_EQ(profile.loots.index(), 0);
    const uint32_t soft = profile.currency.soft();
    const CommandOutcome opened = Send(Reward, 1);
    ASSERT_TRUE(opened.loot);
    EXPECT_EQ(opened.loot->lootSourceType, Database::LootSourceType::Battle);
    EXPECT_EQ(opened.loot->total, 4u);
    EXPECT_EQ(profile.currency.soft(), soft + opened.loot->currency.soft());
    EXPECT_EQ(Slot(1).index(), 0);
}

TEST_F(LootCommandsTest, ASecondBoxWaitsInTheQueueOnlyWithThePremiumPassAndStartsWhenTheFirstEnds) {
    using enum Database::LootCommandType;
    Place(1, kTwig);
    Place(2, kOak);
    Send(Open, 1);
    EXPECT_EQ(Send(Open, 2).refusal, CommandError::LootRefused);
    EXPECT_FALSE(Slot(2).started());
    profile.battlePass.isPremiumBought(true);
    EXPECT_FALSE(Send(Open, 2).refusal);
    EXPECT_EQ(profile.loots.nextIndex(), 2);
    Pass(6);
    RunLootClock(profile, StandInDesign(), now);
    EXPECT_EQ(profile.loots.index(), 2);
    EXPECT_EQ(profile.loots.nextIndex(), 0);
    // It started when the first finished, a second before now.
    EXPECT_EQ(Slot(2).secondsToOpen, 3u * 3600 - 1);
}

TEST_F(LootCommandsTest, ASkipChargesTheGemsForTheSecondsLeftOrRefusesWithoutThem) {
    using enum Database::LootCommandType;
    Place(1, kOak);
    Place(2, kAmber);
    Send(Open, 1);
    Pass(3600 + 1);
    // 7199 s left at ten minutes a gem.
    CommandOutcome skipped = Send(Skip, 1);
    EXPECT_FALSE(skipped.refusal);
    EXPECT_EQ(profile.currency.hard(), 100u - 12);
    ASSERT_EQ(skipped.currencyChanges.size(), 1u);
    EXPECT_EQ(skipped.currencyChanges[0].difference, -12);
    EXPECT_TRUE(Slot(1).isOpenedForUI());
    EXPECT_EQ(profile.loots.index(), 0);
    // A closed box costs its whole time: 48 gems for eight hours.
    profile.currency.hard(47);
    EXPECT_EQ(Send(Skip, 2).refusal, CommandError::NotEnoughHard);
    EXPECT_FALSE(Slot(2).started());
    EXPECT_EQ(profile.currency.hard(), 47u);
    // A finished box cannot be skipped again.
    EXPECT_EQ(Send(Skip, 1).refusal, CommandError::LootRefused);
}

TEST_F(LootCommandsTest, ABoxWithoutATimerOpensOnceArrivedAndEmptySlotsRefuseEveryCommand) {
    using enum Database::LootCommandType;
    Place(3, kPouch);
    EXPECT_TRUE(Send(Reward, 3).loot);
    for (const auto operation : {Open, Reward, Skip, Arrive, Boost}) {
        SCOPED_TRACE(static_cast<int>(operation));
        const CommandOutcome outcome = Send(operation, 4);
        EXPECT_EQ(outcome.refusal, CommandError::LootRefused);
        EXPECT_FALSE(outcome.loot);
    }
    // A slot number past the row is refused the same way.
    EXPECT_EQ(Send(Open, 9).refusal, CommandError::LootRefused);
}

}  // namespace
}  // namespace Tarvex::Server
