/*
 * Sells for the currency held in the profile: daily deals, missing coins and the reward for an app
 * update. Purchases take the price through `Spend` before anything is given, and a refusal leaves
 * the goods and the balance untouched. Price and goods are both noted in the same `outcome`.
 * `GrantDeal` is kept apart from the purchase, so a deal's goods can also be given without
 * payment.
 */
#include "devserver/observer/deal_commands.h"

#include "devserver/observer/rewards.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CommandError;
using Database::CurrencyChangeSourceType;
using Database::CurrencyType;
using Database::DailyDealsTreasureType;
using Database::PlayerProfileInstance;

namespace {

// The soft currency that one hard buys; `BuyMissingCoins` rounds up to whole units of it.
constexpr uint32_t kSoftForOneHard = 16;

/// Takes `amount`, or refuses with the currency's error; 0 always succeeds.
bool Spend(PlayerProfileInstance& profile, CurrencyType type, uint32_t amount, CurrencyChangeSourceType source,
           uint32_t sourceId, CommandOutcome& outcome) {
    const bool soft = type == CurrencyType::Soft;
    const uint32_t held = soft ? profile.currency.soft() : profile.currency.hard();
    // Tested before any change, because the balances are unsigned and would wrap below 0.
    if (held < amount) {
        outcome.refusal = soft ? CommandError::NotEnoughSoft : CommandError::NotEnoughHard;
        return false;
    }
    // A price of 0 leaves no entry among the currency changes.
    if (amount == 0) return true;
    if (soft) {
        profile.currency.soft(held - amount);
    } else {
        profile.currency.hard(held - amount);
    }
    outcome.currencyChanges.push_back({profile.id(), -static_cast<int32_t>(amount), sourceId, type, source});
    return true;
}

}  // namespace

void RunDealsClock(PlayerProfileInstance& profile, const Database::DesignData& design, Engine::UtcTime now) {
    auto& deals = profile.dailyDeals;
    // The moment of `nextGeneration` itself already counts as due. A profile without offers is
    // left alone, and its times don't move.
    if (deals.offers.empty() || now < deals.nextGeneration) return;
    const auto settings = design.components.First<Database::DailyDealsSettings>();
    deals.generated = now;
    // Counted from `now`, not from the time that was due: with a period of 24 hours, a refresh due
    // at hour 24 but run at hour 30 sets the next one to hour 54. Several missed periods thus give
    // one refresh.
    deals.nextGeneration = now + std::chrono::seconds(settings.generation_time);
    for (auto& deal : deals.offers) deal.buyed = false;
    profile.advertising.free_offer(false);
}

// Neither checks nor sets `buyed` and takes no price; that is up to the caller.
void GrantDeal(const Database::PlayerDailyDealsItem& deal, PlayerProfileInstance& profile,
               const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    const auto& treasure = deal.treasure;
    constexpr auto kSource = CurrencyChangeSourceType::DailyDeals;
    switch (deal.type) {
        case DailyDealsTreasureType::Soft:
            EarnCurrency(profile, CurrencyType::Soft, treasure.count, kSource, treasure.tid, outcome);
            return;
        case DailyDealsTreasureType::Hard:
            EarnCurrency(profile, CurrencyType::Hard, treasure.count, kSource, treasure.tid, outcome);
            return;
        case DailyDealsTreasureType::LootBoX: {
            Database::BinaryLoot loot;
            // A box that the design doesn't hold gives nothing and leaves the loot result unset.
            if (design.loots.Get(treasure.tid, loot)) {
                outcome.loot = OpenLoot(loot, profile, design, random,
                                        {Database::LootSourceType::Shop, kSource, treasure.tid}, outcome);
            }
            return;
        }
        case DailyDealsTreasureType::Cards: {
            Database::BinaryReward cards;
            // Wrapped as a reward with a single fixed card, so that copies are added by the same
            // path as for other rewards.
            cards.cards.push_back({.card = treasure.tid, .count = static_cast<uint16_t>(treasure.count)});
            GrantReward(cards, profile, design, kSource, treasure.tid, outcome);
            return;
        }
    }
}

void BuyDailyDeal(uint16_t position, PlayerProfileInstance& profile, const Database::DesignData& design,
                  Engine::Random& random, CommandOutcome& outcome) {
    auto& offers = profile.dailyDeals.offers;
    if (position >= offers.size()) {
        Log::Info("No daily deal stands at that position: nothing is bought");
        return;
    }
    Database::PlayerDailyDealsItem& deal = offers[position];
    if (deal.buyed) {
        Log::Info("That daily deal is bought already");
        return;
    }
    constexpr auto kSource = CurrencyChangeSourceType::DailyDeals;
    const uint32_t held = profile.currency.soft();
    // A deal may cost both currencies. Soft is checked before hard is taken, or a deal for 5 hard
    // and 100 soft would cost a player with 50 soft the 5 hard and then be refused.
    if (held < deal.soft) {
        outcome.refusal = CommandError::NotEnoughSoft;
        return;
    }
    if (!Spend(profile, CurrencyType::Hard, deal.hard, kSource, deal.treasure.tid, outcome)) return;
    // Can't fail after the check above, so its result isn't read.
    Spend(profile, CurrencyType::Soft, deal.soft, kSource, deal.treasure.tid, outcome);
    // `deal` refers into the profile's list, so this marks the stored offer and a second purchase
    // stops at the check above.
    deal.buyed = true;
    GrantDeal(deal, profile, design, random, outcome);
}

void BuyMissingCoins(int32_t amount, PlayerProfileInstance& profile, CommandOutcome& outcome) {
    if (amount <= 0) {
        Log::Info("A coin exchange for no coins is ignored");
        return;
    }
    const uint32_t soft = static_cast<uint32_t>(amount);
    // Adding 15 before the division rounds up: 16 soft cost 1 hard, 17 cost 2 and 33 cost 3. The
    // amount is known to be positive here, so the cast to unsigned keeps its value.
    const uint32_t hard = std::max<uint32_t>(1, (soft + kSoftForOneHard - 1) / kSoftForOneHard);
    constexpr auto kSource = CurrencyChangeSourceType::CurrencyExchange;
    if (!Spend(profile, CurrencyType::Hard, hard, kSource, 0, outcome)) return;
    EarnCurrency(profile, CurrencyType::Soft, soft, kSource, 0, outcome);
}

void UpdateAppVersion(PlayerProfileInstance& profile, const Database::DesignData& design,
                      const std::string& applicationVersion, CommandOutcome& outcome) {
    if (profile.customRewards.ClientAppVersion() == applicationVersion) {
        Log::Info("The update to this version is rewarded already");
        return;
    }
    // Storing the version is what makes a repeated command for it end at the check above.
    profile.customRewards.ClientAppVersion(applicationVersion);
    const auto reward = design.components.First<Database::BaseGameSettings>().appVersionUpdateReward;
    EarnCurrency(profile, CurrencyType::Hard, reward, CurrencyChangeSourceType::Default, 0, outcome);
}

}  // namespace Tarvex::Server
