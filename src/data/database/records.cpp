/*
 * Reads, searches and fills the inline 16-bit list that many records embed, then pins the binary
 * layout of the records at compile time. The list methods go through Length() and Item(), so a
 * length byte above the capacity never leads them past the last slot. Everything after them is
 * static assertions, which generate no code: a count of the registered types, a check of the
 * traits that byte copying relies on, and the sizes and offsets. Reordering, resizing or inserting
 * a field therefore stops the build instead of silently shifting the data read from a file.
 */
#include "data/database/records.h"

#include <algorithm>
#include <cstddef>

#include "data/database/binary_stream.h"

namespace Tarvex::Database {

// Copies the used slots into a new vector, which stays valid when the record changes. An empty
// list gives an empty vector. The 8-bit counter cannot wrap, because Length() is at most 250.
std::vector<uint16_t> BinaryList::Items() const {
    std::vector<uint16_t> items;
    for (uint8_t i = 0; i < Length(); ++i) items.push_back(Item(i));
    return items;
}

// Linear search over the used slots only. Slots past the length may still hold bytes from the
// file, and a match there does not count.
bool BinaryList::Contains(uint16_t value) const {
    for (uint8_t i = 0; i < Length(); ++i) {
        if (Item(i) == value) return true;
    }
    return false;
}

void BinaryList::Assign(std::span<const uint16_t> values) {
    // The check comes before the list is touched, so a rejected call leaves the old contents in
    // place.
    if (values.size() > elements) throw DatabaseError("a list of a record holds at most 250 values");
    *this = {};
    // The list has just been zeroed, so slots past the new length read as 0 and no bytes of a
    // longer former list survive in the image. The cast loses nothing, since the size is at most
    // 250 here.
    length = static_cast<uint8_t>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Low byte first, the order in which Item() joins the two. The value 300 is stored as 44
        // and 1, and reads back as 44 + 1 * 256. Writing bytes also avoids an unaligned 16-bit
        // store.
        array[2 * i] = static_cast<uint8_t>(values[i] & 0xFF);
        array[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
    }
}

// The layouts are the file: each size and offset below is fixed by the format.
#define TARVEX_COUNT_RECORD(Type) +1
// Each registered type expands to +1, so the condition is a plain sum. Adding or removing a type
// in the list fails here until the number is changed too.
static_assert(0 TARVEX_DATABASE_RECORD_TYPES(TARVEX_COUNT_RECORD) == 54);
#undef TARVEX_COUNT_RECORD
// Requires a registered name, trivial copyability, without which copying raw bytes into a record
// would be undefined, and standard layout, which offsetof needs.
#define TARVEX_CHECK_RECORD(Type) static_assert(DatabaseRecord<Type>);
TARVEX_DATABASE_RECORD_TYPES(TARVEX_CHECK_RECORD)
#undef TARVEX_CHECK_RECORD

#define AT(Type, field, offset) static_assert(offsetof(Type, field) == (offset), #Type "." #field)

static_assert(sizeof(RawBool) == 1);
// One length byte plus 250 slots of two bytes. Keeping the slots as bytes holds the alignment at
// 1, so a list can start at an odd offset inside another record without padding. A uint16_t array
// would move the slots to offset 2 and shift what follows.
static_assert(sizeof(BinaryList) == 501 && alignof(BinaryList) == 1);
AT(BinaryList, array, 1);
static_assert(sizeof(BinaryLevelField) == 12);
AT(BinaryLevelField, type, 4);
AT(BinaryLevelField, percent, 8);
static_assert(sizeof(MinionOffenceField) == 16);
AT(MinionOffenceField, math, 12);
static_assert(sizeof(EffectMinionFilter) == 2 && alignof(EffectMinionFilter) == 1);
// The 2-byte easing is followed by two bytes of padding, and the flag at 16 by three more, which
// rounds 17 bytes up to 20. Records that embed this one depend on that full size.
static_assert(sizeof(UpgradeSettings) == 20);
AT(UpgradeSettings, intensity, 4);
AT(UpgradeSettings, easingIntensity, 8);
AT(UpgradeSettings, volume, 12);
AT(UpgradeSettings, fives, 16);
static_assert(sizeof(CardTypeSettings) == 24);
AT(CardTypeSettings, count, 4);
static_assert(sizeof(PriceRangeSettings) == 40);
AT(PriceRangeSettings, max, 20);
static_assert(sizeof(EffectEvent) == 12);
AT(EffectEvent, type, 4);
AT(EffectEvent, filter, 8);
static_assert(sizeof(EffectBridgeData) == 12);
AT(EffectBridgeData, z, 4);
AT(EffectBridgeData, effect, 8);
static_assert(sizeof(WinLoseRateSetting) == 12);
AT(WinLoseRateSetting, diff, 4);
AT(WinLoseRateSetting, avarageDiffCards, 6);
AT(WinLoseRateSetting, diffHeroLvl, 8);
// The one-byte lastmin leaves a padding byte at 7, so restore_at_end starts at 8. The alignment is
// only 2, which lets two of these sit back to back at 12 and 22 in BaseBattleSettings.
static_assert(sizeof(BaseManaSettings) == 10);
AT(BaseManaSettings, max, 2);
AT(BaseManaSettings, start, 4);
AT(BaseManaSettings, lastmin, 6);
AT(BaseManaSettings, restore_at_end, 8);
static_assert(sizeof(PlayerBaseSettings) == 12);
AT(PlayerBaseSettings, x, 4);
AT(PlayerBaseSettings, z, 8);
static_assert(sizeof(CardsRarityPrise) == 4);
AT(CardsRarityPrise, hard, 2);

// The soft part takes 6 bytes from offset 4 and ends at 10. The timer part contains a 32-bit
// field, so it starts at the next multiple of four, 12.
static_assert(sizeof(AdvertisingSettings) == 20);
AT(AdvertisingSettings, advert_box.box, 2);
AT(AdvertisingSettings, soft.cool_down, 4);
AT(AdvertisingSettings, soft.soft_exchange_max, 6);
AT(AdvertisingSettings, soft.exchanges_count, 8);
AT(AdvertisingSettings, box_timer_skip.minutes, 12);
AT(AdvertisingSettings, box_timer_skip.times, 14);
AT(AdvertisingSettings, box_timer_skip.cool_down, 16);
// The odd size of the list works out here: 2 + 501 = 503, and the final byte brings the record to
// 504 with no padding.
static_assert(sizeof(ArenaSettings) == 504);
AT(ArenaSettings, queue, 2);
AT(ArenaSettings, lockedArenaNumber, 503);
static_assert(sizeof(BaseBattleSettings) == 104);
AT(BaseBattleSettings, additionalTime, 4);
AT(BaseBattleSettings, waitOpponentTimeout, 8);
AT(BaseBattleSettings, preprare, 10);
AT(BaseBattleSettings, mana, 12);
AT(BaseBattleSettings, manaDuringAdditionalTime, 22);
AT(BaseBattleSettings, bridges.manaboost, 32);
AT(BaseBattleSettings, bridges.skillsboost, 33);
AT(BaseBattleSettings, minions.damage, 36);
AT(BaseBattleSettings, minions.health, 40);
// Four player entries of 12 bytes fill 44 to 92, directly before rage_cooldown.
AT(BaseBattleSettings, players.player1, 44);
AT(BaseBattleSettings, players.player2, 56);
AT(BaseBattleSettings, players.player3, 68);
AT(BaseBattleSettings, players.player4, 80);
AT(BaseBattleSettings, rage_cooldown, 92);
AT(BaseBattleSettings, timeOfAlternateAppear, 96);
AT(BaseBattleSettings, autoSkillsOn, 100);
static_assert(sizeof(BaseGameSettings) == 520);
AT(BaseGameSettings, cards, 2);
// Seven single bytes run from 503 to 509, which puts the first 16-bit chance on the even offset
// 510. One more or one fewer byte among them would change the padding here.
AT(BaseGameSettings, decks, 503);
AT(BaseGameSettings, maxLevel, 504);
AT(BaseGameSettings, appVersionUpdateReward, 505);
AT(BaseGameSettings, eventOpenLvl, 506);
AT(BaseGameSettings, start_mana, 507);
AT(BaseGameSettings, mana_per_level, 508);
AT(BaseGameSettings, bp_stars_on_level, 509);
AT(BaseGameSettings, epic_card_chanse, 510);
AT(BaseGameSettings, rare_card_chanse, 512);
AT(BaseGameSettings, chanse_summ, 514);
AT(BaseGameSettings, epic_card_count, 516);
AT(BaseGameSettings, rare_card_count, 517);
AT(BaseGameSettings, common_card_count, 518);
static_assert(sizeof(BotsNamesSettings) == 501);
static_assert(sizeof(CardsSettings) == 20);
AT(CardsSettings, startLevel.rare, 1);
AT(CardsSettings, startLevel.epic, 2);
AT(CardsSettings, startLevel.legendary, 3);
AT(CardsSettings, cards_rarity.common, 4);
AT(CardsSettings, cards_rarity.rare, 8);
AT(CardsSettings, cards_rarity.epic, 12);
AT(CardsSettings, cards_rarity.legendary, 16);
// The four rarities take 4 * 24 = 96 bytes, the free part 44 and the three price ranges 3 * 40,
// which gives offset 260 for count_offers. The closing list ends at 769, and three bytes of
// padding round the record up to 772.
static_assert(sizeof(DailyDealsSettings) == 772);
AT(DailyDealsSettings, daily_cards.rare, 24);
AT(DailyDealsSettings, daily_cards.epic, 48);
AT(DailyDealsSettings, daily_cards.legendary, 72);
AT(DailyDealsSettings, free.soft, 96);
AT(DailyDealsSettings, free.hard, 116);
AT(DailyDealsSettings, free.lootbox, 136);
AT(DailyDealsSettings, free.variety, 138);
AT(DailyDealsSettings, cheap, 140);
AT(DailyDealsSettings, middle, 180);
AT(DailyDealsSettings, expensive, 220);
AT(DailyDealsSettings, count_offers, 260);
AT(DailyDealsSettings, generation_time, 264);
AT(DailyDealsSettings, count_increase_levels, 268);
static_assert(sizeof(HeroRageSettings) == 20);
AT(HeroRageSettings, damage_bonus, 4);
AT(HeroRageSettings, effect, 6);
AT(HeroRageSettings, skill1_cooldown, 8);
AT(HeroRageSettings, skill2_cooldown, 12);
AT(HeroRageSettings, speed_bonus, 16);
AT(HeroRageSettings, attack_speed_bonus, 17);
static_assert(sizeof(LootSettings) == 516);
AT(LootSettings, percent, 2);
AT(LootSettings, queue, 4);
// The list ends at 505, so this byte follows it directly. Two bytes of padding then align
// booster_duration to 508.
AT(LootSettings, minutes_per_shard, 505);
AT(LootSettings, booster_duration, 508);
AT(LootSettings, booster_multiplier, 512);
static_assert(sizeof(MatchmakingSettings) == 116);
AT(MatchmakingSettings, bot_waiting_time.max, 1);
// The nine entries of 12 bytes run without gaps from 4 to 112, in the order of declaration.
AT(MatchmakingSettings, WinLoseRateSettings._four, 4);
AT(MatchmakingSettings, WinLoseRateSettings._three, 16);
AT(MatchmakingSettings, WinLoseRateSettings._two, 28);
AT(MatchmakingSettings, WinLoseRateSettings._one, 40);
AT(MatchmakingSettings, WinLoseRateSettings.zero, 52);
AT(MatchmakingSettings, WinLoseRateSettings.one, 64);
AT(MatchmakingSettings, WinLoseRateSettings.two, 76);
AT(MatchmakingSettings, WinLoseRateSettings.three, 88);
AT(MatchmakingSettings, WinLoseRateSettings.four, 100);
AT(MatchmakingSettings, diff_percent, 112);
static_assert(sizeof(TipsSettings) == 501);

static_assert(sizeof(BuildingDamage) == 4);
static_assert(sizeof(EffectAfterDie) == 501);
static_assert(sizeof(EffectBloodyRazor) == 24);
AT(EffectBloodyRazor, power, 4);
AT(EffectBloodyRazor, radius, 16);
AT(EffectBloodyRazor, trigger, 20);
static_assert(sizeof(EffectBridges) == 24);
AT(EffectBridges, bridge_down, 12);
static_assert(sizeof(EffectDamage) == 32);
AT(EffectDamage, trigger, 12);
AT(EffectDamage, target, 16);
AT(EffectDamage, invert, 17);
AT(EffectDamage, type, 18);
AT(EffectDamage, forward, 20);
AT(EffectDamage, range, 28);
static_assert(sizeof(EffectEventEffects) == 40);
AT(EffectEventEffects, effect1, 4);
AT(EffectEventEffects, effect2, 16);
AT(EffectEventEffects, effect3, 28);
static_assert(sizeof(EffectFollowTarget) == 1);
static_assert(sizeof(EffectInstantKill) == 1);
static_assert(sizeof(EffectLine) == 16);
AT(EffectLine, filter, 4);
AT(EffectLine, distance, 8);
AT(EffectLine, direction, 12);
static_assert(sizeof(EffectLineDamage) == 16);
AT(EffectLineDamage, radius, 4);
AT(EffectLineDamage, filter, 8);
AT(EffectLineDamage, trigger, 12);
// All members have alignment 1, so the odd size 503 stands without trailing padding.
static_assert(sizeof(EffectMassCreateEffect) == 503);
AT(EffectMassCreateEffect, filter, 501);
static_assert(sizeof(EffectMinionMovement) == 16);
static_assert(sizeof(EffectMinionOffence) == 32);
AT(EffectMinionOffence, speed, 16);
static_assert(sizeof(EffectParalize) == 1);
static_assert(sizeof(EffectPullUp) == 12);
AT(EffectPullUp, target, 4);
AT(EffectPullUp, timeOfPulling, 8);
static_assert(sizeof(EffectPush) == 8);
AT(EffectPush, maxMassToApply, 4);
static_assert(sizeof(EffectRadius) == 8);
AT(EffectRadius, filter, 4);
static_assert(sizeof(EffectRangeMultishot) == 6);
AT(EffectRangeMultishot, filter, 2);
AT(EffectRangeMultishot, targets.t2, 3);
AT(EffectRangeMultishot, targets.t3, 4);
static_assert(sizeof(EffectReflect) == 16);
AT(EffectReflect, type, 12);
static_assert(sizeof(EffectSlash) == 36);
AT(EffectSlash, power, 4);
AT(EffectSlash, filter, 16);
AT(EffectSlash, isPercent, 17);
AT(EffectSlash, damage, 20);
AT(EffectSlash, radius, 32);
static_assert(sizeof(EffectSpawnLocation) == 6);
AT(EffectSpawnLocation, enemy, 2);
AT(EffectSpawnLocation, bridge, 4);
static_assert(sizeof(EffectSpawnMinion) == 512);
AT(EffectSpawnMinion, level, 501);
AT(EffectSpawnMinion, radius, 504);
AT(EffectSpawnMinion, rotation, 508);
static_assert(sizeof(EffectSpawnMinionCustomPos) == 502);
AT(EffectSpawnMinionCustomPos, level, 501);
// Three lists give 3 * 501 = 1503. The two single bytes end at 1505, and three bytes of padding
// align radius to 1508.
static_assert(sizeof(EffectSpawnMinionsByField) == 1516);
AT(EffectSpawnMinionsByField, enemyZoneEntity, 501);
AT(EffectSpawnMinionsByField, bridgeZoneEntity, 1002);
AT(EffectSpawnMinionsByField, count, 1503);
AT(EffectSpawnMinionsByField, level, 1504);
AT(EffectSpawnMinionsByField, radius, 1508);
AT(EffectSpawnMinionsByField, rotation, 1512);
static_assert(sizeof(EffectWave) == 16);
AT(EffectWave, filter, 4);
AT(EffectWave, speed, 8);
AT(EffectWave, sign, 12);
static_assert(sizeof(MinionDefence) == 8);
AT(MinionDefence, evasion, 4);
static_assert(sizeof(MinionMovement) == 4);
// Single bytes in front of wider fields leave gaps at 3, 9 and 21 to 23. These gaps are part of
// the image as well.
static_assert(sizeof(MinionOffence) == 28);
AT(MinionOffence, target, 2);
AT(MinionOffence, duration, 4);
AT(MinionOffence, hit, 6);
AT(MinionOffence, isDoubleStrike, 8);
AT(MinionOffence, hitSecond, 10);
AT(MinionOffence, radius, 12);
AT(MinionOffence, aggro, 16);
AT(MinionOffence, type, 20);
AT(MinionOffence, bulletSpeed, 24);
static_assert(sizeof(MinionSkills) == 6);
AT(MinionSkills, skill2, 2);
AT(MinionSkills, skill3, 4);
static_assert(sizeof(Partizan) == 2);
static_assert(sizeof(Protector) == 2);
static_assert(sizeof(SkillCharge) == 20);
AT(SkillCharge, start, 4);
AT(SkillCharge, stop, 8);
AT(SkillCharge, active, 12);
AT(SkillCharge, _timer, 14);
AT(SkillCharge, _status, 16);
AT(SkillCharge, _effect, 17);
// The 64-bit fields need 8-byte alignment: _target ends at 20, so _prepare moves up to 24. On a
// target that aligns int64_t to 4 bytes, this check would fail.
static_assert(sizeof(SkillJumping) == 48);
AT(SkillJumping, distance.max, 4);
AT(SkillJumping, prepare, 8);
AT(SkillJumping, _target, 12);
AT(SkillJumping, _prepare, 24);
AT(SkillJumping, _time, 32);
AT(SkillJumping, _source, 40);
static_assert(sizeof(SkillPiercing) == 4);
static_assert(sizeof(TouchOfDeathEffect) == 24);
AT(TouchOfDeathEffect, power, 4);
AT(TouchOfDeathEffect, radius, 16);
AT(TouchOfDeathEffect, trigger, 20);
// An empty struct still has size 1 in C++, which gives each tag its single byte of image.
static_assert(sizeof(EffectHeroRage) == 1 && sizeof(EffectImmortality) == 1 && sizeof(EffectRacing) == 1 &&
              sizeof(EffectStealth) == 1 && sizeof(EffectTurnIntoTarget) == 1 && sizeof(MinionCampaignTag) == 1 &&
              sizeof(NonTargetedEffect) == 1 && sizeof(NonTargetedState) == 1);

#undef AT

}  // namespace Tarvex::Database
