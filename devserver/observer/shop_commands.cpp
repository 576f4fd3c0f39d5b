#include "devserver/observer/shop_commands.h"

#include "data/wire/profile_commands.h"
#include "devserver/observer/rewards.h"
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
    if (!design.shop.Bank().Get(index, pack) || pack.type != static_cast<uint8_t>(CurrencyType::Soft) ||
        pack.price > 0) {
        Log::Info("The bank sells no coins pack {} for gems", index);
        return;
    }
    if (!SpendHard(profile, pack.hardPrice, CurrencyChangeSourceType::ShopBank, index, outcome)) return;
    EarnCurrency(profile, CurrencyType::Soft, pack.count, CurrencyChangeSourceType::ShopBank, index, outcome);
}

std::optional<uint16_t> OfferBoxClaim(const Database::NetworkMessageRaw& command) {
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

void ClaimOfferBox(uint16_t offer, OwedOfferBoxes& owed, PlayerProfileInstance& profile,
                   const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    const auto due = owed.find(offer);
    if (due == owed.end() || due->second == 0) {
        Log::Info("No purchase of special offer {} owes a box", offer);
        return;
    }
    Database::BinaryAction action;
    Database::BinaryReward reward;
    Database::BinaryLoot loot;
    if (!design.shop.Actions().Get(offer, action) || !design.rewards.Get(action.treasure, reward) ||
        !design.loots.Get(reward.lootbox, loot)) {
        return;
    }
    if (--due->second == 0) owed.erase(due);
    outcome.loot = OpenLoot(loot, profile, design, random,
                            {Database::LootSourceType::Shop, CurrencyChangeSourceType::ShopAction, offer}, outcome);
}

}  // namespace Tarvex::Server
