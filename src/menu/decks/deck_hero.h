#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/popups.h"
#include "client/ui/tarvex_button.h"
#include "data/database/unit_tables.h"
#include "data/profile/player_profile.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The deck's hero in the deck editor: icon, name, level, and a button to the hero window that shows the upgrade
/// price when the player can pay for the next level.
class DeckHeroBehaviour : public Engine::Behaviour {
public:
    static constexpr uint8_t kTopUpgradableLevel = 14;

    static void Describe(Engine::Schema<DeckHeroBehaviour>& s);

    void Init();
    void SetName(const Database::BinaryHero& binaryHero);
    void SetPlayerData(const Database::PlayerProfileHero& playerHero);
    void SetupButtons();

    Engine::Ref<Engine::UiImage> HeroIcon;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> LevelText;
    Engine::Ref<ButtonWithPriceViewBehaviour> UpgradeButton;
    Engine::Ref<TarvexButton> InfoButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ProfileInstance* profile() const;
};

/// Cycles the active deck's hero through the hero table.
class HeroDeckItem : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroDeckItem>& s);

    void NextHero();
    void PreviousHero();
    void UpdateView();
    void OnDeckChange();
    void OnChangeHero() { UpdateView(); }

    uint16_t heroID = 0;
    Engine::Ref<Engine::UiImage> image;
    /// One a hero of the table, in the table's key order.
    std::vector<std::string> sprites;
    Engine::Ref<Engine::Text> level_text, level_progress_text;
    Engine::Ref<Engine::Object> level_slider;

protected:
    void Start() override;

private:
    /// Listens to the hero of the active deck, whichever it is now.
    void ListenToActiveDeck();
    void Step(int direction);

    ProfileInstance* profileInstance = nullptr;
    /// The deck listened to, by number: a profile rebuild replaces the deck objects.
    int32_t listenedDeck = -1;
};

/// The badge of the Decks button: upgradable or new cards.
class DeckAlertBoxBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DeckAlertBoxBehaviour>& s) {
        s.Field("alertBox", &DeckAlertBoxBehaviour::alertBox);
    }
    void UpdateAlertBox();

    Engine::Ref<AlertBoxBehaviour> alertBox;

protected:
    void Start() override;
};

}  // namespace Tarvex::Client
