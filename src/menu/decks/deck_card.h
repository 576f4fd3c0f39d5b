#pragma once

#include <cstdint>
#include <string>

#include "client/profile/inventory.h"
#include "client/ui/tarvex_button.h"
#include "data/database/unit_tables.h"
#include "data/lifetimes.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class DecksWindowBehaviour;
class ProfileInstance;

/// The mover of a card picture: tweens it to its new place and scale when it moves between tiles.
class InDeckBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<InDeckBehaviour>& s);

    void SetScale(float scale);
    void SetPosition(Vec3 newPos);
    void SetPoolPosition();
    /// Moves the picture under `parent`, where it stood on screen, ready to tween to the parent's centre.
    void MoveUnder(Engine::Object& parent);
    void SetBinary(const Database::BinaryCard& _card) { card = _card; }

    Database::BinaryCard card;
    float currentScale = 1;
    Vec3 currenPosition{0};
    Engine::Ease typeEase = Engine::Ease::OutExpo;
    float speedTab = 0.25f;
    float speedChange = 0.5f;
    float LerpScaleSpeed = 0.25f;
    /// The picture went into the pool in place: its next move takes speedTab, else speedChange.
    bool typeAnim = true;
    Engine::Ref<CardViewBehaviour> cardView;

private:
    Engine::Tween scaleTween, moveTween;
};

/// A place that shows one card picture, with the card's name and its button panel: use, remove, information,
/// upgrade. The deck editor's slots and collection tiles, and the card windows' tiles, are these.
class DeckCardBehaviour : public Engine::Behaviour {
public:
    /// Whether the menu tutorial's card swap runs: a new card then shows its buttons rather than its window. One
    /// for every tile of the running client.
    static bool& ChangeCardTutorialStarted() {
        return Database::ClientLifetime().Of<Database::Held<DeckCardBehaviour, bool>>().value;
    }

    static void Describe(Engine::Schema<DeckCardBehaviour>& s);

    /// Fills a tile that owns its own picture (not-owned cards, the card windows).
    void Init(const Database::BinaryCard& card);
    void SetData(const ClientCardData& cardData, float scaleInDeck, DecksWindowBehaviour* windowBehaviour);
    void InitData(const ClientCardData& cardData);
    void UpdData(const ClientCardData& cardData);
    void UpdateAll();
    void UpdateButtonsPanel();
    /// The tile's tap.
    void ShowButtons();
    void HideButtons();
    /// The use button.
    void Choose();
    /// The remove button.
    void DeChoose();
    /// The tile's tap in swap mode.
    void Change();
    void SetCardName(const std::string& name);
    void SetCardText(Engine::Ref<CardTextDataBehaviour> _cardText) { cardText = _cardText; }
    const ClientCardData& GetPlayerCard() const { return PlayerCard; }
    bool IsInDeck() const;
    void OnEmptySlot(bool v);
    float GetHeightOffset() const;
    void InitEmptySlot();
    /// The tile shows a card.
    bool HasCard() const { return binaryCard.index != 0; }
    uint16_t CardId() const { return binaryCard.index; }
    bool ButtonsShown() const { return ButtonsBack && ButtonsBack->activeSelf(); }
    /// Forgets the shown picture: the back shows again.
    void ClearPicture();
    /// The information and upgrade buttons of an editor tile.
    void OpenCardWindowOfEditor();

    Engine::Ref<DecksWindowBehaviour> DeckWindow;
    Engine::Ref<CardViewBehaviour> cardView;
    Engine::Ref<CardTextDataBehaviour> cardText;
    Engine::Ref<InDeckBehaviour> inDeckBehaviour;
    Engine::Ref<Engine::Transform> CardRect;
    Database::BinaryCard binaryCard;
    Engine::Ref<Engine::Text> cardName;
    Engine::Ref<Engine::Object> ButtonsBack;
    bool shouldUpdateLevel = true;
    Engine::Ref<Engine::Object> cardBackImage;
    Engine::Ref<Engine::Object> UseButtonContainer, DeleteCardButton, UpgradeButton, InfoButton;
    Engine::Ref<ButtonWithPriceViewBehaviour> UpgradeButtonWithPrice;
    /// The tile's own canvas, raised over the fader while the button panel shows.
    Engine::Ref<Engine::Canvas> ownCanvas;
    ClientCardData PlayerCard;
    ProfileInstance* PlayerProfile = nullptr;
    float scale = 1;
    bool eventsSubscribed = false;

private:
    void TakeProfile();
    void RaiseOverFader(bool raised);
};

/// Turns a tile into a card that the player cannot use yet: its tap only explains why.
class NotFoundedCardBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<NotFoundedCardBehaviour>& s) {
        s.Field("ArenaText", &NotFoundedCardBehaviour::ArenaText);
        s.Field("button", &NotFoundedCardBehaviour::button);
    }

    /// Its arena is reached, the card not owned.
    void Opened(uint8_t arenaNumber, const Database::BinaryCard& card);
    /// Its arena is not reached yet.
    void Locked(uint8_t arenaNumber, const Database::BinaryCard& card);
    void ComingSoon(uint8_t arenaNumber, const Database::BinaryCard& card);

    Engine::Ref<Engine::Text> ArenaText;
    Engine::Ref<TarvexButton> button;

private:
    void Lock(const std::string& alert);
};

}  // namespace Tarvex::Client
