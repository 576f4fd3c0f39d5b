#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/profile/campaigns.h"
#include "client/profile/decks.h"
#include "client/profile/inventory.h"
#include "client/profile/player_stock.h"
#include "data/database/arena_tables.h"
#include "data/profile/player_profile.h"
#include "engine/core/event.h"

namespace Tarvex::Database {
struct BinaryHero;
}

namespace Tarvex::Client {

class ClientWorld;

/// The client's copy of the profile that the observer server owns.
///
/// Every profile tree the server sends rebuilds it (BuildFromObserverInstance). The profile records are shared
/// with the last tree received; the inventory, stock, decks, campaigns, tutorial record and every event object
/// belong to the mirror for its whole life and are refilled, so their listeners stay.
///
/// The command operations only ask the server for a change: the next profile brings the result. A few of them
/// change the mirror at once, so that the screens can redraw before the answer comes.
class ProfileInstance {
public:
    /// The number of battle tutorials a new player goes through.
    static constexpr uint16_t kBattleTutorials = 5;

    /// Placeholders until the first profile: every enabled card once, five random decks, no currencies.
    explicit ProfileInstance(ClientWorld& world);
    ProfileInstance(const ProfileInstance&) = delete;
    ProfileInstance& operator=(const ProfileInstance&) = delete;

    /// Rebuilds the mirror from `player`. `StartSession` is true for the authorisation reply: only that build may
    /// send the server's own deck choice back, and only later builds react to a change of language. A profile
    /// without a deck is refused: false, and the mirror stays as it was.
    bool BuildFromObserverInstance(std::shared_ptr<Database::PlayerProfileInstance> player, bool StartSession);

    // Queries.
    uint16_t SelectedHero() const;
    /// The owned record of the selected hero, or null when the player does not own it.
    const Database::PlayerProfileHero* CurrentHero() const;
    bool GetPlayerHero(uint16_t hero_index, Database::PlayerProfileHero& hero) const;
    Database::EventArenaData CurrentArena() const;
    /// The cool-down left of an advert kind, counted down from when the mirror received or set it.
    int32_t AdvertSecondsLeft(Database::AdvertisingType type) const;
    uint16_t HardTutorialState() const { return tutorial_.hard_tutorial_state; }
    bool IsBattleTutorial() const { return HardTutorialState() < kBattleTutorials; }
    bool IsTutorial() const { return IsBattleTutorial(); }
    int32_t MenuTutorialState() const { return tutorial_.menu_tutorial_state; }
    /// Changes the mirror only; the menu tutorial sends its own message.
    void MenuTutorialState(int32_t state) { tutorial_.menu_tutorial_state = state; }
    bool HasSoftTutorialState(uint16_t state) const {
        return (static_cast<uint16_t>(tutorial_.menu_tutorial_state) & state) != 0;
    }
    bool HasSoftTutorialState(Database::SoftTutorialState state) const {
        return HasSoftTutorialState(static_cast<uint16_t>(state));
    }
    const Database::DatabaseDictionary<uint16_t>& TutorialsSteps() const { return tutorial_.tutorials_steps; }
    int32_t MaxMana() const;
    /// Owned heroes whose next level costs less than the soft amount; heroes at the top level do not count.
    int32_t HeroesToUpgradeCount() const;
    /// The selected hero's next level costs less than the soft amount; false for a hero not owned or at the top.
    bool CanUpgradeMyHero() const;
    /// The upgrade badge of the deck: 1 when the hero can be upgraded, else the deck's upgradable cards.
    int32_t InHandUpgradesCount();
    uint16_t GetNextExistingHero() const;
    uint16_t GetPreviousExistingHero() const;
    void SelectNextHero() { SelectHero(GetNextExistingHero()); }
    void SelectPreviousHero() { SelectHero(GetPreviousExistingHero()); }
    /// `newName`, or the device's name for an empty one.
    std::string ValidateName(std::string_view newName) const;

    // Command operations: each posts one profile command 62 for the observer server.
    void UpgradeCard(uint16_t sid);
    /// Sets the active deck's hero and raises HeroSelectEvent first, also for the hero already selected.
    void SelectHero(uint16_t ID);
    void SelectHero(const Database::BinaryHero& hero);
    /// Sent only while the card is marked new.
    void ViewCard(uint16_t sid);
    void UpgradeHero(uint16_t sid);
    void UpgradeHeroSkill(uint16_t hero_index, uint16_t skill_index);
    /// `receipt` is the store's receipt as it is, empty for a purchase with game currency. False, with an error
    /// in the log, when the receipt does not fit the message; then nothing is sent.
    bool CreateHero(uint16_t hero_index, std::string_view receipt);
    void ViewHero(uint16_t sid);
    void TakeArenaReward(uint16_t arean_index, uint8_t reward_index);
    /// Nothing when the name is unchanged; otherwise sends it (cut to 61 bytes at a character boundary), keeps it
    /// and raises NameUpdateEvent.
    void UpdateName(std::string_view newName);
    void UpdateLanguage(Database::Language newlanguage);
    // The purchases with a store receipt send it compressed; false, with an error in the log and nothing sent,
    // when it does not fit the message.
    bool BuyBattlePass(std::string_view receipt);
    void BuyDailyDeal(uint16_t sid);
    void BuyLootBox(uint16_t sid);
    void BuyNotEnoughCoins(int32_t count);
    bool BuyFromBank(uint16_t sid, std::string_view receipt);
    bool BuyAction(uint16_t sid, std::string_view receipt);
    /// Claims the box of special offer `sid`, bought before: [62][5][7] and the index, no receipt.
    void BuyActionLootBox(uint16_t sid);
    void ClaimBattlePassReward(bool free, int32_t level);
    void UpdatePlayerAppVersion();
    void UpdateRateUsWindowInfo();
    /// Marks the advert as used in the mirror, then reports it.
    void AdvertViewSuccess(Database::AdvertisingType advertType, int32_t count);
    /// A loot-box slot's command: [62][2][operation][slot number], nothing after.
    void LootUpdate(Database::LootCommandType operation, uint8_t slotNumber);
    /// The seconds left of the box in a slot (numbered from 1), as the slot's timer counts them down; the next
    /// profile replaces them. Nothing for a slot the profile lacks.
    void SetSecondsToOpen(uint8_t slotNumber, uint32_t seconds);

    // Accessors.
    uint32_t index() const { return index_; }
    Inventory& inventory() { return inventory_; }
    PlayerStock& Stock() { return stock_; }
    const PlayerStock& Stock() const { return stock_; }
    PlayerCampaigns& Campaigns() { return campaigns_; }
    DecksCollection& Decks() { return *decks_; }
    const DecksCollection& Decks() const { return *decks_; }
    const std::vector<uint16_t>& ViewedHeroes() const { return viewedHeroes_; }
    bool payer() const { return player_->payer(); }
    const std::string& name() const { return name_; }
    const std::string& email() const { return player_->email(); }
    const Database::DatabaseDictionary<Database::PlayerProfileHero>& heroes() const { return player_->heroes; }
    const Database::PlayerProfileConfig& config() const { return player_->config; }
    const Database::PlayerProfileLoots& loot() const { return player_->loots; }
    const Database::PlayerProfileArenaBoosterTime& arenaBoosterTime() const { return player_->arenaBoosterTime; }
    const Database::PlayerProfileLevel& Level() const { return player_->level; }
    const Database::PlayerProfileRating& Rating() const { return player_->rating; }
    const Database::PlayerProfileDaylics& daylics() const { return player_->daylics; }
    const Database::PlayerProfileActions& actions() const { return player_->actions; }
    const Database::PlayerProfileDailyDeals& dailyDeals() const { return player_->dailyDeals; }
    const Database::PlayerProfileBattlePass& battlePass() const { return player_->battlePass; }
    const Database::PlayerProfileSettings& playerSettings() const { return player_->playerSettings; }
    const Database::PlayerProfileAnalyticEvents& analyticEvents() const { return player_->analyticEvents; }
    const Database::PlayerProfileBattleStatistic& battleStatistic() const { return player_->battleStatistic; }
    /// The statistic of the mirror, for the flags that the rate-us window sets before the server answers.
    Database::PlayerProfileBattleStatistic& battleStatistic() { return player_->battleStatistic; }
    /// Marks a battle-tutorial analytics step in the mirror; the server's next profile replaces it.
    void AddTutorialStep(uint8_t step) { player_->analyticEvents.AddTutorialStep(step); }
    const Database::PlayerProfileCustomRewardsInfo& customRewards() const { return player_->customRewards; }
    /// The mirror's record, for the client version that the main menu stores before the server answers.
    Database::PlayerProfileCustomRewardsInfo& customRewards() { return player_->customRewards; }
    const Database::PlayerProfileAdvertising& advertising() const { return player_->advertising; }
    /// The tree of the last build, shared; a placeholder before the first.
    std::shared_ptr<const Database::PlayerProfileInstance> Tree() const { return player_; }
    /// Whether a profile has been built since the mirror was made.
    bool IsBuilt() const { return built_; }

    Engine::Event<> NameUpdateEvent;
    Engine::Event<uint16_t> HeroSelectEvent;
    /// Members for the screens; nothing raises them.
    Engine::Event<uint16_t, uint16_t> CardUpgradeEvent;
    Engine::Event<uint16_t, uint16_t> DeckModifyEvent;
    /// Raised at the end of every rebuild.
    Engine::Event<> PlayerProfileUpdated;
    /// Raised by a rebuild that changes the account level, after the decks and before PlayerProfileUpdated.
    Engine::Event<> PlayerLevelUpEvent;

private:
    std::vector<uint16_t> OwnedHeroes() const;

    ClientWorld& world_;
    uint32_t index_ = 0;
    Inventory inventory_;
    PlayerCampaigns campaigns_;
    PlayerStock stock_;
    std::unique_ptr<DecksCollection> decks_;
    PlayerTutorial tutorial_;
    std::vector<uint16_t> viewedHeroes_;
    std::string name_;
    void SetAdvertSecondsLeft(Database::AdvertisingType type, int32_t seconds);

    std::shared_ptr<Database::PlayerProfileInstance> player_;
    /// The client clock's milliseconds when the advert cool-downs of `player_` were received or last set.
    int64_t advertisingSince_ = 0;
    bool built_ = false;
};

}  // namespace Tarvex::Client
