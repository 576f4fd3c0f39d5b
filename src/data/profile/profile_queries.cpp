/*
 * Answers questions about loot, adverts, quests, the battle pass and offers by combining a profile
 * record with the design settings. Some calls also write: GetNextBox moves the queue on, and the
 * advert checks restart an expired cool-down when they do not run for the client. Indexes missing
 * from the profile or the tables give false or zero instead of an error.
 */
#include <chrono>

#include "data/profile/profile_records.h"
#include "engine/core/math.h"

// The small queries of the profile records. Every time is UTC; the caller passes the current one.
namespace Tarvex::Database {
namespace {

constexpr auto kSecondsPerMinute = 60;
/// An offer closer than this to its end is no longer sold.
constexpr TimeSpan kLastHourOfSale = std::chrono::hours(1);

}  // namespace

uint16_t PlayerProfileConfig::GetNextBox(const LootSettings& loot) {
    const uint8_t length = loot.queue.Length();
    if (length == 0) {
        next_box(0);
        return 0;
    }
    // A stored position past the end, as after the queue got shorter, starts over. With three
    // boxes, position 2 returns the last one and stores 0, while a stored 5 returns the first and
    // stores 1.
    const uint8_t position = _next_box < length ? _next_box : 0;
    const uint16_t box = loot.queue.Item(position);
    next_box(position >= length - 1 ? 0 : static_cast<uint8_t>(position + 1));
    return box;
}

int32_t PlayerProfileAdvertising::GetSecondsLeft(AdvertisingType type) const {
    switch (type) {
        case AdvertisingType::AdvertBoxInShop: return AdShopBoxSecondsLeft;
        case AdvertisingType::SoftExchange: return SoftExchangeSecondsLeft;
        case AdvertisingType::BoxTimerSkip: return BoxTimeSkipSecondsLeft;
        default: return 0;
    }
}

void PlayerProfileAdvertising::TryUpdateTimer(const SoftExchangeSettings& settings, UtcTime now) {
    // Strictly later: at the exact end of the cool-down the old count still holds.
    if (!(now > _soft_exchange_timer)) return;
    soft_count(0);
    soft_timer(now + std::chrono::minutes(settings.cool_down), now);
}

void PlayerProfileAdvertising::TryUpdateTimer(const BoxSkipTimeSettings& settings, UtcTime now) {
    if (!(now > _box_skip_timer)) return;
    loot_count(0);
    loot_time(now + std::chrono::minutes(settings.cool_down), now);
}

// Away from the client, an expired cool-down zeroes the count before it is compared, so a player
// at the limit may exchange again. The client compares the count it has and changes nothing.
bool PlayerProfileAdvertising::CanSoftExchange(bool isClient, const SoftExchangeSettings& settings, UtcTime now) {
    if (!isClient) TryUpdateTimer(settings, now);
    return _soft_exchange_count < settings.exchanges_count;
}

bool PlayerProfileAdvertising::CanBoxSkip(bool isClient, const BoxSkipTimeSettings& settings, UtcTime now) {
    if (!isClient) TryUpdateTimer(settings, now);
    return _box_skip_count < settings.times;
}

void PlayerProfileAdvertising::SetOnClient(AdvertisingType advertType, const AdvertisingSettings& settings) {
    switch (advertType) {
        case AdvertisingType::AdvertBoxInShop:
            AdShopBoxSecondsLeft = settings.advert_box.cool_down * kSecondsPerMinute;
            break;
        case AdvertisingType::SoftExchange:
            SoftExchangeSecondsLeft = settings.soft.cool_down * kSecondsPerMinute;
            soft_count(static_cast<uint8_t>(_soft_exchange_count + 1));
            break;
        case AdvertisingType::BoxTimerSkip:
            // Multiplied in 64 bits and then clamped: 40,000,000 minutes would be 2,400,000,000
            // seconds, which a 32-bit countdown cannot hold, so it stays at INT32_MAX.
            BoxTimeSkipSecondsLeft = static_cast<int32_t>(std::clamp<int64_t>(
                int64_t{settings.box_timer_skip.cool_down} * kSecondsPerMinute, INT32_MIN, INT32_MAX));
            loot_count(static_cast<uint8_t>(_box_skip_count + 1));
            break;
        // This type has a flag in place of a countdown, and GetSecondsLeft gives 0 for it.
        case AdvertisingType::FreeDailyDeal: free_offer(true); break;
    }
}

bool PlayerProfileRating::HasReward(uint16_t arena, uint8_t reward) const {
    const uint16_t* mask = _rewards.Find(arena);
    // One bit per reward: a mask of 5 has rewards 0 and 2. The mask is widened to 32 bits so that
    // shifts up to 31 are defined; rewards 16 to 31 find zero bits.
    return mask && ((uint32_t{*mask} >> (reward % 32)) & 1);
}

bool PlayerDaylic::isFinished(const Daylics& daylics) const {
    BinaryDaylic record;
    // A quest that the table no longer has counts as unfinished.
    return daylics.Get(db_index, record) && completed >= record.need;
}

uint8_t PlayerProfileBattlePass::CurrentLevel(const BaseGameSettings& settings) const {
    const uint8_t perLevel = StarsOnLevel(settings);
    // Guards the division below. With 10 stars per level, 37 stars give level 3 and
    // StarsInCurrentLevel gives the other 7.
    if (perLevel == 0) return 0;
    return static_cast<uint8_t>(std::clamp<int32_t>(_stars / perLevel, 0, UINT8_MAX));
}

uint8_t PlayerProfileBattlePass::StarsInCurrentLevel(const BaseGameSettings& settings) const {
    // Worked out in 64 bits and clamped to a byte. Past level 255 the level stops growing, so the
    // rest does too: 3000 stars at 10 per level leave 450, returned as 255.
    const int64_t rest = int64_t{_stars} - int64_t{StarsOnLevel(settings)} * CurrentLevel(settings);
    return static_cast<uint8_t>(std::clamp<int64_t>(rest, 0, UINT8_MAX));
}

bool PlayerProfileBattlePass::GetBattlePass(uint16_t level, PlayerBattlePassItem& item) {
    // Cleared first, so a caller that ignores the result reads a blank item and not an old one. On
    // success it gets a copy, and changes to that do not reach the profile.
    item = PlayerBattlePassItem{};
    PlayerBattlePassItem* found = battlePasses().GetByIndex(level);
    if (!found) return false;
    item = *found;
    return true;
}

bool PlayerProfileBattlePass::HasFreeReward(uint16_t level) {
    PlayerBattlePassItem item;
    return GetBattlePass(level, item) && item.free();
}

bool PlayerProfileBattlePass::HasPremiumReward(uint16_t level) {
    PlayerBattlePassItem item;
    return GetBattlePass(level, item) && item.premium();
}

double PlayerProfileArenaBoosterTime::SecondsOnActive(UtcTime now) const {
    // Negative once the booster has ended.
    return std::chrono::duration<double>(_boosterEndTime - now).count();
}

float PlayerProfileArenaBoosterTime::TimerDivider(const LootSettings& loot, UtcTime now) const {
    return IsActive(now) ? BoosterMultiplier(loot) : 1.f;
}

uint32_t PlayerProfileArenaBoosterTime::GetSecondsToOpen(uint32_t seconds, const LootSettings& loot,
                                                         UtcTime now) const {
    // A multiplier of 2 turns 3600 seconds into 1800 while the booster is active; otherwise the
    // divider is 1.
    return Truncate<uint32_t>(static_cast<float>(seconds) / TimerDivider(loot, now));
}

uint16_t PlayerProfileActions::GetCountBuy(uint16_t id) const {
    const uint16_t* count = _actions.Find(id);
    return count ? *count : 0;
}

OrderedMap<uint16_t, BinaryAction> PlayerProfileActions::GetActualActionsList(const Actions& table, UtcTime now) const {
    OrderedMap<uint16_t, BinaryAction> onSale;
    for (const auto& [index, offer] : table.GetList()) {
        // A limit of 0 means no limit. With a limit of 2, the offer goes after the second
        // purchase.
        if (offer.buyLimit != 0 && GetCountBuy(index) >= offer.buyLimit) continue;
        // An offer ending at 12:00 is still listed at exactly 11:00 but not a second later.
        if (offer.time.end - now >= kLastHourOfSale) onSale.TryAdd(index, offer);
    }
    return onSale;
}

}  // namespace Tarvex::Database
