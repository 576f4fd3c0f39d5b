/*
 * Sends shop commands through ApplyUserCommand and checks what they take from and add to a default
 * profile. Boxes and packs are paid from the profile's gems, while the box of a paid offer goes
 * through OfferBoxBook: Owe records it, ClaimOfferBox hands it out and strikes it off. The book
 * lives in a file, so the last test reopens it to check what was really written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/wire/profile_commands.h"
#include "devserver/observer/shop_commands.h"
#include "engine/core/files.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;

constexpr uint16_t kMarketOak = 2;   // 60 gems, arena 1
constexpr uint16_t kAdvertBox = 1;   // priced 0
constexpr uint16_t kCoinsPack = 1;   // 200 coins for 20 gems
constexpr uint16_t kGemsPack = 4;    // sold for money
constexpr uint16_t kCrownHoard = 3;  // coins, gems and a box

class ShopCommandsTest : public testing::Test {
protected:
    // The default profile may already hold currency, so the tests set the gems themselves and
    // compare coins with the balance read beforehand.
    ShopCommandsTest() { profile.SetDefault(StandInDesign(), Engine::VirtualClock().UtcNow()); }

    template <class Command>
    CommandOutcome Apply(const Command& command) {
        NetworkMessageRaw message = Database::Compose(command);
        message.size = 1;  // as the observer hands it on, after the type byte
        return ApplyUserCommand(message, profile, StandInDesign(), "test", random, {});
    }

    Database::PlayerProfileInstance profile;
    Engine::Random random{7};
};

TEST_F(ShopCommandsTest, AMarketBoxOpensForItsGemsAndNeitherTheAdvertBoxNorAShortPurseBuysOne) {
    // Exactly the price of the box: the first purchase leaves 0 gems, so the same command sent
    // again must fail for want of gems.
    profile.currency.hard(60);
    const CommandOutcome bought = Apply(Database::ProfileCommand::BuyLootBox{.index = kMarketOak});
    EXPECT_TRUE(bought.understood);
    ASSERT_TRUE(bought.loot.has_value()) << "the loot result goes before the profile";
    EXPECT_EQ(profile.currency.hard(), 0u);

    const CommandOutcome broke = Apply(Database::ProfileCommand::BuyLootBox{.index = kMarketOak});
    EXPECT_FALSE(broke.loot.has_value());
    EXPECT_EQ(broke.refusal, Database::CommandError::NotEnoughHard);

    // With 1000 gems in the purse, the refusal of the box priced 0 cannot come from a lack of
    // gems.
    profile.currency.hard(1000);
    EXPECT_FALSE(Apply(Database::ProfileCommand::BuyLootBox{.index = kAdvertBox}).loot.has_value());
    EXPECT_EQ(profile.currency.hard(), 1000u);
}

TEST_F(ShopCommandsTest, ACoinsPackIsSoldForGemsAndAGemsPackNeverWithoutAReceipt) {
    // Enough for one pack but not two: 25 - 20 leaves 5, and the second purchase must leave those
    // 5 alone.
    profile.currency.hard(25);
    const uint32_t soft = profile.currency.soft();
    const CommandOutcome bought = Apply(Database::ProfileCommand::BuyFromBank{.offer = kCoinsPack});
    EXPECT_EQ(profile.currency.hard(), 5u);
    EXPECT_EQ(profile.currency.soft(), soft + 200);
    EXPECT_EQ(bought.currencyChanges.size(), 2u);

    Apply(Database::ProfileCommand::BuyFromBank{.offer = kCoinsPack});
    EXPECT_EQ(profile.currency.hard(), 5u) << "refused: 5 gems do not pay 20";
    Apply(Database::ProfileCommand::BuyFromBank{.offer = kGemsPack});
    EXPECT_EQ(profile.currency.hard(), 5u);
}

TEST_F(ShopCommandsTest, AnOffersBoxOpensOncePerPurchaseAndOnlyForOneOwed) {
    NetworkMessageRaw claim = Database::Compose(Database::ProfileCommand::BuyActionLootBox{.index = kCrownHoard});
    claim.size = 1;
    ASSERT_EQ(OfferBoxClaim(claim), std::optional<uint16_t>(kCrownHoard));

    Engine::TemporaryFolder folder;
    const auto file = folder.path() / "owed.txt";
    // The book keeps its debts by profile id and offer, so the profile needs an id of its own; 8
    // below stands for somebody else.
    profile.id(7);
    CommandOutcome none;
    {
        // The inner scope closes this book before the next one reads the same file, as a server
        // restart would.
        OfferBoxBook owed{file};
        ClaimOfferBox(kCrownHoard, owed, profile, StandInDesign(), random, none);
        EXPECT_FALSE(none.loot.has_value()) << "nothing was bought";
        ASSERT_TRUE(owed.Owe(profile.id(), kCrownHoard));
        EXPECT_EQ(owed.Owed(8, kCrownHoard), 0) << "another profile is owed nothing";
    }
    // The box paid for outlives the server that took the payment.
    OfferBoxBook reopened{file};
    CommandOutcome first;
    ClaimOfferBox(kCrownHoard, reopened, profile, StandInDesign(), random, first);
    EXPECT_TRUE(first.loot.has_value());
    CommandOutcome again;
    ClaimOfferBox(kCrownHoard, reopened, profile, StandInDesign(), random, again);
    EXPECT_FALSE(again.loot.has_value()) << "once per purchase";
    // A third book reads the file while `reopened` is still open, so the claim must have been
    // written when it was made.
    EXPECT_EQ(OfferBoxBook{file}.Owed(profile.id(), kCrownHoard), 0) << "the claim is written too";
}

}  // namespace
}  // namespace Tarvex::Server
