#include <gtest/gtest.h>

#include <chrono>

#include "devserver/observer/pass_commands.h"
#include "engine/core/clock.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::CommandError;
using Database::NetworkMessageRaw;

/// The stand-in's season: begun three days ago, 10 stars a level; level 0 pays 100 coins free and 300 with the
/// premium pass, level 1 an oak box free, level 2 15 gems with the premium pass.
class PassCommandsTest : public testing::Test {
protected:
    PassCommandsTest() { profile.SetDefault(StandInDesign(), now); }

    /// Command 62 {6, 0, free, level} after the type byte, applied at `now`.
    CommandOutcome Claim(bool free, uint16_t level) {
        NetworkMessageRaw command;
        command.Write(uint8_t{6});
        command.Write(uint8_t{0});
        command.Write(static_cast<uint8_t>(free ? 1 : 0));
        command.Write(level);
        command.size = 0;
        CommandOutcome outcome = ApplyUserCommand(command, profile, StandInDesign(), "test", random, now);
        EXPECT_TRUE(outcome.understood);
        return outcome;
    }

    Engine::UtcTime now = Engine::VirtualClock().UtcNow();
    Database::PlayerProfileInstance profile;
    Engine::Random random{11};
};

TEST_F(PassCommandsTest, AReachedLevelPaysOnceAndABoxOpensAtOnce) {
    profile.battlePass.stars(25);
    const uint32_t soft = profile.currency.soft();
    EXPECT_FALSE(Claim(true, 0).refusal);
    EXPECT_EQ(profile.currency.soft(), soft + 100);
    EXPECT_TRUE(profile.battlePass.HasFreeReward(0));
    EXPECT_EQ(Claim(true, 0).refusal, CommandError::LootRefused);
    EXPECT_EQ(profile.currency.soft(), soft + 100);

    const CommandOutcome box = Claim(true, 1);
    ASSERT_TRUE(box.loot);
    EXPECT_EQ(box.loot->lootSourceType, Database::LootSourceType::BattlePass);
}

TEST_F(PassCommandsTest, ALevelNotReachedNotDueOrPremiumWithoutThePassIsRefused) {
    profile.battlePass.stars(45);
    EXPECT_EQ(Claim(true, 5).refusal, CommandError::LootRefused);   // not reached
    EXPECT_EQ(Claim(true, 4).refusal, CommandError::LootRefused);   // its day is tomorrow
    EXPECT_EQ(Claim(false, 2).refusal, CommandError::LootRefused);  // no premium pass
    EXPECT_EQ(Claim(true, 300).refusal, CommandError::LootRefused);
    profile.battlePass.isPremiumBought(true);
    const uint32_t hard = profile.currency.hard();
    EXPECT_FALSE(Claim(false, 2).refusal);
    EXPECT_EQ(profile.currency.hard(), hard + 15);
    EXPECT_TRUE(profile.battlePass.HasPremiumReward(2));
    EXPECT_FALSE(profile.battlePass.HasFreeReward(2));
}

}  // namespace
}  // namespace Tarvex::Server
