/*
 * Pays out what a watched advert earns, by its type: a shop box, soft currency, a shorter box
 * timer or a repeat of the free daily deal. ApplyAdvert reads the limits from the design and hands
 * over to one function per type, which changes the profile and, where something is paid, the
 * outcome. Three of the types are limited by second counters in the profile, which
 * RunAdvertCooldowns counts down and a new use sets again.
 */
#include "devserver/observer/adverts.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "devserver/observer/deal_commands.h"
#include "devserver/observer/rewards.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::AdvertisingType;
using Database::CurrencyChangeSourceType;
using Database::CurrencyType;
using Database::PlayerProfileInstance;

namespace {

constexpr int32_t kSecondsPerMinute = 60;

/// Starts a new period when the last one is over; false when the period's uses are spent.
bool TakeUse(int32_t& secondsLeft, uint8_t used, int32_t periodMinutes, uint8_t allowed,
             const std::function<void(uint8_t)>& setUsed) {
    // A period starts with the first use after the last one ran out, not at a fixed time. With 2
    // uses allowed and both spent, a call with time left is refused; once secondsLeft is 0, the
    // same call starts a new period and stores a count of 1.
    if (secondsLeft <= 0) {
        secondsLeft = periodMinutes * kSecondsPerMinute;
        // Resets only the local copy; the profile's own counter changes through setUsed, which is
        // a callback because that counter sits behind accessor functions.
        used = 0;
    }
    if (used >= allowed) return false;
    setUsed(static_cast<uint8_t>(used + 1));
    return true;
}

void AdvertBox(PlayerProfileInstance& profile, const Database::DesignData& design, Engine::Random& random,
               const Database::AdvertisingSettings& settings, CommandOutcome& outcome) {
    auto& advertising = profile.advertising;
    if (!advertising.CanAdBox()) {
        Log::Info("The advert box is still cooling down: the advert pays nothing");
        return;
    }
    // The design gives minutes and the profile counts seconds: a cool-down of 240 becomes 14400.
    advertising.AdShopBoxSecondsLeft = settings.advert_box.cool_down * kSecondsPerMinute;
    const std::optional<Database::BinaryMarketLoot> box = design.shop.LootBox().GetAdBox();
    Database::BinaryLoot loot;
    if (!box || !design.loots.Get(box->lootbox, loot)) {
        Log::Warning("The design holds no advert box to open");
        return;
    }
    outcome.loot = OpenLoot(loot, profile, design, random,
                            {Database::LootSourceType::Shop, CurrencyChangeSourceType::AdvertBox, box->index}, outcome);
}

void SoftExchange(PlayerProfileInstance& profile, int32_t count, const Database::AdvertisingSettings& settings,
                  CommandOutcome& outcome) {
    auto& advertising = profile.advertising;
    const auto& soft = settings.soft;
    if (!TakeUse(advertising.SoftExchangeSecondsLeft, advertising.soft_count(), soft.cool_down, soft.exchanges_count,
                 [&](uint8_t used) { advertising.soft_count(used); })) {
        Log::Info("No soft exchange is left in this period: the advert pays nothing");
        return;
    }
    // The clamp comes before the cast, so a negative count becomes 0 instead of wrapping to a huge
    // amount. With a maximum of 500, a count of 900 pays 500 and -5 pays 0.
    const uint32_t amount = static_cast<uint32_t>(std::clamp<int32_t>(count, 0, soft.soft_exchange_max));
    EarnCurrency(profile, CurrencyType::Soft, amount, CurrencyChangeSourceType::CurrencyExchange, 0, outcome);
}

void BoxTimerSkip(PlayerProfileInstance& profile, const Database::AdvertisingSettings& settings) {
    auto& advertising = profile.advertising;
    const auto& skip = settings.box_timer_skip;
    const uint8_t slot = profile.loots.index();
    // Slots are counted from 1, and 0 means that no box is unlocking. This is tested before
    // TakeUse, so an advert with no box to speed up does not cost a use.
    if (slot == 0 || slot > profile.loots.boxes().Count()) {
        Log::Info("No box is unlocking: the advert pays nothing");
        return;
    }
    if (!TakeUse(advertising.BoxTimeSkipSecondsLeft, advertising.loot_count(), skip.cool_down, skip.times,
                 [&](uint8_t used) { advertising.loot_count(used); })) {
        Log::Info("No box-timer skip is left in this period: the advert pays nothing");
        return;
    }
    Database::PlayerProfileLootBox& box = profile.loots.boxes()[slot - 1];
    const uint32_t skipped = uint32_t{skip.minutes} * kSecondsPerMinute;
    // The comparison keeps the subtraction from going below zero: a skip of 30 minutes is 1800
    // seconds, so a box with 1200 left goes to 0 and one with 4000 left goes to 2200.
    box.secondsToOpen = box.secondsToOpen > skipped ? box.secondsToOpen - skipped : 0;
    // The timer moves back by the whole skip, even when less time than that was left.
    box.timer(box.timer() - std::chrono::seconds(skipped));
}

void FreeDailyDeal(PlayerProfileInstance& profile, const Database::DesignData& design, Engine::Random& random,
                   CommandOutcome& outcome) {
    // The repeat is of the first deal, which the stand-in keeps as the free one.
    const auto& offers = profile.dailyDeals.offers;
    // The empty test must come first, since front() on an empty list is undefined. The first deal
    // must already have been taken, as the advert only repeats it.
    if (offers.empty() || !offers.front().buyed || !profile.advertising.CanFreeDailyOffer()) {
        Log::Info("The free daily deal has no repeat to take: the advert pays nothing");
        return;
    }
    profile.advertising.free_offer(true);
    GrantDeal(offers.front(), profile, design, random, outcome);
}

}  // namespace

// The result says whether the type is known, not whether anything was paid: a refused advert logs
// its reason and still returns true. `count` matters to the soft exchange alone.
bool ApplyAdvert(AdvertisingType type, int32_t count, PlayerProfileInstance& profile,
                 const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    const auto settings = design.components.First<Database::AdvertisingSettings>();
    switch (type) {
        case AdvertisingType::AdvertBoxInShop: AdvertBox(profile, design, random, settings, outcome); return true;
        case AdvertisingType::SoftExchange: SoftExchange(profile, count, settings, outcome); return true;
        case AdvertisingType::BoxTimerSkip: BoxTimerSkip(profile, settings); return true;
        case AdvertisingType::FreeDailyDeal: FreeDailyDeal(profile, design, random, outcome); return true;
    }
    // Reached when `type` holds a number outside the four cases.
    return false;
}

void RunAdvertCooldowns(Database::PlayerProfileAdvertising& advertising, int64_t seconds) {
    // The subtraction is done in 64 bits, so a very long absence cannot overflow: 30 seconds left
    // minus 100 gives -70, stored as 0. The use counts are not touched here; TakeUse starts them
    // afresh when it next finds its counter at 0.
    for (int32_t* left : {&advertising.AdShopBoxSecondsLeft, &advertising.SoftExchangeSecondsLeft,
                          &advertising.BoxTimeSkipSecondsLeft}) {
        *left = static_cast<int32_t>(std::max<int64_t>(0, *left - seconds));
    }
}

}  // namespace Tarvex::Server
