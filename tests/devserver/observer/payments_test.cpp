/*
 * Drives paid purchases along the path a client's command takes. A receipt is zipped into a
 * profile command, CarriesReceipt recognises the command and ApplyPurchase applies it to the
 * profile and the receipt book. Profile and book live as long as one test, so a later purchase in
 * it sees the goods and transaction ids left by an earlier one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/wire/profile_commands.h"
#include "devserver/observer/payments.h"
#include "engine/core/files.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;

// Doubled braces are fmt's escape for literal ones. The values go in as they are, so a quote
// inside one would break the JSON.
std::string Receipt(std::string_view product, std::string_view transaction, std::string_view store = "TestStore") {
    return fmt::format(R"({{"Store":"{}","TransactionID":"{}","ProductID":"{}","Price":0.99,"Currency":"USD"}})", store,
                       transaction, product);
}

/// A command as the observer hands it on: its cursor after the type byte.
template <class Command>
NetworkMessageRaw Received(const Command& command) {
    NetworkMessageRaw message = Database::Compose(command);
    message.size = 1;
    return message;
}

/// The bank command for pack 4 with a packed receipt.
NetworkMessageRaw BankCommand(const std::string& receipt) {
    return Received(Database::ProfileCommand::BuyFromBank{.offer = 4, .receipt = NetworkMessageRaw::Zip(receipt)});
}

class PaymentsTest : public testing::Test {
protected:
    PaymentOutcome Buy(const std::string& receipt) {
        NetworkMessageRaw command = BankCommand(receipt);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // with a result does not allow.
        EXPECT_TRUE(CarriesReceipt(command, StandInDesign()));
        return ApplyPurchase(command, profile, StandInDesign(), book, Engine::VirtualClock().UtcNow());
    }
    Engine::TemporaryFolder folder;
    // Declared after `folder`, since members are built in this order and the book's path lies
    // inside that folder.
    ReceiptBook book{folder.path() / "receipts.txt"};
    // Left without SetDefault, so it starts with no gems and the tests can compare whole balances
    // instead of differences.
    Database::PlayerProfileInstance profile;
};

TEST_F(PaymentsTest, AReceiptIsAcceptedOnceAndMakesAPayerWithThePacksCurrency) {
    const PaymentOutcome first = Buy(Receipt("tarvex.gems.80_0.99", "TS.1"));
    EXPECT_TRUE(first.result.success);
    EXPECT_EQ(first.result.payment.transactionID.str(), "TS.1");
    EXPECT_TRUE(profile.payer());
    EXPECT_EQ(profile.currency.hard(), 80u);
    ASSERT_EQ(first.command.currencyChanges.size(), 1u);

    // The same transaction id again is refused. `book` is still open when the second book reads
    // the file, so the id must have been written at the purchase and not when the book closes.
    EXPECT_FALSE(Buy(Receipt("tarvex.gems.80_0.99", "TS.1")).result.success);
    ReceiptBook reopened{folder.path() / "receipts.txt"};
    EXPECT_TRUE(reopened.Seen("TS.1"));
    EXPECT_EQ(profile.currency.hard(), 80u);
}

TEST_F(PaymentsTest, AReceiptOfAnotherProductOrStoreOrNoReceiptIsRefused) {
    // Each receipt has its own fault: a product that is not pack 4's, a store that is not
    // accepted, and text that is no JSON. The transaction ids are new, so no refusal can come from
    // the book.
    for (const std::string& receipt : {Receipt("tarvex.gems.500_4.99", "TS.2"),
                                       Receipt("tarvex.gems.80_0.99", "TS.3", "Other"), std::string("not json")}) {
        const PaymentOutcome outcome = Buy(receipt);
        EXPECT_FALSE(outcome.result.success) << receipt;
        EXPECT_TRUE(outcome.command.understood);
    }
    EXPECT_FALSE(profile.payer());
    EXPECT_EQ(profile.currency.hard(), 0u);
}

TEST_F(PaymentsTest, APaidPassOrOfferGivesItsGoods) {
    NetworkMessageRaw pass = Received(
        Database::ProfileCommand::BuyBattlePass{.receipt = NetworkMessageRaw::Zip(Receipt("zi_ze_4.99", "TS.10"))});
    ASSERT_TRUE(CarriesReceipt(pass, StandInDesign()));
    EXPECT_TRUE(ApplyPurchase(pass, profile, StandInDesign(), book, Engine::VirtualClock().UtcNow()).result.success);
    EXPECT_TRUE(profile.battlePass.isPremiumBought());

    // Offer 1 pays reward 60: 2000 soft and 100 hard, and counts towards the offer's limit; its box waits for the
    // client's claim.
    Database::BinaryAction offer;
    ASSERT_TRUE(StandInDesign().shop.Actions().Get(1, offer));
    Database::BinaryReward reward;
    ASSERT_TRUE(StandInDesign().rewards.Get(offer.treasure, reward));
    // One empty box slot, so that a box granted at the purchase would have somewhere to go; index
    // 0 below shows that the slot stayed empty.
    profile.loots.boxes().Add({});
    NetworkMessageRaw bought = Received(Database::ProfileCommand::BuyAction{
        .offer = 1, .receipt = NetworkMessageRaw::Zip(Receipt(offer.store_keys.android, "TS.11"))});
    ASSERT_TRUE(CarriesReceipt(bought, StandInDesign()));
    const PaymentOutcome outcome =
        ApplyPurchase(bought, profile, StandInDesign(), book, Engine::VirtualClock().UtcNow());
    EXPECT_TRUE(outcome.result.success);
    // The balances equal the reward exactly because the profile began with nothing and the pass
    // bought above added no currency.
    EXPECT_EQ(profile.currency.soft(), reward.soft);
    EXPECT_EQ(profile.currency.hard(), reward.hard);
    EXPECT_EQ(profile.actions.GetCountBuy(1), 1);
    EXPECT_EQ(profile.loots.boxes()[0].index(), 0);
    EXPECT_EQ(outcome.command.offerBoxOwed, std::optional<uint16_t>(1));
    EXPECT_EQ(outcome.command.currencyChanges.size(), 2u);
}

}  // namespace
}  // namespace Tarvex::Server
