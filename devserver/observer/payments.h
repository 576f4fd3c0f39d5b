#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/network_message_raw.h"
#include "data/wire/observer_records.h"
#include "devserver/observer/profile_commands.h"

namespace Tarvex::Server {

/// The receipts the stand-in has accepted, by transaction, kept in a file so that each is accepted once ever.
class ReceiptBook {
public:
    explicit ReceiptBook(std::filesystem::path file);
    bool Seen(const std::string& transaction) const { return accepted_.contains(transaction); }
    /// Records the transaction; false when the book cannot be written (the receipt is then refused).
    bool Accept(const std::string& transaction);

private:
    std::filesystem::path file_;
    std::set<std::string> accepted_;
};

/// What a purchase with a store receipt came to: the payment result (75) and the changes for the answer.
struct PaymentOutcome {
    Database::ObserverPlayerPaymentResult result;
    CommandOutcome command;
};

/// Whether `command` (its cursor after the type byte) is a purchase that carries a store receipt: the battle pass,
/// a bank pack or a special offer of the shop group, or a hero with a store price.
bool CarriesReceipt(const Database::NetworkMessageRaw& command, const Database::DesignData& design);

/// Checks the receipt of such a purchase, accepts it once, marks the player as a payer and gives what it buys: the
/// premium pass, a bank pack's currency, a special offer's reward or the hero. A receipt that is damaged, of another
/// store or product, or seen before is refused: the result says so and nothing changes.
PaymentOutcome ApplyPurchase(Database::NetworkMessageRaw& command, Database::PlayerProfileInstance& profile,
                             Database::DesignData& design, ReceiptBook& book, Engine::UtcTime now);

}  // namespace Tarvex::Server
