#pragma once

#include <cstdint>

#include "engine/scene/schema.h"
#include "engine/scene/transform.h"
#include "menu/decks/deck_card.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"

namespace Tarvex::Client {

class DecksWindowBehaviour;
class ProfileInstance;

/// Main window: a hand on the decks button while a deck card can be upgraded and the card upgrade is not taught
/// yet. Opening the decks window hands over to that window's steps.
class OpenDecksList : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<OpenDecksList>& s);
    /// A card of the active deck whose next level the player has the copies and the coins for.
    static bool HasCardsForUpgrade(ProfileInstance& profile);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::UpgradeCard); }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<Engine::Transform> DecksButton;
};

/// Decks window, first: on the first visit the collection shows its bottom, then scrolls to its top once.
class ScrollAllCards : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<ScrollAllCards>& s);

    uint16_t TutorialState() const override { return static_cast<uint16_t>(Database::SoftTutorialState::ShowCards); }
    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void OnFinish();

protected:
    /// A window closed before the scroll has ended stops the step: the next visit scrolls again.
    void OnDisable() override;

private:
    bool scrolling = false;
};

/// Decks window: a hand on the deck tile of the card to upgrade, then on the tile's upgrade button once its
/// buttons show; back to the tile whenever a tile hides its buttons.
class OpenCardWindow : public SoftTutorialBehaviour {
public:
    enum class TutorialProgressState : uint8_t { ShowOnCard = 0, ShowOnUpgrade = 1 };

    static void Describe(Engine::Schema<OpenCardWindow>& s);

    int32_t Priority() const override { return 2; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    TutorialProgressState State() const { return state; }
    DeckCardBehaviour* ChosenTile() const { return cardToUpgradeBehaviour.Get(); }

    Engine::Ref<Engine::Transform> CardsContainer;

private:
    /// The tile of the active deck's first affordable card among the children of CardsContainer; throws when
    /// there is none.
    DeckCardBehaviour& GetCardToUpgrade();
    void PointOnCard();
    void Unsubscribe();
    void ButtonsShown(DeckCardBehaviour& tile);
    void ButtonsHidden(DeckCardBehaviour& tile);
    void CardWindowOpened(DeckCardBehaviour& tile);

    TutorialProgressState state = TutorialProgressState::ShowOnCard;
    Engine::Ref<Engine::Transform> cardToUpgrade;
    Engine::Ref<DeckCardBehaviour> cardToUpgradeBehaviour;
};

/// Card window: a hand on the upgrade button while the shown card's upgrade is affordable; the card upgrade
/// window sets the chain's bit.
class UpgradeCard : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<UpgradeCard>& s);

    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    Engine::Ref<Engine::Transform> UpgradeButton;

private:
    void Clicked();
};

/// Decks window: would lead a new card into the deck. It never starts.
class AddNewCardToDeckSoftTutorial : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<AddNewCardToDeckSoftTutorial>& s);

    int32_t Priority() const override { return 1; }
    bool CanStartTutorial() override { return false; }
    void StartTutorial() override {}

    Engine::Ref<Engine::Transform> CardsContainer, DeckContainer;
};

/// Decks window: would lead a card swap. It never starts, so `started`, the deck tiles' flag, stays false.
class ChangeCardInDeckSoftTutorial : public SoftTutorialBehaviour {
public:
    static bool& started() { return DeckCardBehaviour::ChangeCardTutorialStarted(); }

    static void Describe(Engine::Schema<ChangeCardInDeckSoftTutorial>& s);

    int32_t Priority() const override { return 3; }
    bool CanStartTutorial() override { return false; }
    void StartTutorial() override {}

    Engine::Ref<Engine::Transform> DeckContainer, FoundedContainer;
    Engine::Ref<DecksWindowBehaviour> DecksWindow;
};

}  // namespace Tarvex::Client
