/*
 * Fixes the event kinds, value keys and value texts that the analytics code shares. An event is a
 * CustomEventTypes kind together with values stored under CustomEventAttr keys; the senders switch
 * on the kind and read the values back by the same keys. CustomEventOnce is the one piece of
 * logic: it turns a once-per-profile kind into a small bit index. The key texts are written into
 * the reported data, so editing one changes both the lookup and what the receiver gets.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The vocabulary that the analytics services and the game's endpoint receive: event kinds, keys and value texts.
namespace Tarvex::Client {

/// An analytics event kind; its name is also what the logs show.
enum class CustomEventTypes : int32_t {
    // The numbers are written out so that moving or inserting a line does not shift the others. 47
    // is the first number not yet taken.
    TutorialStep = 0,
    SessionStart = 1,
    SessionEnd = 2,
    LevelUp = 3,
    // RealPayment and FirstPayment are handled separately: the attribution and crash senders have
    // a case for both, the event analytics and social senders for RealPayment alone.
    RealPayment = 4,
    FirstPayment = 5,
    CurrencyEarn = 6,
    CurrencySpend = 7,
    // Not the same as ArenaOpen: the social sender reacts to ArenaReached, while the event
    // analytics and attribution senders react to ArenaOpen.
    ArenaReached = 8,
    FirstOpen = 9,
    Login = 10,
    CompleteRegistration = 11,
    FirstLoadComplete = 12,
    BattleStart = 13,
    BattleEnd = 14,
    CardUsed = 15,
    SkillUsed = 16,
    ChestOpen = 17,
    ChestStart = 18,
    ChestSpeedUp = 19,
    CardReceive = 20,
    CardUpgrade = 21,
    EarnedCurrency = 22,
    SoftExchange = 23,
    HeroBuy = 24,
    HeroUpgrade = 25,
    BattlePassReward = 26,
    ArenaReward = 27,
    ArenaOpen = 28,
    NameChosen = 29,
    InAppPurchase = 30,
    LocalesLoaded = 31,
    BinaryDomainRead = 32,
    RatingVsRating = 33,
    AdvertisingOpened = 34,
    RateUsWindowOpened = 35,
    AdvertisingFinished = 36,
    AdvertisingReward = 37,
    BundlesStartLoadingClick = 38,
    BundlesLoadingFinished = 39,
    BundlesCheckSizeToLoad = 40,
    BattleLoaded = 41,
    BattleGoToMenu = 42,
    BattleNext = 43,
    MenuLoaded = 44,
    MenuBattleClicked = 45,
    OnBoardingStep = 46,
};

/// What a spending is for, reported by name as "purchaseType".
enum class InAppPurchaseType : int32_t {
    // The event analytics sender reads this value as text, which for an EventEnum is its name, so
    // renaming an enumerator changes the reported data while renumbering it does not.
    BuyChest = 0,
    BuyCards = 1,
    UpgradeCard = 2,
    UpgradeHero = 3,
    BuyHero = 4,
    SpeedUpChest = 5,
    BuyOffer = 6,
    BuySoft = 7,
};

/// The events that reach the senders once per profile. A kind's position here is its bit in the profile's analytic
/// events mask.
struct CustomEventOnce {
    // New kinds belong at the end. FirstOpen is bit 0, CompleteRegistration bit 1 and
    // FirstLoadComplete bit 2, so a mask of 5 means the first and the third; a reordered list
    // would make the same mask stand for other events.
    static constexpr CustomEventTypes UniqueEventsList[] = {
        CustomEventTypes::FirstOpen, CustomEventTypes::CompleteRegistration, CustomEventTypes::FirstLoadComplete};
    /// The once-only index of `type`, or nothing for an event that may repeat.
    static std::optional<uint8_t> HasCustomEventOnce(CustomEventTypes type) {
        // The result is the position in the list and not the enumerator's number:
        // CompleteRegistration is 11 but gives 1.
        for (uint8_t index = 0; index < std::size(UniqueEventsList); ++index) {
            if (UniqueEventsList[index] == type) return index;
        }
        // An empty optional is distinct from index 0, which belongs to FirstOpen, so a caller has
        // to test whether a value is present and not whether it is nonzero.
        return std::nullopt;
    }
};

/// The keys of the event values. Several share one text.
namespace CustomEventAttr {
// Keys with the same text are the same entry of an EventData: TIME and CHEST_TIME_TO_OPEN are both
// "time", and the chest, card and currency source types are all "source_type". Setting two such
// keys in one event leaves the later value.
inline constexpr std::string_view UID = "user_id", TIME = "time", TUTORIAL_STEP = "tutorial_step",
                                  LEVEL_UP = "level_up", SHARDS = "shards",
                                  REAL_PAYMENT_TRANSACTION_ID = "real_payment_id",
                                  REAL_PAYMENT_IN_APP_PRICE = "real_payment_in_app_price",
                                  REAL_PAYMENT_IN_APP_NAME = "real_payment_in_app_name",
                                  REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE = "real_payment_in_app_currency",
                                  AMOUNT = "amount", BATTLE_TIME = "battle_time", SKILL_ID = "skill_id",
                                  REWARD_ID = "reward_id", SEASON_ID = "season_id", RATING_RESULT = "rating_result",
                                  STARS_GET = "stars_get", RIVAL = "rival", ARENA_ID = "arena_id",
                                  ARENA_NUMBER = "arena_number", ARENA_REWARD_ORDER = "reward_order",
                                  ARENA_REWARD_TYPE = "reward_type", USER_ARENA = "user_arena", USER_NAME = "user_name",
                                  USER_RATING = "user_rating", BATTLE_NUMBER = "battle_number",
                                  BATTLE_RESULT = "battle_result", HERO_ID = "hero_id", HERO_LEVEL = "hero_level",
                                  HERO_NEW_LEVEL = "hero_new_level", CHEST_ID = "chest_id",
                                  CHEST_SOURCE_TYPE = "source_type", CHEST_COST = "cost", CHEST_TIME_TO_OPEN = "time",
                                  CARD_ID = "card_id", CARD_LEVEL = "card_level", CARD_TYPE = "card_type",
                                  CARD_AMOUNT = "card_amount", CARD_SOURCE_TYPE = "source_type",
                                  CARD_SOURCE_ID = "source_id", CARD_NEW_CARD = "new_card",
                                  CARD_NEW_LEVEL = "card_new_level", CURRENCY_SOURCE_ID = "source_id",
                                  CURRENCY_SOURCE_TYPE = "source_type", CURRENCY_AMOUNT = "currency_amount",
                                  CURRENCY_TYPE = "currency_type", BP_REWARD_ORDER = "reward_order",
                                  BP_REWARD_TYPE = "reward_type", BP_TYPE = "type", PURCHASE_ID = "purchaseId",
                                  PURCHASE_TYPE = "purchaseType", PURCHASE_AMOUNT = "purchaseAmount",
                                  PURCHASE_PRICE = "purchasePrice", PURCHASE_CURRENCY = "purchaseCurrency",
                                  LANGUAGE = "language", BINARY_DOMAIN = "binary_domain", ENEMY_RATING = "enemy_rating",
                                  LIKE_PRESSED_RSW = "like_pressed", ADVERTISING_TYPE = "advertising_type",
                                  ADVERTISING_WATCHED = "advertising_watched",
                                  BUNDLES_SIZE_TO_LOAD = "bunles_size_to_load", ON_BOARDING_STEP = "step",
                                  BATTLE_STARTED_BY = "battle_started_by";
}  // namespace CustomEventAttr

/// The value texts of the events.
namespace CustomEventEnum {
inline constexpr std::string_view RIVAL_BOT = "Bot", RIVAL_REAL = "Real";
inline constexpr std::string_view RESULT_DEFEAT = "Defeat", RESULT_WIN = "Win";
// Words of their own, since a plain bool read as text would come out as "True" or "False".
inline constexpr std::string_view NEW_CARD_NO = "No", NEW_CARD_YES = "Yes";
inline constexpr std::string_view PASS_FREE = "Free", PASS_PREMIUM = "Premium";
// "Hard" and "Soft" are values here, yet the event analytics sender also uses the same two words
// as keys for amounts.
inline constexpr std::string_view REWARD_HARD = "Hard", REWARD_SOFT = "Soft", REWARD_LOOTBOX = "LootBox",
                                  REWARD_CARD = "Card";
}  // namespace CustomEventEnum

}  // namespace Tarvex::Client
