/*
 * Turns things that happen in the game into named events and hands them to the registered senders.
 * The operations gather their values in an EventData and end in Send, which drops once-only events
 * already recorded, stamps the time and calls the senders in turn. Tutorial steps go through
 * SendTutorialStep first, which checks and marks the profile. Levels, ratings and battle counts
 * are read from the profile at the moment of the call, so it matters whether a caller reports
 * before or after the profile changes. A sender added after Init misses its own Init and the
 * opening events.
 */
#include "services/analytics/analytics_manager.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "data/database/components.h"
#include "data/database/design_data.h"
#include "data/database/loot_tables.h"
#include "data/game_debug.h"
#include "data/lifetimes.h"
#include "data/wire/profile_commands.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::AnalyticTutorialStep;
namespace Attr = CustomEventAttr;

namespace {

/// The one that lives, for as long as it lives.
AnalyticsManager*& Current() {
    // Returns a reference to the slot itself, so the constructor and destructor can assign through
    // it.
    return Database::ClientLifetime().Of<Database::Held<AnalyticsManager, AnalyticsManager*>>().value;
}

/// The hard tutorial states of the battle tutorial that the battle events add steps for.
const std::vector<std::vector<uint8_t>> kLoadedSteps = {{1, 2}, {5}, {9}, {13}};
// Indexed by hard tutorial state: in state 1 a battle start sends step 7. States past the last row
// send nothing.
const std::vector<std::vector<uint8_t>> kStartSteps = {{3}, {7}, {11}, {15}};
// Row 0 is empty because no step is sent at a battle end in state 0. From there each row lags the
// other tables by one battle: step 4 closes the battle that began with step 3 in state 0, but is
// looked up once the state is 1.
const std::vector<std::vector<uint8_t>> kEndSteps = {{}, {4}, {8}, {12}, {16}};

// Gives the text under which an enum value is reported. Some operations also use it as a key, as
// with the soft and hard currency amounts.
template <class Enum>
std::string NameOf(Enum value) {
    return EventEnum::Of(value).name;
}

// Shared by RealPayment and FirstPayment so that both events describe a purchase with the same
// four keys. It does no price check; RealPayment makes its own before calling.
EventData PaymentData(const Database::PlayerPayment& payment) {
    EventData data;
    data.Set(Attr::REAL_PAYMENT_TRANSACTION_ID, payment.transactionID.str());
    data.Set(Attr::REAL_PAYMENT_IN_APP_PRICE, payment.price);
    data.Set(Attr::REAL_PAYMENT_IN_APP_NAME, payment.title.str());
    data.Set(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, payment.ISOCurrencyCode.str());
    return data;
}

}  // namespace

AnalyticsManager::AnalyticsManager(ClientWorld& world) : world_(world), clock_(world.clock()) {
    // The newest manager takes the slot, even if an older one is still alive.
    Current() = this;
    // A hero skill is reported before its message is posted, so it counts even when the message is lost.
    world_.SkillUsed.Add(listening_, [this](int32_t skillNumber) { SkillUsed(skillNumber); });
}

AnalyticsManager::~AnalyticsManager() {
    // Sent from the destructor's body because the members, and with them the senders, are still
    // alive here and are destroyed only afterwards.
    SessionEnd();
    // Clears the slot only if it still points here, so destroying an older manager doesn't
    // unregister a newer one.
    if (Current() == this) Current() = nullptr;
}

AnalyticsManager* AnalyticsManager::Instance() { return Current(); }

ProfileInstance& AnalyticsManager::Profile() { return world_.Profile(); }

// Splits the clock's UTC time into a calendar day and the time since that midnight. For example,
// 26 h 3 min 4.9 s after the Unix epoch becomes "01/02/1970 02:03:04": fractions of a second are
// cut off, not rounded.
std::string AnalyticsManager::TimeText() const {
    using namespace std::chrono;
    const Engine::UtcTime now = clock_.UtcNow();
    const sys_time<microseconds> point{duration_cast<microseconds>(now.SinceUnixEpoch())};
    const auto day = floor<days>(point);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(point - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// Senders are initialised before the first event goes out, so that none receives an event
// unprepared. Running this again repeats the whole sequence; only the once-only check in Send
// holds back events the profile already has.
void AnalyticsManager::Init() {
    for (const auto& sender : senders_) sender->Init();
    FirstOpen();
    SessionStart();
    Login();
    CompleteRegistration();
    FirstLoadCoplete();
}

// The common end of every operation here. It takes the data by value because it may add the time
// to it before the senders see it.
void AnalyticsManager::Send(CustomEventTypes eventType, EventData eventData) {
    // A recorded once-only event leaves here, before anything is logged, posted or sent. Since
    // only the server is told of a new one, a second call gets through as well until the profile's
    // own record shows the event.
    if (const auto once = CustomEventOnce::HasCustomEventOnce(eventType)) {
        if (Profile().analyticEvents().HasEvent(*once)) return;
        NetworkMessageHelper::Post(world_, Database::ProfileCommand::CustomEvent{.event = *once});
    }
    Log::Info("Send analytics event: {}.", Engine::EnumName(eventType));
    // Set once before the loop, so all senders report the same time for an event. A time the
    // caller has already put in is kept.
    if (!eventData.Has(Attr::TIME)) eventData.Set(Attr::TIME, TimeText());
    for (const auto& sender : senders_) sender->SendEvent(eventType, eventData);
}

// Adds the player's arena and rating as they are now. Call it before the data is moved into Send.
void AnalyticsManager::AddUserKeys(EventData& data) {
    data.Set(Attr::USER_ARENA, static_cast<int32_t>(Profile().CurrentArena().index));
    data.Set(Attr::USER_RATING, Profile().Rating().current());
}

// Arena numbers go out unchanged during the battle tutorial and one higher afterwards: 3 is
// reported as 3 in the tutorial and as 4 after it.
int32_t AnalyticsManager::ReportedArenaNumber(int32_t number) {
    return Profile().IsBattleTutorial() ? number : number + 1;
}

// Sends a step at most once per profile record. Several callers may report the same step, and they
// rely on this check to drop the repeats.
void AnalyticsManager::SendTutorialStep(AnalyticTutorialStep step) {
    const auto bit = static_cast<uint8_t>(step);
    if (Profile().analyticEvents().HasTutorialStep(bit)) return;
    // Marked before sending, so another call for the same step is dropped at once without waiting
    // for the server's answer.
    Profile().AddTutorialStep(bit);
    EventData data;
    data.Set(Attr::TUTORIAL_STEP, EventEnum::Of(step));
    Send(CustomEventTypes::TutorialStep, std::move(data));
    Log::Info("OnMenuTutorialStep event TutorialStep: {}.", NameOf(step));
    NetworkMessageHelper::Post(world_, Database::ProfileCommand::TutorialStep{.step = bit});
}

// The bounds check matters because the tables differ in length: state 4 has a row in the battle
// end table but none in the loaded and start tables. Outside the battle tutorial nothing is sent,
// whatever the state.
void AnalyticsManager::SendBattleTutorialSteps(const std::vector<std::vector<uint8_t>>& byState) {
    if (!Profile().IsBattleTutorial()) return;
    const uint16_t state = Profile().HardTutorialState();
    if (state >= byState.size()) return;
    for (const uint8_t step : byState[state]) SendTutorialStep(static_cast<AnalyticTutorialStep>(step));
}

// Unlike SendTutorialStep, this keeps no record of its own in the profile, so calling it twice
// with one step goes through Send twice.
void AnalyticsManager::SendOnBoardingStep(Database::AnalyticOnBoardingStep step) {
    EventData data;
    data.Set(Attr::ON_BOARDING_STEP, EventEnum::Of(step));
    Send(CustomEventTypes::OnBoardingStep, std::move(data));
}

void AnalyticsManager::SessionStart() { Send(CustomEventTypes::SessionStart); }
void AnalyticsManager::SessionEnd() { Send(CustomEventTypes::SessionEnd); }
void AnalyticsManager::FirstOpen() { Send(CustomEventTypes::FirstOpen); }
void AnalyticsManager::Login() { Send(CustomEventTypes::Login); }
void AnalyticsManager::CompleteRegistration() { Send(CustomEventTypes::CompleteRegistration); }
void AnalyticsManager::FirstLoadCoplete() { Send(CustomEventTypes::FirstLoadComplete); }

// Reports the level the profile holds now, so the profile must already have the new level when
// this is called.
void AnalyticsManager::LevelUp() {
    EventData data;
    data.Set(Attr::LEVEL_UP, static_cast<int32_t>(Profile().Level().level()));
    Send(CustomEventTypes::LevelUp, std::move(data));
}

// The purchase sound plays before the price is checked, so it is heard even for a payment that is
// then refused.
void AnalyticsManager::RealPayment(const Database::PlayerPayment& payment) {
    if (const auto sounds = SoundsPlayerManager::Instance()) sounds->PlaySound(SoundName::Buy);
    // Refuses zero and negative prices. Written as a negation, the test would also refuse a
    // floating-point NaN, which "price <= 0" would let through.
    if (!(payment.price > 0)) {
        Database::GameDebug::LogError("Null purchase product come to analytics sender.");
        return;
    }
    Send(CustomEventTypes::RealPayment, PaymentData(payment));
}

// Plays no sound and doesn't check the price; the payment is reported as it comes.
void AnalyticsManager::FirstPayment(const Database::PlayerPayment& payment) {
    Send(CustomEventTypes::FirstPayment, PaymentData(payment));
}

// Sends made-up purchase values under the ordinary RealPayment event type, skipping the sound and
// the price check. Senders can tell it from a real purchase only by its values.
void AnalyticsManager::RealPaymentTest() {
    EventData data;
    data.Set(Attr::REAL_PAYMENT_TRANSACTION_ID, std::string("product.transactionID"));
    data.Set(Attr::REAL_PAYMENT_IN_APP_PRICE, 7.99f);
    data.Set(Attr::REAL_PAYMENT_IN_APP_NAME, std::string("TestItem"));
    data.Set(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, std::string("TST"));
    Send(CustomEventTypes::RealPayment, std::move(data));
}

// Carries the player's arena and rating, which CurrencySpend leaves out.
void AnalyticsManager::CurrencyEarn(int32_t amount, Database::CurrencyType type, int32_t sourceID,
                                    Database::CurrencyChangeSourceType sourceType) {
    EventData data;
    data.Set(Attr::CURRENCY_TYPE, NameOf(type));
    data.Set(Attr::CURRENCY_AMOUNT, amount);
    data.Set(Attr::CURRENCY_SOURCE_TYPE, NameOf(sourceType));
    data.Set(Attr::CURRENCY_SOURCE_ID, sourceID);
    AddUserKeys(data);
    Send(CustomEventTypes::CurrencyEarn, std::move(data));
}

void AnalyticsManager::CurrencySpend(int32_t amount, Database::CurrencyType type, int32_t sourceID,
                                     Database::CurrencyChangeSourceType sourceType) {
    EventData data;
    data.Set(Attr::CURRENCY_AMOUNT, amount);
    data.Set(Attr::CURRENCY_TYPE, NameOf(type));
    data.Set(Attr::CURRENCY_SOURCE_ID, sourceID);
    data.Set(Attr::CURRENCY_SOURCE_TYPE, NameOf(sourceType));
    Send(CustomEventTypes::CurrencySpend, std::move(data));
}

// The battle event goes first and the tutorial steps follow, the same order as in BattleLoaded and
// BattleEnd.
void AnalyticsManager::BattleStart() {
    EventData data;
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(Profile().battleStatistic().battles()));
    AddUserKeys(data);
    Send(CustomEventTypes::BattleStart, std::move(data));
    SendBattleTutorialSteps(kStartSteps);
}

// Combines the caller's facts about the battle with the hero, rating and arena read from the
// profile. Those profile values are the ones at the time of the call, while the rating change
// comes from the caller.
void AnalyticsManager::BattleEnd(const BattleEndFacts& battle) {
    ProfileInstance& profile = Profile();
    const Database::PlayerProfileHero* hero = profile.CurrentHero();
    EventData data;
    data.Set(Attr::BATTLE_RESULT,
             std::string(battle.victory ? CustomEventEnum::RESULT_WIN : CustomEventEnum::RESULT_DEFEAT));
    data.Set(Attr::HERO_ID, static_cast<int32_t>(profile.SelectedHero()));
    // A profile without a current hero reports level 0 instead of dropping the event.
    data.Set(Attr::HERO_LEVEL, static_cast<int32_t>(hero ? hero->level() : 0));
    data.Set(Attr::STARS_GET, battle.stars);
    data.Set(Attr::BATTLE_TIME, static_cast<int32_t>(battle.battleTime));
    // One is taken off because the finished battle is expected to be in the count by now. If the
    // count was 12 at the start and is 13 here, both events carry number 12.
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(profile.battleStatistic().battles()) - 1);
    data.Set(Attr::RATING_RESULT, battle.ratingChange);
    // The key is the soft currency's own name, not one of the Attr keys; CardUpgrade, HeroUpgrade
    // and SoftExchange do the same.
    data.Set(EventEnum::Of(Database::CurrencyType::Soft).name, static_cast<int32_t>(battle.soft));
    data.Set(Attr::REWARD_ID, static_cast<int32_t>(battle.rewardLoot));
    data.Set(Attr::USER_RATING, profile.Rating().current());
    data.Set(Attr::USER_ARENA, static_cast<int32_t>(profile.CurrentArena().index));
    data.Set(Attr::RIVAL, std::string(CustomEventEnum::RIVAL_BOT));
    Send(CustomEventTypes::BattleEnd, std::move(data));
    SendBattleTutorialSteps(kEndSteps);
}

// Besides the battle number, tells which button led to the battle, so that going straight on can
// be told from starting at the menu.
void AnalyticsManager::BattleLoaded(bool isNextBattle) {
    EventData data;
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(Profile().battleStatistic().battles()));
    AddUserKeys(data);
    data.Set(Attr::BATTLE_STARTED_BY, std::string(isNextBattle ? "next_button" : "menu_battle_button"));
    Send(CustomEventTypes::BattleLoaded, std::move(data));
    SendBattleTutorialSteps(kLoadedSteps);
}

void AnalyticsManager::BattleGoToMenu() { Send(CustomEventTypes::BattleGoToMenu); }
void AnalyticsManager::BattleNext() { Send(CustomEventTypes::BattleNext); }
void AnalyticsManager::MenuLoaded() { Send(CustomEventTypes::MenuLoaded); }

void AnalyticsManager::BattleButtonClick() {
    EventData data;
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(Profile().battleStatistic().battles()));
    Send(CustomEventTypes::MenuBattleClicked, std::move(data));
}

// Reports a won tutorial battle by the state it was played in: state 0 gives step 4, state 1 step
// 8, state 2 step 12. BattleEnd reports the same steps from the state one higher, so whichever
// comes second is dropped by SendTutorialStep. A defeat sends nothing.
void AnalyticsManager::SendTutorBattleResultEvent(bool isWin) {
    if (!Profile().IsTutorial() || !isWin) return;
    static constexpr uint8_t kFinishSteps[] = {4, 8, 12};
    const uint16_t state = Profile().HardTutorialState();
    if (state < std::size(kFinishSteps)) SendTutorialStep(static_cast<AnalyticTutorialStep>(kFinishSteps[state]));
}

// The card's level is looked up in the inventory by a 16-bit index, while the event carries the
// full number passed in.
void AnalyticsManager::CardUsed(int32_t cardID) {
    const ClientCardData card = Profile().inventory().GetCardData(static_cast<uint16_t>(cardID));
    EventData data;
    data.Set(Attr::CARD_ID, cardID);
    data.Set(Attr::CARD_LEVEL, static_cast<int32_t>(card.level));
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(Profile().battleStatistic().battles()));
    AddUserKeys(data);
    Send(CustomEventTypes::CardUsed, std::move(data));
}

// Runs through the subscription made in the constructor. The slot number is turned into a skill id
// by way of the selected hero's minion: 0 gives its first skill, 1 its second.
void AnalyticsManager::SkillUsed(int32_t skillNumber) {
    ProfileInstance& profile = Profile();
    int32_t skill = 0;
    if (const Database::BinaryHero* hero = Database::Heroes::Instance().Find(profile.SelectedHero())) {
        if (const auto skills = Database::Components::Instance().Store<Database::MinionSkills>().Find(hero->minion)) {
            // Any other slot number reports skill 0, as does a hero or skill set that isn't found;
            // the event is still sent.
            skill = skillNumber == 0 ? skills->skill1 : skillNumber == 1 ? skills->skill2 : 0;
        }
    }
    const Database::PlayerProfileHero* owned = profile.CurrentHero();
    EventData data;
    data.Set(Attr::SKILL_ID, skill);
    data.Set(Attr::HERO_ID, static_cast<int32_t>(profile.SelectedHero()));
    data.Set(Attr::HERO_LEVEL, static_cast<int32_t>(owned ? owned->level() : 0));
    data.Set(Attr::BATTLE_NUMBER, static_cast<int32_t>(profile.battleStatistic().battles()));
    AddUserKeys(data);
    Send(CustomEventTypes::SkillUsed, std::move(data));
}

void AnalyticsManager::ChestOpen(int32_t chestID, Database::LootSourceType sourceType) {
    EventData data;
    data.Set(Attr::CHEST_ID, chestID);
    data.Set(Attr::CHEST_SOURCE_TYPE, NameOf(sourceType));
    AddUserKeys(data);
    Send(CustomEventTypes::ChestOpen, std::move(data));
}

void AnalyticsManager::ChestStart(int32_t chestID) {
    EventData data;
    data.Set(Attr::CHEST_ID, chestID);
    AddUserKeys(data);
    Send(CustomEventTypes::ChestStart, std::move(data));
}

// Sends two events for one action: a general InAppPurchase priced in hard currency, then the
// chest's own event with the time left out of the purchase. HeroBuy, HeroUpgrade and CardUpgrade
// follow the same pattern.
void AnalyticsManager::ChestSpeedUp(int32_t chestID, int32_t chestCost, int32_t timeToOpen) {
    InAppPurchase(std::to_string(chestID), NameOf(InAppPurchaseType::SpeedUpChest), 1, chestCost,
                  NameOf(Database::CurrencyType::Hard));
    EventData data;
    data.Set(Attr::CHEST_ID, chestID);
    data.Set(Attr::CHEST_COST, chestCost);
    data.Set(Attr::CHEST_TIME_TO_OPEN, timeToOpen);
    AddUserKeys(data);
    Send(CustomEventTypes::ChestSpeedUp, std::move(data));
}

void AnalyticsManager::CardReceive(int32_t cardID, Database::CardRarity rarity, int32_t cardsCount,
                                   Database::LootSourceType lootSource, int32_t sourceID, bool isNew) {
    EventData data;
    data.Set(Attr::CARD_ID, cardID);
    data.Set(Attr::CARD_TYPE, NameOf(rarity));
    data.Set(Attr::CARD_AMOUNT, cardsCount);
    data.Set(Attr::CARD_SOURCE_TYPE, NameOf(lootSource));
    data.Set(Attr::CARD_SOURCE_ID, sourceID);
    data.Set(Attr::CARD_NEW_CARD, std::string(isNew ? CustomEventEnum::NEW_CARD_YES : CustomEventEnum::NEW_CARD_NO));
    AddUserKeys(data);
    Send(CustomEventTypes::CardReceive, std::move(data));
}

// Sends one CardReceive per card in the loot. Call it before the inventory takes the loot in, or
// new cards would be reported as already owned.
void AnalyticsManager::CardsReceive(const Database::PlayerUpdateLootEvent& loot) {
    for (const auto& [key, count] : loot.cards) {
        uint16_t index = 0;
        // The loot's keys are card numbers as text. One that doesn't start with a number, or
        // exceeds 65535, is skipped, and the remaining cards are still reported.
        if (std::from_chars(key.data(), key.data() + key.size(), index).ec != std::errc()) continue;
        const Database::BinaryCard* card = Database::Cards::Instance().Find(index);
        if (!card) continue;
        CardReceive(index, card->rarity, count, loot.lootSourceType, loot.lootSourceID,
                    !Profile().inventory().HasCard(index));
    }
}

// Expects the card as it was before the upgrade: both the costs and the new level are worked out
// from it.
void AnalyticsManager::CardUpgrade(const Database::BinaryCard& binaryCard, const ClientCardData& clientCardData) {
    const uint32_t soft = clientCardData.SoftToUpgrade();
    InAppPurchase(std::to_string(binaryCard.index), NameOf(InAppPurchaseType::UpgradeCard), 1,
                  static_cast<int32_t>(soft), NameOf(Database::CurrencyType::Soft));
    EventData data;
    data.Set(Attr::CARD_ID, binaryCard.index);
    data.Set(Attr::CARD_TYPE, NameOf(binaryCard.rarity));
    // A card passed in at level 4 is reported with new level 5.
    data.Set(Attr::CARD_NEW_LEVEL, static_cast<int32_t>(clientCardData.level) + 1);
    data.Set(NameOf(Database::CurrencyType::Soft), soft);
    data.Set(Attr::CARD_AMOUNT, clientCardData.CardsToUpgrade());
    AddUserKeys(data);
    Send(CustomEventTypes::CardUpgrade, std::move(data));
}

void AnalyticsManager::SoftExchange(int32_t soft, int32_t hard) {
    EventData data;
    data.Set(NameOf(Database::CurrencyType::Soft), soft);
    data.Set(NameOf(Database::CurrencyType::Hard), hard);
    AddUserKeys(data);
    Send(CustomEventTypes::SoftExchange, std::move(data));
}

void AnalyticsManager::HeroBuy(int32_t heroId, Database::CurrencyType type, int32_t currencyAmount) {
    InAppPurchase(std::to_string(heroId), NameOf(InAppPurchaseType::BuyHero), 1, currencyAmount, NameOf(type));
    EventData data;
    data.Set(Attr::HERO_ID, heroId);
    data.Set(Attr::CURRENCY_TYPE, NameOf(type));
    data.Set(Attr::CURRENCY_AMOUNT, currencyAmount);
    AddUserKeys(data);
    Send(CustomEventTypes::HeroBuy, std::move(data));
}

// Takes the new level as given, with nothing added, unlike CardUpgrade, which derives it from the
// old one.
void AnalyticsManager::HeroUpgrade(int32_t heroId, int32_t newLevel, int32_t soft) {
    InAppPurchase(std::to_string(heroId), NameOf(InAppPurchaseType::UpgradeHero), 1, soft,
                  NameOf(Database::CurrencyType::Soft));
    EventData data;
    data.Set(Attr::HERO_ID, heroId);
    data.Set(Attr::HERO_NEW_LEVEL, newLevel);
    data.Set(NameOf(Database::CurrencyType::Soft), soft);
    AddUserKeys(data);
    Send(CustomEventTypes::HeroUpgrade, std::move(data));
}

// Describes a reward by type and amount for BattlePassReward and ArenaReward. Both keys are set
// even if the reward isn't found or its type has no case, with an amount of 0.
void AnalyticsManager::AddReward(EventData& data, int32_t rewardId) {
    std::string type;
    int32_t amount = 0;
    if (const Database::BinaryReward* reward = Database::Rewards::Instance().Find(static_cast<uint16_t>(rewardId))) {
        switch (reward->Type()) {
            case Database::RewardType::Hard:
                type = CustomEventEnum::REWARD_HARD;
                amount = reward->hard;
                break;
            case Database::RewardType::Soft:
                type = CustomEventEnum::REWARD_SOFT;
                amount = reward->soft;
                break;
            case Database::RewardType::LootBox:
                type = CustomEventEnum::REWARD_LOOTBOX;
                // A loot box counts as one, whatever is in it.
                amount = 1;
                break;
            case Database::RewardType::Card:
                type = CustomEventEnum::REWARD_CARD;
                // Counts only the first card entry; the check keeps front() from being called on
                // an empty list, which would be undefined behaviour.
                amount = reward->cards.empty() ? 0 : reward->cards.front().count;
                break;
            default: break;
        }
    }
    data.Set(Attr::ARENA_REWARD_TYPE, type);
    data.Set(Attr::AMOUNT, amount);
}

void AnalyticsManager::BattlePassReward(int32_t seasonID, int32_t rewardID, int32_t rewardOrder, bool isPremium) {
    EventData data;
    data.Set(Attr::USER_ARENA, static_cast<int32_t>(Profile().CurrentArena().index));
    data.Set(Attr::SEASON_ID, seasonID);
    data.Set(Attr::REWARD_ID, rewardID);
    AddReward(data, rewardID);
    data.Set(Attr::BP_REWARD_ORDER, rewardOrder);
    data.Set(Attr::BP_TYPE, std::string(isPremium ? CustomEventEnum::PASS_PREMIUM : CustomEventEnum::PASS_FREE));
    Send(CustomEventTypes::BattlePassReward, std::move(data));
}

// Only the reward's arena number goes through ReportedArenaNumber. The player's arena is the plain
// index, so the two may differ by one for the same arena.
void AnalyticsManager::ArenaReward(int32_t rewardId, int32_t rewardOrder, int32_t rewardArenaNumber) {
    EventData data;
    data.Set(Attr::REWARD_ID, rewardId);
    AddReward(data, rewardId);
    data.Set(Attr::USER_RATING, Profile().Rating().current());
    data.Set(Attr::ARENA_REWARD_ORDER, rewardOrder);
    data.Set(Attr::USER_ARENA, static_cast<int32_t>(Profile().CurrentArena().index));
    data.Set(Attr::ARENA_NUMBER, ReportedArenaNumber(rewardArenaNumber));
    Send(CustomEventTypes::ArenaReward, std::move(data));
}

void AnalyticsManager::ArenaOpen(int32_t number) {
    const int32_t reported = ReportedArenaNumber(number);
    // The arena's position in the queue is the reported number itself when the queue has it.
    Database::BattlefieldInfo info;
    const bool known =
        reported >= 0 && reported <= 255 &&
        Database::Components::Instance().First<Database::ArenaSettings>().Index(static_cast<uint8_t>(reported), info);
    EventData data;
    data.Set(Attr::ARENA_NUMBER, reported);
    data.Set(Attr::ARENA_ID, static_cast<uint8_t>(known ? reported : 0));
    data.Set(Attr::USER_RATING, Profile().Rating().current());
    Send(CustomEventTypes::ArenaOpen, std::move(data));
}

void AnalyticsManager::NameChosen(std::string_view name) {
    EventData data;
    data.Set(Attr::USER_NAME, std::string(name));
    Send(CustomEventTypes::NameChosen, std::move(data));
}

// Called directly and by the upgrade, hero and chest operations. The views are copied into
// strings, so callers may pass temporaries such as std::to_string results.
void AnalyticsManager::InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int32_t purchaseAmount,
                                     int32_t purchasePrice, std::string_view purchaseCurrency) {
    EventData data;
    data.Set(Attr::PURCHASE_ID, std::string(purchaseId));
    data.Set(Attr::PURCHASE_TYPE, std::string(purchaseType));
    data.Set(Attr::PURCHASE_AMOUNT, purchaseAmount);
    data.Set(Attr::PURCHASE_PRICE, purchasePrice);
    data.Set(Attr::PURCHASE_CURRENCY, std::string(purchaseCurrency));
    Send(CustomEventTypes::InAppPurchase, std::move(data));
}

void AnalyticsManager::LocalesLoaded(std::string_view lang) {
    EventData data;
    data.Set(Attr::LANGUAGE, std::string(lang));
    Send(CustomEventTypes::LocalesLoaded, std::move(data));
}

void AnalyticsManager::BinaryDomainRead(std::string_view domain) {
    EventData data;
    data.Set(Attr::BINARY_DOMAIN, std::string(domain));
    Send(CustomEventTypes::BinaryDomainRead, std::move(data));
}

void AnalyticsManager::AdvertisingOpened() { Send(CustomEventTypes::AdvertisingOpened); }

void AnalyticsManager::RateUsWindowOpened(bool likePressed) {
    EventData data;
    data.Set(Attr::LIKE_PRESSED_RSW, likePressed);
    Send(CustomEventTypes::RateUsWindowOpened, std::move(data));
}

void AnalyticsManager::AdvertisingFinished(bool isWatched) {
    EventData data;
    data.Set(Attr::ADVERTISING_WATCHED, isWatched);
    Send(CustomEventTypes::AdvertisingFinished, std::move(data));
}

void AnalyticsManager::AdvertisingReward(std::string_view type) {
    EventData data;
    data.Set(Attr::ADVERTISING_TYPE, std::string(type));
    Send(CustomEventTypes::AdvertisingReward, std::move(data));
}

void AnalyticsManager::BundlesStartLoadingClick() { Send(CustomEventTypes::BundlesStartLoadingClick); }
void AnalyticsManager::BundlesLoadingFinished() { Send(CustomEventTypes::BundlesLoadingFinished); }

// The size stays 64-bit, so downloads over 2 GB are reported in full.
void AnalyticsManager::BundlesCheck(int64_t size) {
    EventData data;
    data.Set(Attr::BUNDLES_SIZE_TO_LOAD, size);
    Send(CustomEventTypes::BundlesCheckSizeToLoad, std::move(data));
}

}  // namespace Tarvex::Client
