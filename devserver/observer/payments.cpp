/*
 * Turns a command that carries a store receipt into goods on the profile, at most once per
 * transaction. ReadPurchase finds what the command buys and the store key it must match, Unpack
 * yields the receipt's JSON text, and ApplyPurchase compares the two. The transaction is then
 * written to the ReceiptBook before Deliver changes the profile, so goods are not handed out for a
 * transaction that is not on disk. Each early return in ApplyPurchase leaves the profile as it
 * was.
 */
#include "devserver/observer/payments.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/wire/profile_commands.h"
#include "devserver/observer/rewards.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::NetworkMessageRaw;
using Database::UserCommandType;

namespace {

namespace Wire = Database::ProfileCommand;
using Database::ShopOperation;

/// A receipt is far below this when unpacked.
constexpr size_t kReceiptLimit = 64 * 1024;
constexpr std::string_view kStoreName = "TestStore";

struct Purchase {
    UserCommandType group{};
    ShopOperation operation{};  ///< of the shop group
    uint16_t index = 0;
    /// The store key the command's offer is sold under.
    std::string productId;
    /// As on the wire.
    std::string receipt;
};

/// The purchase that a command makes with a store receipt; none for any other command, or one that ends early.
std::optional<Purchase> ReadPurchase(NetworkMessageRaw& in, const Database::DesignData& design) {
    // Stays empty unless a handler below fills it, so an unknown offer, an offer without an
    // Android store key and an unrelated command all come back as no purchase.
    std::optional<Purchase> purchase;
    const auto shop = [](ShopOperation operation, uint16_t index, std::string key, const std::string& receipt) {
        return Purchase{UserCommandType::ShopUpdate, operation, index, std::move(key), receipt};
    };
    Database::ProfileCommands::Dispatch(
        static_cast<uint8_t>(Database::ObserverPlayerMessage::UserCommand), in,
        Database::Handlers{
            [&](const Wire::BuyBattlePass& command) {
                purchase = shop(ShopOperation::BattlePass, 0, "zi_ze_4.99", command.receipt);
            },
            [&](const Wire::BuyFromBank& command) {
                Database::BinaryBank bank;
                if (design.shop.Bank().Get(command.offer, bank) && !bank.storeKeys.android.empty()) {
                    purchase = shop(ShopOperation::Bank, command.offer, bank.storeKeys.android, command.receipt);
                }
            },
            [&](const Wire::BuyAction& command) {
                Database::BinaryAction offer;
                if (design.shop.Actions().Get(command.offer, offer) && !offer.store_keys.android.empty()) {
                    purchase = shop(ShopOperation::Action, command.offer, offer.store_keys.android, command.receipt);
                }
            },
            // A hero bought with game currency comes without a receipt.
            [&](const Wire::CreateHero& command) {
                const Database::BinaryHero* hero = design.heroes.Find(command.hero);
                // Both conditions matter: the hero must have a real-money price and the command
                // must carry a receipt, otherwise it is left to be treated as an ordinary command.
                if (hero && hero->price.isReal() && !command.receipt.empty()) {
                    purchase = Purchase{
                        UserCommandType::HeroUpdate, {}, command.hero, hero->price.store_keys.android, command.receipt};
                }
            },
            [](const auto&) {},
        });
    return purchase;
}

/// The receipt's text: shop receipts travel packed (Base64 of a length and a gzip stream), a hero's as it is.
std::optional<std::string> Unpack(const std::string& wire, bool packed) {
    if (!packed) return wire;
    const auto framed = Engine::Base64Decode(wire);
    // The unpacked length takes the first four bytes, so anything shorter cannot be a packed
    // receipt.
    if (!framed || framed->size() < sizeof(uint32_t)) return std::nullopt;
    uint32_t count = 0;
    std::memcpy(&count, framed->data(), sizeof count);
    const auto text = Engine::GzipDecompress(std::span(*framed).subspan(sizeof count), kReceiptLimit);
    // The text must be exactly as long as its prefix says: a prefix of 100 before 99 bytes of text
    // is refused.
    if (!text || text->size() != count) return std::nullopt;
    return std::string(text->begin(), text->end());
}

/// Gives what a paid purchase buys: the premium pass, a bank pack's currency, a special offer's reward (counted
/// towards its limit) or the hero.
void Deliver(const Purchase& purchase, Database::PlayerProfileInstance& profile, const Database::DesignData& design,
             CommandOutcome& outcome) {
    if (purchase.group == UserCommandType::HeroUpdate) {
        // Buying a hero the profile already has leaves that hero as it is, progress included.
        if (!profile.heroes.ContainsKey(purchase.index)) {
            profile.heroes.Add(purchase.index, Database::PlayerProfileInstance::AddHero());
        }
        return;
    }
    switch (purchase.operation) {
        case ShopOperation::BattlePass: profile.battlePass.isPremiumBought(true); return;
        case ShopOperation::Bank: {
            Database::BinaryBank bank;
            if (!design.shop.Bank().Get(purchase.index, bank)) return;
            // Any bank type other than Soft is paid out as Hard.
            const bool soft = bank.type == static_cast<uint8_t>(Database::CurrencyType::Soft);
            EarnCurrency(profile, soft ? Database::CurrencyType::Soft : Database::CurrencyType::Hard, bank.count,
                         Database::CurrencyChangeSourceType::ShopBank, purchase.index, outcome);
            return;
        }
        case ShopOperation::Action: {
            Database::BinaryAction offer;
            if (!design.shop.Actions().Get(purchase.index, offer)) return;
            auto& bought = profile.actions.actions();
            // The count is read before it is stored one higher, so a second purchase of the same
            // offer turns 1 into 2.
            const uint16_t times = profile.actions.GetCountBuy(purchase.index);
            bought.Set(purchase.index, static_cast<uint16_t>(times + 1));
            // The currencies come now; the box waits for the client's claim, once it has shown them.
            Database::BinaryReward reward;
            if (design.rewards.Get(offer.treasure, reward)) {
                EarnCurrency(profile, Database::CurrencyType::Soft, reward.soft,
                             Database::CurrencyChangeSourceType::ShopAction, purchase.index, outcome);
                EarnCurrency(profile, Database::CurrencyType::Hard, reward.hard,
                             Database::CurrencyChangeSourceType::ShopAction, purchase.index, outcome);
                // Just the offer's index is noted here; the box is not opened in this step.
                if (reward.lootbox != 0) outcome.offerBoxOwed = purchase.index;
            }
            return;
        }
        default: return;
    }
}

}  // namespace

// Loads one transaction per line. A file that cannot be read gives an empty book, and blank lines
// are skipped.
ReceiptBook::ReceiptBook(std::filesystem::path file) : file_(std::move(file)) {
    std::istringstream lines(Engine::ReadFile(file_).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) accepted_.insert(line);
    }
}

// Records a transaction in memory and rewrites the whole file with it. If the write fails the
// entry is taken out again, so memory matches the disk and the same receipt can be tried later.
bool ReceiptBook::Accept(const std::string& transaction) {
    accepted_.insert(transaction);
    std::string text;
    for (const auto& each : accepted_) text += each + '\n';
    if (Engine::WriteFileAtomically(file_, text)) return true;
    accepted_.erase(transaction);
    return false;
}

bool CarriesReceipt(const NetworkMessageRaw& command, const Database::DesignData& design) {
    // Reading works on a copy, so the caller's command is still unread when ApplyPurchase gets it.
    NetworkMessageRaw peek = command;
    return ReadPurchase(peek, design).has_value();
}

PaymentOutcome ApplyPurchase(NetworkMessageRaw& in, Database::PlayerProfileInstance& profile,
                             Database::DesignData& design, ReceiptBook& book, Engine::UtcTime now) {
    PaymentOutcome outcome;
    outcome.command.understood = true;
    outcome.result.player_index = profile.id();
    // The store key comes from the design, not from the receipt, so a receipt for one product
    // cannot pay for another.
    const auto purchase = ReadPurchase(in, design);
    if (!purchase) {
        Log::Warning("A purchase command ends early; its receipt is refused");
        return outcome;
    }
    const std::string& wire = purchase->receipt;
    outcome.result.receiptHash = static_cast<int32_t>(std::hash<std::string>{}(wire));
    const auto text = Unpack(wire, purchase->group == UserCommandType::ShopUpdate);
    // Parsing with exceptions turned off gives a discarded value for malformed text. That value is
    // not an object, and neither is the null used when unpacking failed, so both end in the
    // refusal below.
    const auto receipt = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!receipt.is_object() || receipt.value("Store", "") != kStoreName ||
        receipt.value("ProductID", "") != purchase->productId || !receipt.contains("TransactionID") ||
        !receipt["TransactionID"].is_string()) {
        Log::Warning("A receipt for {} is not one of the test store's; it is refused", purchase->productId);
        return outcome;
    }
    const std::string transaction = receipt["TransactionID"].get<std::string>();
    // The payment details are filled in before the duplicate check, so a repeated receipt's result
    // still describes the payment.
    Database::PlayerPayment& payment = outcome.result.payment;
    payment.transactionID.Assign(transaction);
    payment.productID.Assign(purchase->productId);
    payment.title.Assign(purchase->productId);
    payment.ISOCurrencyCode.Assign(receipt.value("Currency", "USD"));
    payment.price = receipt.value("Price", 0.f);
    payment.quantity = 1;
    payment.purchaseTime = now;
    // Accept runs only for a transaction not seen yet. A failed write of the book also ends here,
    // with nothing delivered.
    if (book.Seen(transaction) || !book.Accept(transaction)) {
        Log::Warning("The receipt {} was accepted before; it is refused", transaction);
        return outcome;
    }
    outcome.result.success = true;
    profile.payer(true);
    Deliver(*purchase, profile, design, outcome.command);
    return outcome;
}

}  // namespace Tarvex::Server
