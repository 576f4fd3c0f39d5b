/*
 * Sells market boxes and coin packs for gems and hands out the boxes that special offers owe. The
 * two purchases look up the goods, charge through SpendHard and then deliver through OpenLoot or
 * EarnCurrency, so a failed lookup or a refusal costs nothing. Offer boxes take no gems here:
 * OfferBoxBook counts what each profile is owed for each offer, in memory and in a text file
 * rewritten on a change, and ClaimOfferBox takes one off before it opens the box.
 */
#include "devserver/observer/shop_commands.h"

#include <sstream>
#include <string>

#include <fmt/format.h>

#include "data/wire/profile_commands.h"
#include "devserver/observer/rewards.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CurrencyChangeSourceType;
using Database::CurrencyType;
using Database::PlayerProfileInstance;

namespace {

/// Takes `amount` gems, or notes the refusal.
bool SpendHard(PlayerProfileInstance& profile, uint32_t amount, CurrencyChangeSourceType source, uint32_t sourceId,
               CommandOutcome& outcome) {
    const uint32_t held = profile.currency.hard();
    if (held < amount) {
        outcome.refusal = Database::CommandError::NotEnoughHard;
        return false;
    }
    profile.currency.hard(held - amount);
    if (amount > 0) {
        outcome.currencyChanges.push_back(
            {profile.id(), -static_cast<int32_t>(amount), sourceId, CurrencyType::Hard, source});
    }
    return true;
}

}  // namespace

void BuyMarketBox(uint16_t index, PlayerProfileInstance& profile, const Database::DesignData& design,
                  Engine::Random& random, CommandOutcome& outcome) {
    Database::BinaryMarketLoot box;
    Database::BinaryLoot loot;
    // A gem price of 0 means not for sale, not free. The loot must also be found before any gems
    // are taken, and the order of the tests matters, as the first Get fills the `box` that the
    // others read.
    if (!design.shop.LootBox().Get(index, box) || box.hardPrice == 0 || !design.loots.Get(box.lootbox, loot)) {
        Log::Info("The market sells no box {}", index);
        return;
    }
    if (!SpendHard(profile, box.hardPrice, CurrencyChangeSourceType::ShopLootBox, index, outcome)) return;
    outcome.loot = OpenLoot(loot, profile, design, random,
                            {Database::LootSourceType::Shop, CurrencyChangeSourceType::ShopLootBox, index}, outcome);
}

void BuyCoinsPack(uint16_t index, PlayerProfileInstance& profile, const Database::DesignData& design,
                  CommandOutcome& outcome) {
    Database::BinaryBank pack;
    // Only packs of soft currency without a store price pass; one with a `price` above 0 is not
    // sold for gems.
    if (!design.shop.Bank().Get(index, pack) || pack.type != static_cast<uint8_t>(CurrencyType::Soft) ||
        pack.price > 0) {
        Log::Info("The bank sells no coins pack {} for gems", index);
        return;
    }
    if (!SpendHard(profile, pack.hardPrice, CurrencyChangeSourceType::ShopBank, index, outcome)) return;
    EarnCurrency(profile, CurrencyType::Soft, pack.count, CurrencyChangeSourceType::ShopBank, index, outcome);
}

std::optional<uint16_t> OfferBoxClaim(const Database::NetworkMessageRaw& command) {
    // Dispatch reads through the message it is given, so it works on a copy and the caller's
    // cursor stays where it was.
    Database::NetworkMessageRaw peek = command;
    std::optional<uint16_t> offer;
    Database::ProfileCommands::Dispatch(
        static_cast<uint8_t>(Database::ObserverPlayerMessage::UserCommand), peek,
        Database::Handlers{
            [&](const Database::ProfileCommand::BuyActionLootBox& claim) { offer = claim.index; },
            [](const auto&) {},
        });
    return offer;
}

OfferBoxBook::OfferBoxBook(std::filesystem::path file) : file_(std::move(file)) {
    // A file that cannot be read gives an empty book.
    std::istringstream lines(Engine::ReadFile(file_).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        uint32_t profile = 0, offer = 0, count = 0;
        // Read as 32 bits and range-checked before the casts below: the line "7 70000 1" is
        // skipped, where a bare cast would turn the offer into 4464.
        if (!(fields >> profile >> offer >> count) || offer > UINT16_MAX || count == 0 || count > UINT16_MAX) {
            if (!line.empty()) Log::Warning("{}: the line '{}' is no owed box", file_.string(), line);
            continue;
        }
        owed_[{profile, static_cast<uint16_t>(offer)}] = static_cast<uint16_t>(count);
    }
}

bool OfferBoxBook::Owe(uint32_t profile, uint16_t offer) {
    // A first purchase creates the entry at 0, so the increment covers new and known offers alike.
    // The count stops at 65535 instead of wrapping to 0.
    uint16_t& count = owed_[{profile, offer}];
    if (count < UINT16_MAX) ++count;
    return Write();
}

bool OfferBoxBook::Take(uint32_t profile, uint16_t offer) {
    const auto due = owed_.find({profile, offer});
    if (due == owed_.end()) return false;
    // An entry that reaches 0 is removed, so the book keeps only counts of 1 or more, as the
    // constructor also demands.
    if (--due->second == 0) owed_.erase(due);
    Write();
    return true;
}

uint16_t OfferBoxBook::Owed(uint32_t profile, uint16_t offer) const {
    const auto due = owed_.find({profile, offer});
    return due == owed_.end() ? 0 : due->second;
}

bool OfferBoxBook::Write() const {
    std::string text;
    // The fields stand in the order the constructor reads them: two boxes owed to profile 7 for
    // offer 3 become "7 3 2".
    for (const auto& [key, count] : owed_) text += fmt::format("{} {} {}\n", key.first, key.second, count);
    if (Engine::WriteFileAtomically(file_, text)) return true;
    Log::Error("{}: the owed boxes cannot be written", file_.string());
    return false;
}

void ClaimOfferBox(uint16_t offer, OfferBoxBook& owed, PlayerProfileInstance& profile,
                   const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    // Only looks, without taking, so a claim that fails the design lookups below keeps its owed
    // box.
    if (owed.Owed(profile.id(), offer) == 0) {
        Log::Info("No purchase of special offer {} owes a box", offer);
        return;
    }
    Database::BinaryAction action;
    Database::BinaryReward reward;
    Database::BinaryLoot loot;
    // Follows the offer to its reward and the reward to its loot; each Get fills the record that
    // the next one reads, so the order is fixed.
    if (!design.shop.Actions().Get(offer, action) || !design.rewards.Get(action.treasure, reward) ||
        !design.loots.Get(reward.lootbox, loot)) {
        return;
    }
    owed.Take(profile.id(), offer);
    outcome.loot = OpenLoot(loot, profile, design, random,
                            {Database::LootSourceType::Shop, CurrencyChangeSourceType::ShopAction, offer}, outcome);
}

}  // namespace Tarvex::Server
