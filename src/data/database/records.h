#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/namespace.h"

// The fixed-layout records of the design database. Each is a byte image, padding included: a record is read by
// copying its payload over an all-zero record, never field by field, so these layouts are a file format.
// Bool and enum fields may hold any byte that the file carries; RawBool and enums with a fixed width keep it.
namespace Tarvex::Database {

/// A one-byte truth value that keeps whatever byte it was given: 0 is false, anything else true.
struct RawBool {
    uint8_t raw = 0;

    constexpr RawBool() = default;
    constexpr RawBool(bool value) : raw(value ? 1 : 0) {}
    constexpr operator bool() const { return raw != 0; }
};

enum class BattlePlayerSide : int32_t { None = 0, Left = 1, Right = 2 };
enum class BinaryPercentType : int32_t { None = 0, Increse = 1, Decrese = 2 };
enum class EffectMathFunction : int32_t { Add = 0, Subtract = 1 };
enum class EffectLineDirection : int32_t { Forward = 0, Target = 1 };
/// Single bits.
enum class EffectTargetType : uint8_t { Self = 1, Source = 2, Target = 4 };
/// Single bits.
enum class AttackType : uint8_t { Mellee = 1, Range = 2, Spell = 4, Reflect = 128 };
/// Single bits.
enum class TriggerEvent : uint32_t {
    OnEmptyNull = 1,
    OnMinionSpawn = 2,
    OnPlayerRequest = 4,
    OnDamageMelee = 8,
    OnDamageRange = 16,
    OnDamageSpell = 32,
    OnDamageTake = 64,
    OnKillTarget = 128,
    OnDeath = 256,
    OnStartAttack = 512,
    OnStartNavigation = 1024,
    OnAiRequest = 2048,
    OnSkillStart = 4096,
    OnSkillStop = 8192,
    OnSkillReady = 16384,
    OnEnemyIsInAttackRadius = 32768,
    OnSkillChargeStop = 65536,
    OnForceDamage = 131072,
    OnEndSkillAfterCharge = 262144,
};

/// An inline list of up to 250 16-bit design indexes or locale numbers. Its slots are unaligned.
/// `length` comes from the file and may claim more than 250 slots; every accessor stops at 250.
struct BinaryList {
    static constexpr uint8_t elements = 250;

    uint8_t length = 0;
    /// Slot i in bytes 2i and 2i + 1, little-endian.
    std::array<uint8_t, 2 * elements> array{};

    /// The used slots, at most `elements`.
    uint8_t Length() const { return length < elements ? length : elements; }
    /// The slot at position `i`, used or not; 0 past the last slot.
    uint16_t Item(uint8_t i) const {
        return i < elements ? static_cast<uint16_t>(array[2 * i] | array[2 * i + 1] << 8) : uint16_t{0};
    }
    uint16_t _get(uint8_t i) const { return Item(i); }
    /// Length() − 1 in eight bits: 255 for an empty list.
    uint8_t last() const { return static_cast<uint8_t>(Length() - 1); }
    /// The used slots in order.
    std::vector<uint16_t> Items() const;
    bool Contains(uint16_t value) const;
    /// Fills the list; more than `elements` values throw a DatabaseError.
    void Assign(std::span<const uint16_t> values);

    /// The whole record as one byte buffer.
    std::span<const uint8_t, 501> content() const { return std::span<const uint8_t, 501>(&length, 501); }
};

struct BinaryLevelField {
    float value = 0;
    BinaryPercentType type = BinaryPercentType::None;
    float percent = 0;

    /// The value at `level`: the rounded base, compounded by `percent` for each level above 1.
    float _value(uint8_t level) const;
};

struct MinionOffenceField {
    BinaryLevelField rate;
    EffectMathFunction math = EffectMathFunction::Add;
};

struct EffectMinionFilter {
    uint8_t type = 0;
    uint8_t side = 0;
};

struct UpgradeSettings {
    uint16_t easing = 0;
    int32_t intensity = 0;
    int32_t easingIntensity = 0;
    int32_t volume = 0;
    RawBool fives;
};

struct CardTypeSettings {
    uint8_t variety = 0;
    UpgradeSettings count;
};

struct PriceRangeSettings {
    UpgradeSettings min;
    UpgradeSettings max;
};

struct EffectEvent {
    uint16_t effect = 0;
    TriggerEvent type{};
    uint8_t filter = 0;
};

struct EffectBridgeData {
    float x = 0;
    float z = 0;
    uint16_t effect = 0;
};

struct WinLoseRateSetting {
    int32_t offset = 0;
    uint16_t diff = 0;
    uint16_t avarageDiffCards = 0;
    uint16_t diffHeroLvl = 0;
};

struct BaseManaSettings {
    uint16_t restore = 0;
    uint16_t max = 0;
    uint16_t start = 0;
    uint8_t lastmin = 0;
    uint16_t restore_at_end = 0;
};

struct PlayerBaseSettings {
    BattlePlayerSide side = BattlePlayerSide::None;
    float x = 0;
    float z = 0;
};

struct CardsRarityPrise {
    uint16_t soft = 0;
    uint16_t hard = 0;
};

struct Float2 {
    float x = 0;
    float y = 0;
};

// ---- Settings records: one record each.

struct AdBoxSettings {
    uint16_t cool_down = 0;
    uint16_t box = 0;
};
struct SoftExchangeSettings {
    uint16_t cool_down = 0;
    uint16_t soft_exchange_max = 0;
    uint8_t exchanges_count = 0;
};
struct BoxSkipTimeSettings {
    uint16_t minutes = 0;
    uint8_t times = 0;
    int32_t cool_down = 0;
};
/// The three cool-downs are minutes.
struct AdvertisingSettings {
    AdBoxSettings advert_box;
    SoftExchangeSettings soft;
    BoxSkipTimeSettings box_timer_skip;
};

struct BattlefieldInfo;
struct EventArenaData;
struct BinaryBattlefields;
class Battlefields;

/// The arena ladder: `queue` holds the battlefield indexes of the arenas, lowest first.
struct ArenaSettings {
    uint16_t tutorial = 0;
    BinaryList queue;
    uint8_t lockedArenaNumber = 0;

    // The queries walk the queue and look each entry up in `fields` (the client's table unless told otherwise).
    uint32_t StartRating(uint16_t index, const Battlefields& fields) const;
    uint32_t StartRating(uint16_t index) const;
    uint8_t GetArenaNumberByCard(uint16_t cardID, const Battlefields& fields) const;
    uint8_t GetArenaNumberByCard(uint16_t cardID) const;
    bool Index(uint8_t number, BattlefieldInfo& info, const Battlefields& fields) const;
    bool Index(uint8_t number, BattlefieldInfo& info) const;
    uint8_t GetNumber(uint16_t index) const;
    bool RatingBattlefield(uint32_t rating, BinaryBattlefields& record, const Battlefields& fields) const;
    bool RatingBattlefield(uint32_t rating, BinaryBattlefields& record) const;
    std::vector<uint16_t> GetAvailableCards(uint8_t number, const Battlefields& fields) const;
    std::vector<uint16_t> GetAvailableCards(uint8_t number) const;
    std::vector<uint16_t> GetHeroesList(const Battlefields& fields) const;
    std::vector<uint16_t> GetHeroesList() const;
    EventArenaData GetArenaData(uint16_t rating, const Battlefields& fields) const;
    EventArenaData GetArenaData(uint16_t rating) const;
};

struct BaseBridgesSettings {
    uint8_t manaboost = 0;
    uint8_t skillsboost = 0;
};
struct BaseMinionsSettings {
    float damage = 0;
    float health = 0;
};
struct BattleInstanceSettings {
    PlayerBaseSettings player1;
    PlayerBaseSettings player2;
    PlayerBaseSettings player3;
    PlayerBaseSettings player4;
};
struct BaseBattleSettings {
    int32_t duration = 0;
    int32_t additionalTime = 0;
    uint16_t waitOpponentTimeout = 0;
    uint16_t preprare = 0;
    BaseManaSettings mana;
    BaseManaSettings manaDuringAdditionalTime;
    BaseBridgesSettings bridges;
    BaseMinionsSettings minions;
    BattleInstanceSettings players;
    uint16_t rage_cooldown = 0;
    int32_t timeOfAlternateAppear = 0;
    RawBool autoSkillsOn;
};

/// The defaults of a new profile and the account-level limits.
struct BaseGameSettings {
    uint16_t hero = 0;
    BinaryList cards;
    uint8_t decks = 0;
    uint8_t maxLevel = 0;
    uint8_t appVersionUpdateReward = 0;
    uint8_t eventOpenLvl = 0;
    uint8_t start_mana = 0;
    uint8_t mana_per_level = 0;
    uint8_t bp_stars_on_level = 0;
    uint16_t epic_card_chanse = 0;
    uint16_t rare_card_chanse = 0;
    uint16_t chanse_summ = 0;
    uint8_t epic_card_count = 0;
    uint8_t rare_card_count = 0;
    uint8_t common_card_count = 0;
};

struct BotsNamesSettings {
    BinaryList name;
};

enum class CardRarity : uint8_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

struct RarityStartLevels {
    uint8_t common = 0;
    uint8_t rare = 0;
    uint8_t epic = 0;
    uint8_t legendary = 0;
};
struct CardsRarity {
    CardsRarityPrise common;
    CardsRarityPrise rare;
    CardsRarityPrise epic;
    CardsRarityPrise legendary;
};
class Cards;
/// The start level and the prices of each card rarity.
struct CardsSettings {
    RarityStartLevels startLevel;
    CardsRarity cards_rarity;

    /// The card's rarity; Common for a card that the table lacks.
    static CardRarity GetRarity(uint16_t id, const Cards& cards);
    static CardRarity GetRarity(uint16_t id);
    /// 1 for a value that is no rarity.
    uint8_t GetStartLevel(CardRarity rarity) const;
    uint8_t GetStartLevel(uint16_t id, const Cards& cards) const;
    uint8_t GetStartLevel(uint16_t id) const;
};

struct DailyCardSettings {
    CardTypeSettings common;
    CardTypeSettings rare;
    CardTypeSettings epic;
    CardTypeSettings legendary;
};
struct FreeSettings {
    UpgradeSettings soft;
    UpgradeSettings hard;
    uint16_t lootbox = 0;
    uint8_t variety = 0;
};
struct DailyDealsSettings {
    DailyCardSettings daily_cards;
    FreeSettings free;
    PriceRangeSettings cheap;
    PriceRangeSettings middle;
    PriceRangeSettings expensive;
    uint8_t count_offers = 0;
    uint32_t generation_time = 0;
    BinaryList count_increase_levels;
};

struct HeroRageSettings {
    int32_t cooldown = 0;
    uint8_t damage_bonus = 0;
    uint16_t effect = 0;
    int32_t skill1_cooldown = 0;
    int32_t skill2_cooldown = 0;
    uint8_t speed_bonus = 0;
    uint8_t attack_speed_bonus = 0;
};

/// `queue` holds the loot boxes given for wins, in turn; one unit of hard currency skips `minutes_per_shard`.
struct LootSettings {
    uint8_t slots = 0;
    uint16_t percent = 0;
    BinaryList queue;
    uint8_t minutes_per_shard = 0;
    int32_t booster_duration = 0;
    float booster_multiplier = 0;
};

struct MinMaxBotTime {
    uint8_t min = 0;
    uint8_t max = 0;
};
struct WinLoseRateSettings {
    WinLoseRateSetting _four;
    WinLoseRateSetting _three;
    WinLoseRateSetting _two;
    WinLoseRateSetting _one;
    WinLoseRateSetting zero;
    WinLoseRateSetting one;
    WinLoseRateSetting two;
    WinLoseRateSetting three;
    WinLoseRateSetting four;
};
struct MatchmakingSettings {
    MinMaxBotTime bot_waiting_time;
    Database::WinLoseRateSettings WinLoseRateSettings;
    uint8_t diff_percent = 0;
};

/// The slots are locale numbers of the loading tips ("locale:" and the number).
struct TipsSettings {
    BinaryList locale;
};

// ---- Component records of units, skills and effects, keyed by the owner's index.

struct BuildingDamage {
    uint32_t duration = 0;
};
struct EffectAfterDie {
    BinaryList effects;
};
struct EffectBloodyRazor {
    uint8_t target = 0;
    BinaryLevelField power;
    float radius = 0;
    TriggerEvent trigger{};
};
struct EffectBridges {
    EffectBridgeData bridge_top;
    EffectBridgeData bridge_down;
};
struct EffectDamage {
    BinaryLevelField damage;
    TriggerEvent trigger{};
    EffectTargetType target{};
    RawBool invert;
    AttackType type{};
    Float2 forward;
    float range = 0;
};
struct EffectEventEffects {
    EffectTargetType target{};
    EffectEvent effect1;
    EffectEvent effect2;
    EffectEvent effect3;
};
struct EffectFollowTarget {
    EffectTargetType target{};
};
struct EffectInstantKill {
    EffectTargetType target{};
};
struct EffectLine {
    float radius = 0;
    EffectMinionFilter filter;
    float distance = 0;
    EffectLineDirection direction = EffectLineDirection::Forward;
};
struct EffectLineDamage {
    uint16_t power = 0;
    float radius = 0;
    uint8_t filter = 0;
    TriggerEvent trigger{};
};
struct EffectMassCreateEffect {
    BinaryList effect;
    EffectMinionFilter filter;
};
struct EffectMinionMovement {
    MinionOffenceField speed;
};
struct EffectMinionOffence {
    MinionOffenceField damage;
    MinionOffenceField speed;
};
struct EffectParalize {
    uint8_t filter = 0;
};
struct EffectPullUp {
    float radius = 0;
    EffectTargetType target{};
    float timeOfPulling = 0;
};
struct EffectPush {
    float distance = 0;
    int32_t maxMassToApply = 0;
};
struct EffectRadius {
    float radius = 0;
    EffectMinionFilter filter;
};
struct EffectMultishotTargets {
    uint8_t t2 = 0;
    uint8_t t3 = 0;
};
struct EffectRangeMultishot {
    uint16_t angle = 0;
    uint8_t filter = 0;
    EffectMultishotTargets targets;
};
struct EffectReflect {
    BinaryLevelField percent;
    uint8_t type = 0;
};
struct EffectSlash {
    uint16_t angle = 0;
    BinaryLevelField power;
    uint8_t filter = 0;
    RawBool isPercent;
    BinaryLevelField damage;
    float radius = 0;
};
struct EffectSpawnLocation {
    uint16_t ally = 0;
    uint16_t enemy = 0;
    uint16_t bridge = 0;
};
struct EffectSpawnMinion {
    BinaryList entity;
    uint8_t level = 0;
    float radius = 0;
    float rotation = 0;
};
struct EffectSpawnMinionCustomPos {
    BinaryList entity;
    uint8_t level = 0;
};
struct EffectSpawnMinionsByField {
    BinaryList allyZoneEntity;
    BinaryList enemyZoneEntity;
    BinaryList bridgeZoneEntity;
    uint8_t count = 0;
    uint8_t level = 0;
    float radius = 0;
    float rotation = 0;
};
struct EffectWave {
    float size = 0;
    uint8_t filter = 0;
    float speed = 0;
    int32_t sign = 0;
};
struct MinionDefence {
    float health = 0;
    uint8_t evasion = 0;
};
struct MinionMovement {
    float speed = 0;
};
struct MinionOffence {
    uint16_t damage = 0;
    uint8_t target = 0;
    uint16_t duration = 0;
    uint16_t hit = 0;
    RawBool isDoubleStrike;
    uint16_t hitSecond = 0;
    float radius = 0;
    float aggro = 0;
    AttackType type{};
    uint32_t bulletSpeed = 0;
};
/// The skill record indexes of a unit's three skill slots.
struct MinionSkills {
    static constexpr int Count = 3;

    uint16_t skill1 = 0;
    uint16_t skill2 = 0;
    uint16_t skill3 = 0;
};
struct Partizan {
    uint16_t side = 0;
};
struct Protector {
    uint16_t valueToApply = 0;
};
/// The fields with an underscore belong to the image; nothing here reads or writes them.
struct SkillCharge {
    uint16_t time = 0;
    uint32_t start = 0;
    uint32_t stop = 0;
    RawBool active;
    uint16_t _timer = 0;
    uint8_t _status = 0;
    RawBool _effect;
};
struct SkillJumpingDistance {
    float min = 0;
    float max = 0;
};
struct SkillJumping {
    SkillJumpingDistance distance;
    uint16_t prepare = 0;
    Float2 _target;
    int64_t _prepare = 0;
    int64_t _time = 0;
    Float2 _source;
};
struct SkillPiercing {
    float radius = 0;
};
struct TouchOfDeathEffect {
    uint8_t target = 0;
    BinaryLevelField power;
    float radius = 0;
    TriggerEvent trigger{};
};

// Tags: one byte of padding; attached to an entity, only their presence counts.
struct EffectHeroRage {};
struct EffectRacing {};
struct EffectStealth {};
struct EffectTurnIntoTarget {};
struct MinionCampaignTag {};
struct NonTargetedEffect {};
struct NonTargetedState {};

}  // namespace Tarvex::Database

namespace Tarvex::Server {
struct EffectImmortality {};
}  // namespace Tarvex::Server

namespace Tarvex::Database {

using Server::EffectImmortality;

/// Every record type under its registered name, in the order of registration. The name is file format.
#define TARVEX_DATABASE_RECORD_TYPES(X) \
    X(ArenaSettings)                    \
    X(AdvertisingSettings)              \
    X(BaseBattleSettings)               \
    X(BaseGameSettings)                 \
    X(BotsNamesSettings)                \
    X(BuildingDamage)                   \
    X(CardsSettings)                    \
    X(DailyDealsSettings)               \
    X(EffectAfterDie)                   \
    X(EffectBloodyRazor)                \
    X(EffectBridges)                    \
    X(EffectDamage)                     \
    X(EffectEventEffects)               \
    X(EffectFollowTarget)               \
    X(EffectHeroRage)                   \
    X(EffectImmortality)                \
    X(EffectInstantKill)                \
    X(EffectLine)                       \
    X(EffectLineDamage)                 \
    X(EffectMassCreateEffect)           \
    X(EffectMinionMovement)             \
    X(EffectMinionOffence)              \
    X(EffectParalize)                   \
    X(EffectPullUp)                     \
    X(EffectPush)                       \
    X(EffectRacing)                     \
    X(EffectRadius)                     \
    X(EffectRangeMultishot)             \
    X(EffectReflect)                    \
    X(EffectSlash)                      \
    X(EffectSpawnLocation)              \
    X(EffectSpawnMinion)                \
    X(EffectSpawnMinionCustomPos)       \
    X(EffectSpawnMinionsByField)        \
    X(EffectStealth)                    \
    X(EffectTurnIntoTarget)             \
    X(EffectWave)                       \
    X(HeroRageSettings)                 \
    X(LootSettings)                     \
    X(MatchmakingSettings)              \
    X(MinionCampaignTag)                \
    X(MinionDefence)                    \
    X(MinionMovement)                   \
    X(MinionOffence)                    \
    X(MinionSkills)                     \
    X(NonTargetedEffect)                \
    X(NonTargetedState)                 \
    X(Partizan)                         \
    X(Protector)                        \
    X(SkillCharge)                      \
    X(SkillJumping)                     \
    X(SkillPiercing)                    \
    X(TipsSettings)                     \
    X(TouchOfDeathEffect)

/// The registered name of a record type.
template <class T>
inline constexpr std::string_view kRecordName = {};
#define TARVEX_RECORD_NAME(Type) \
    template <>                  \
    inline constexpr std::string_view kRecordName<Type> = #Type;
TARVEX_DATABASE_RECORD_TYPES(TARVEX_RECORD_NAME)
#undef TARVEX_RECORD_NAME

template <class T>
concept DatabaseRecord = !kRecordName<T>.empty() && std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

}  // namespace Tarvex::Database
