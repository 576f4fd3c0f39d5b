/*
 * Mirrors the player's profile on the client and answers questions about it.
 * BuildFromObserverInstance takes in a whole profile: it fills the inventory, campaigns, tutorial
 * and stock, keeps the profile itself, then rebuilds the decks and raises the events. The queries
 * below combine that profile with the active deck, the stock and the design tables. Advert
 * cool-downs are stored as seconds and read relative to the moment they were received.
 */
#include "client/profile/profile_instance.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "client/net/observer_systems.h"
#include "data/database/design_data.h"
#include "data/database/settings.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::UserCommandType;

/// The highest rating that the arena ladder is asked about.
constexpr uint32_t kMaxArenaRating = 65535;

}  // namespace

ProfileInstance::ProfileInstance(ClientWorld& world)
    : world_(world), player_(std::make_shared<Database::PlayerProfileInstance>()) {
    // Inventory and decks refer to each other. The decks draw on the finished inventory here, and
    // only then can Attach give the inventory its pointer back.
    decks_ = std::make_unique<DecksCollection>(world, inventory_);
    inventory_.Attach(&stock_, decks_.get());
}

bool ProfileInstance::BuildFromObserverInstance(std::shared_ptr<Database::PlayerProfileInstance> player,
                                                bool StartSession) {
    // Checked before anything is written, so a refused profile leaves the mirror unchanged.
    if (!player || player->sets.Count() == 0) {
        Engine::Log::Error("a profile without a deck is refused; the mirror keeps the last one");
        return false;
    }
    // A language change outside a session start flags the connection for a hard disconnect, if the
    // watchdog system exists. The rest of the profile is still applied.
    if (!StartSession && player->playerSettings.language() != player_->playerSettings.language()) {
        player_->playerSettings.language(player->playerSettings.language());
        if (auto* watchdog = world_.GetExistingSystem<ObserverReachableSystem>()) watchdog->HardDisconnect = true;
    }
    // Taken before player_ is replaced. The first profile is compared with itself, so a first
    // level of 7 raises no level-up, while a later 8 does.
    const uint8_t oldLevel = built_ ? player_->level.level() : player->level.level();

    inventory_.Read(*player);
    campaigns_.Read(*player);
    tutorial_.Read(*player);

    stock_.SetItem(CurrencyType::Rating, player->rating.current());
    stock_.SetItem(CurrencyType::Soft, player->currency.soft());
    stock_.SetItem(CurrencyType::Hard, player->currency.hard());

    // The parameter is empty after this move, so everything read through it must come earlier.
    player_ = std::move(player);
    // The received cool-downs count from now, so the base has to move together with the profile.
    advertisingSince_ = world_.clock().Milliseconds();
    index_ = player_->id();
    name_ = player_->name();
    built_ = true;

    // Sort order, available cards and decks are set before ChooseSet, which rebuilds the lists
    // from them. CurrentArena already uses the new profile's rating.
    decks_->SetSort(player_->config.sort());
    decks_->UpdateAvailable(CurrentArena().number);
    decks_->ResetDecks(player_->sets);
    // Only the authorisation's build may answer the server's deck choice: a later one would echo a choice
    // that the player has changed since, and client and server would take turns for ever.
    decks_->ChooseSet(player_->config.deck(), StartSession);

    if (player_->level.level() != oldLevel) PlayerLevelUpEvent.Invoke();
    viewedHeroes_.assign(player_->viewedHeroes.begin(), player_->viewedHeroes.end());
    // Raised last, so handlers find the stock, decks and viewed heroes all up to date.
    PlayerProfileUpdated.Invoke();
    return true;
}

int32_t ProfileInstance::AdvertSecondsLeft(Database::AdvertisingType type) const {
    const int64_t elapsed = (world_.clock().Milliseconds() - advertisingSince_) / 1000;
    // The result may be negative: 90 stored seconds after 100.5 seconds give -10, as part seconds
    // are dropped. The 64-bit arithmetic avoids overflow before the clamp.
    const int64_t left = int64_t{player_->advertising.GetSecondsLeft(type)} - elapsed;
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

void ProfileInstance::SetAdvertSecondsLeft(Database::AdvertisingType type, int32_t seconds) {
    auto& advertising = player_->advertising;
    switch (type) {
        case Database::AdvertisingType::AdvertBoxInShop: advertising.AdShopBoxSecondsLeft = seconds; return;
        case Database::AdvertisingType::SoftExchange: advertising.SoftExchangeSecondsLeft = seconds; return;
        case Database::AdvertisingType::BoxTimerSkip: advertising.BoxTimeSkipSecondsLeft = seconds; return;
        // This type has no seconds written here, so the request is ignored.
        case Database::AdvertisingType::FreeDailyDeal: return;
    }
}

uint16_t ProfileInstance::SelectedHero() const {
    const CardSet* deck = decks_->ActiveSet();
    return deck ? deck->HeroID() : 0;
}

const Database::PlayerProfileHero* ProfileInstance::CurrentHero() const { return player_->heroes.Find(SelectedHero()); }

// On false, `hero` keeps what the caller had in it.
bool ProfileInstance::GetPlayerHero(uint16_t hero_index, Database::PlayerProfileHero& hero) const {
    const Database::PlayerProfileHero* owned = player_->heroes.Find(hero_index);
    if (!owned) return false;
    hero = *owned;
    return true;
}

Database::EventArenaData ProfileInstance::CurrentArena() const {
    // Limited before narrowing: a rating of 70000 would otherwise wrap to 4464 and select a much
    // lower arena.
    const auto rating = static_cast<uint16_t>(std::min(player_->rating.current(), kMaxArenaRating));
    return Database::Settings::Get<Database::ArenaSettings>().GetArenaData(rating);
}

int32_t ProfileInstance::MaxMana() const {
    return Database::PlayerProfileInstance::MaxMana(player_->level.level(),
                                                    Database::Settings::Get<Database::BaseGameSettings>());
}

int32_t ProfileInstance::HeroesToUpgradeCount() const {
    const uint32_t soft = stock_.GetCount(CurrencyType::Soft);
    int32_t count = 0;
    for (const auto& [key, hero] : player_->heroes) {
        const uint32_t price = hero.UpdatePrice(Database::Levels::Instance());
        // A price of 0 must be excluded, or it would count as affordable.
        if (price != 0 && price < soft) ++count;
    }
    return count;
}

bool ProfileInstance::CanUpgradeMyHero() const {
    const Database::PlayerProfileHero* hero = CurrentHero();
    const StockItem* soft = stock_.getItem(CurrencyType::Soft);
    if (!hero || !soft) return false;
    const uint32_t price = hero->UpdatePrice(Database::Levels::Instance());
    return price != 0 && price < soft->Count;
}

int32_t ProfileInstance::InHandUpgradesCount() {
    // An affordable hero upgrade answers 1 by itself; the deck's cards are counted only when there
    // is none.
    return CanUpgradeMyHero() ? 1 : inventory_.CanUpgradeCardsCountInDeck();
}

std::vector<uint16_t> ProfileInstance::OwnedHeroes() const {
    std::vector<uint16_t> heroes;
    player_->heroes.Each([&](uint16_t id, const Database::PlayerProfileHero&) { heroes.push_back(id); });
    return heroes;
}

// Wraps around the owned heroes: with 3, 5 and 9, the one after 9 is 3. A selected hero that is
// not owned leads to the first, and no heroes give 0.
uint16_t ProfileInstance::GetNextExistingHero() const {
    const std::vector<uint16_t> heroes = OwnedHeroes();
    if (heroes.empty()) return 0;
    const auto found = std::ranges::find(heroes, SelectedHero());
    if (found == heroes.end() || found + 1 == heroes.end()) return heroes.front();
    return *(found + 1);
}

uint16_t ProfileInstance::GetPreviousExistingHero() const {
    const std::vector<uint16_t> heroes = OwnedHeroes();
    if (heroes.empty()) return 0;
    const auto found = std::ranges::find(heroes, SelectedHero());
    if (found == heroes.end()) return heroes.front();
    // Wraps backwards, and must be checked before the step back, which is invalid at the first
    // element.
    if (found == heroes.begin()) return heroes.back();
    return *(found - 1);
}

std::string ProfileInstance::ValidateName(std::string_view newName) const {
    return newName.empty() ? world_.platform().Device().name : std::string(newName);
}

}  // namespace Tarvex::Client
