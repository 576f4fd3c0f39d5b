#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database/tutorial_tables.h"
#include "data/wire/message_types.h"
#include "data/wire/observer_records.h"
#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "services/analytics/analytics_sender.h"

namespace Tarvex::Database {
struct BinaryCard;
}

namespace Tarvex::Client {

class ClientWorld;
class ProfileInstance;
struct ClientCardData;

/// What the battle end reports of the last battle; the finish window fills it from the battle's result data.
struct BattleEndFacts {
    bool victory = false;
    /// Stars that count: those gained, while a battle pass is current.
    int32_t stars = 0;
    uint16_t battleTime = 0;
    int32_t ratingChange = 0;
    uint16_t soft = 0;
    /// The loot box won; 0 for none.
    uint16_t rewardLoot = 0;
};

/// The one entry point of the client's analytics.
///
/// Each operation turns its arguments into an event and fans it out, as one dictionary and in list order, to the
/// senders. Once-only events that the profile already records are dropped; new ones are recorded on the observer
/// server (62 {7, 1, index}), the local mask left as it is. Battle-tutorial steps are deduplicated per profile through
/// SendTutorialStep, which also marks the mirror at once (62 {7, 0, step}). Main thread only.
class AnalyticsManager {
public:
    /// The profile is reached through `world` on first use; `world` must outlive the manager.
    explicit AnalyticsManager(ClientWorld& world);
    /// Sends SessionEnd. The senders must not reach the world for it: it may be on its way out.
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    /// The manager while one exists, else null.
    static AnalyticsManager* Instance();

    void AddSender(std::unique_ptr<AnalyticsSender> sender) { senders_.push_back(std::move(sender)); }
    const std::vector<std::unique_ptr<AnalyticsSender>>& senders() const { return senders_; }

    /// After every authorisation reply: initialises each sender, then FirstOpen, SessionStart, Login,
    /// CompleteRegistration, FirstLoadComplete.
    void Init();
    void HomeLoaded() {}

    void SendTutorialStep(Database::AnalyticTutorialStep step);
    void SendOnBoardingStep(Database::AnalyticOnBoardingStep step);
    void SessionStart();
    void SessionEnd();
    void FirstOpen();
    void Login();
    void CompleteRegistration();
    void FirstLoadCoplete();
    void LevelUp();
    void RealPayment(const Database::PlayerPayment& payment);
    void FirstPayment(const Database::PlayerPayment& payment);
    void RealPaymentTest();
    void CurrencyEarn(int32_t amount, Database::CurrencyType type, int32_t sourceID,
                      Database::CurrencyChangeSourceType sourceType);
    void CurrencySpend(int32_t amount, Database::CurrencyType type, int32_t sourceID,
                       Database::CurrencyChangeSourceType sourceType);
    void BattleStart();
    void BattleEnd(const BattleEndFacts& battle);
    void BattleLoaded(bool isNextBattle);
    void BattleGoToMenu();
    void BattleNext();
    void MenuLoaded();
    void BattleButtonClick();
    void SendTutorBattleResultEvent(bool isWin);
    void CardUsed(int32_t cardID);
    void SkillUsed(int32_t skillNumber);
    void ChestOpen(int32_t chestID, Database::LootSourceType sourceType);
    void ChestStart(int32_t chestID);
    void ChestSpeedUp(int32_t chestID, int32_t chestCost, int32_t timeToOpen);
    void CardReceive(int32_t cardID, Database::CardRarity rarity, int32_t cardsCount,
                     Database::LootSourceType lootSource, int32_t sourceID, bool isNew);
    void CardsReceive(const Database::PlayerUpdateLootEvent& loot);
    void CardUpgrade(const Database::BinaryCard& binaryCard, const ClientCardData& clientCardData);
    void SoftExchange(int32_t soft, int32_t hard);
    void HeroBuy(int32_t heroId, Database::CurrencyType type, int32_t currencyAmount);
    void HeroUpgrade(int32_t heroId, int32_t newLevel, int32_t soft);
    void BattlePassReward(int32_t seasonID, int32_t rewardID, int32_t rewardOrder, bool isPremium);
    void ArenaReward(int32_t rewardId, int32_t rewardOrder, int32_t rewardArenaNumber);
    void ArenaOpen(int32_t number);
    void NameChosen(std::string_view name);
    void InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int32_t purchaseAmount,
                       int32_t purchasePrice, std::string_view purchaseCurrency);
    void LocalesLoaded(std::string_view lang);
    void BinaryDomainRead(std::string_view domain);
    void AdvertisingOpened();
    void RateUsWindowOpened(bool likePressed);
    void AdvertisingFinished(bool isWatched);
    void AdvertisingReward(std::string_view type);
    void BundlesStartLoadingClick();
    void BundlesLoadingFinished();
    void BundlesCheck(int64_t size);

    /// The current UTC time as the events carry it: "MM/DD/YYYY HH:MM:SS".
    std::string TimeText() const;

private:
    ProfileInstance& Profile();
    void Send(CustomEventTypes eventType, EventData eventData = {});
    void AddUserKeys(EventData& data);
    int32_t ReportedArenaNumber(int32_t number);
    void AddReward(EventData& data, int32_t rewardId);
    /// While in the battle tutorial: the steps of row `hard tutorial state` of a battle event's column.
    void SendBattleTutorialSteps(const std::vector<std::vector<uint8_t>>& byState);

    ClientWorld& world_;
    /// Kept apart from the world: the last event, SessionEnd, may go while the world is being taken down.
    const Engine::Clock& clock_;
    std::vector<std::unique_ptr<AnalyticsSender>> senders_;
    Engine::Tracked listening_;  // owns the subscription to the world's skill-use reports
};

}  // namespace Tarvex::Client
