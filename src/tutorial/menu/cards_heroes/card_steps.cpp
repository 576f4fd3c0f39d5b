/*
 * Leads the player through upgrading a deck card: to the decks button, to the card's tile, to the
 * tile's upgrade button and then to the upgrade in the card window. The steps before the card
 * window share DeckCardToUpgrade, so the check that starts them and the search for the tile follow
 * one rule. OpenCardWindow moves between two progress states as a tile shows or hides its buttons.
 * The UpgradeCard bit closes the whole chain, while ScrollAllCards depends only on its own bit.
 */
#include "tutorial/menu/cards_heroes/card_steps.h"

#include <stdexcept>

#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_button.h"
#include "economy/top_panel/up_panel_behaviour.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "menu/cards/card_window.h"
#include "menu/decks/deck_card.h"
#include "menu/decks/decks_window.h"
#include "tutorial/menu/cards_heroes/step_support.h"
#include "tutorial/menu/cards_heroes/upgrade_offers.h"
#include "tutorial/menu/soft_tutorial_manager.h"

namespace Tarvex::Client {

using namespace Engine;
using Database::AnalyticOnBoardingStep;
using Database::SoftTutorialState;

// ---- OpenDecksList ----

void OpenDecksList::Describe(Schema<OpenDecksList>& s) { s.Field("DecksButton", &OpenDecksList::DecksButton); }

// OpenCardWindow starts on this same test, so the hand on the decks button is not shown unless
// there is a card to point at behind it.
bool OpenDecksList::HasCardsForUpgrade(ProfileInstance& profile) { return DeckCardToUpgrade(profile).has_value(); }

bool OpenDecksList::CanStartTutorial() {
    ProfileInstance* mirror = Profile();
    return mirror && !Has(SoftTutorialState::UpgradeCard) && HasCardsForUpgrade(*mirror);
}

void OpenDecksList::StartTutorial() {
    if (DecksButton) PointAtButton(*DecksButton);
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnDecksButton);
}

// ---- ScrollAllCards ----

void ScrollAllCards::Describe(Schema<ScrollAllCards>&) {}

bool ScrollAllCards::CanStartTutorial() { return Profile() && !Has(SoftTutorialState::ShowCards); }

void ScrollAllCards::StartTutorial() {
    const Ref<DecksWindowBehaviour> decks = object().Get<DecksWindowBehaviour>();
    // The step works only on the object that carries the decks window; any other placement is an
    // error in the content, not a case to skip quietly.
    if (!decks) throw std::runtime_error("The card scroll sits on an object without the decks window");
    // Raised before the scroll is asked for, so that a callback arriving at once can lower it
    // again. Set afterwards, it would stay up with no scroll running.
    scrolling = true;
    // The scroll may outlast this component, so the callback holds a Ref and does nothing once
    // that is empty.
    Ref<ScrollAllCards> self(this);
    decks->ScrollAllDeckIfTutorial([self] {
        if (self) self->OnFinish();
    });
}

void ScrollAllCards::OnFinish() {
    // Lowered before the report, so that if the report disables this component, OnDisable does not
    // report a second end.
    scrolling = false;
    ReportComplete(true);
}

// A disable in mid-scroll ends the step as stopped, not complete. With no scroll running there is
// nothing to report.
void ScrollAllCards::OnDisable() {
    if (!scrolling) return;
    scrolling = false;
    ReportSelfStopped();
}

// ---- OpenCardWindow ----

void OpenCardWindow::Describe(Schema<OpenCardWindow>& s) { s.Field("CardsContainer", &OpenCardWindow::CardsContainer); }

bool OpenCardWindow::CanStartTutorial() {
    ProfileInstance* mirror = Profile();
    return mirror && !Has(SoftTutorialState::UpgradeCard) && OpenDecksList::HasCardsForUpgrade(*mirror);
}

void OpenCardWindow::StartTutorial() {
    state = TutorialProgressState::ShowOnCard;
    // Comes before the listeners because it may throw, and then none of them is left behind. It
    // also stores the tile that they compare against.
    PointOnCard();
    Listen(SoftTutorialEvents::CardShowButtons, [this](DeckCardBehaviour& tile) { ButtonsShown(tile); });
    Listen(SoftTutorialEvents::CardHideButtons, [this](DeckCardBehaviour& tile) { ButtonsHidden(tile); });
    Listen(SoftTutorialEvents::OpenCardWindow, [this](DeckCardBehaviour& tile) { CardWindowOpened(tile); });
}

// Looks the card up afresh on each call, since the deck or the stock may have changed after
// CanStartTutorial. It throws both when no card qualifies and when the qualifying card has no tile
// in the container; callers that run later than the start must catch this.
DeckCardBehaviour& OpenCardWindow::GetCardToUpgrade() {
    ProfileInstance* mirror = Profile();
    const std::optional<uint16_t> card = mirror ? DeckCardToUpgrade(*mirror) : std::nullopt;
    if (!card) {
        throw std::runtime_error(
            "For some reason, we did not find a card for upgrade, although we checked that it exists");
    }
    if (CardsContainer) {
        for (const std::unique_ptr<Object>& child : CardsContainer->object().children()) {
            const Ref<DeckCardBehaviour> tile = child->Get<DeckCardBehaviour>();
            if (tile && tile->CardId() == *card) return *tile;
        }
    }
    throw std::runtime_error("For some reason, we did not find a card rect with index as card for upgrade");
}

void OpenCardWindow::PointOnCard() {
    DeckCardBehaviour& tile = GetCardToUpgrade();
    // Kept so that the listeners can tell this tile from the others by address.
    cardToUpgradeBehaviour = Ref<DeckCardBehaviour>(&tile);
    cardToUpgrade = Ref<Transform>(&tile.transform());
    PointAtButton(tile.transform());
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnCardToUpgrade);
}

void OpenCardWindow::ButtonsShown(DeckCardBehaviour& tile) {
    // Buttons shown on another tile leave both the hand and the progress as they are.
    if (&tile != cardToUpgradeBehaviour.Get()) return;
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnCardInfo);
    // Without an upgrade button the hand stays on the tile, but the progress still moves on, so
    // opening the card window can end the step.
    if (tile.UpgradeButton) PointAtButton(tile.UpgradeButton->transform());
    state = TutorialProgressState::ShowOnUpgrade;
}

void OpenCardWindow::ButtonsHidden(DeckCardBehaviour&) {
    // Before the buttons were shown the hand is already on the tile, so there is nothing to move
    // back.
    if (state != TutorialProgressState::ShowOnUpgrade) return;
    state = TutorialProgressState::ShowOnCard;
    try {
        // Searches again instead of reusing the stored tile, so the hand may come back to a
        // different card.
        PointOnCard();
    } catch (const std::exception& error) {
        // The card went meanwhile: the step ends, and the window's next check may find another.
        Log::Error("{}", error.what());
        ReportSelfStopped();
        StopTutorial();
    }
}

void OpenCardWindow::CardWindowOpened(DeckCardBehaviour& tile) {
    // Only the pointed tile counts, and only after its buttons were shown; a window opened for any
    // other card leaves the step running.
    if (state != TutorialProgressState::ShowOnUpgrade || &tile != cardToUpgradeBehaviour.Get()) return;
    ReportSelfStopped();
    StopTutorial();
    // The bit completed here is not UpgradeCard. That one must stay unset, or the UpgradeCard step
    // could not start in the window just opened.
    if (SoftTutorialManager* manager = Manager()) manager->CompliteTutorial(SoftTutorialState::AddNewCardIntoDeck);
    if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) panel->BackButtonBlick();
}

void OpenCardWindow::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    Unsubscribe();
}

// Mirrors the three Listen calls in StartTutorial; an event added there must be removed here too.
void OpenCardWindow::Unsubscribe() {
    SoftTutorialEvents::CardShowButtons.Remove(*this);
    SoftTutorialEvents::CardHideButtons.Remove(*this);
    SoftTutorialEvents::OpenCardWindow.Remove(*this);
}

// ---- UpgradeCard ----

void UpgradeCard::Describe(Schema<UpgradeCard>& s) { s.Field("UpgradeButton", &UpgradeCard::UpgradeButton); }

bool UpgradeCard::CanStartTutorial() {
    ProfileInstance* mirror = Profile();
    if (!mirror || Has(SoftTutorialState::UpgradeCard)) return false;
    const auto* window = CurrentWindowAs<CardWindowBehaviour>();
    if (!window) return false;
    // Tests the card whose window is open, which need not be the one that DeckCardToUpgrade would
    // pick.
    const ClientCardData card = mirror->inventory().GetCardData(window->CardId());
    return CardUpgradeAffordable(card, mirror->Stock().GetCount(CurrencyType::Soft));
}

void UpgradeCard::StartTutorial() {
    if (UpgradeButton) PointAtButton(*UpgradeButton);
    Listen(SoftTutorialEvents::CardUpgradeClicked, [this] { Clicked(); });
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnUpgradeCard);
}

void UpgradeCard::Clicked() {
    // Stopping first takes off the click listener, so a second click does not complete the step
    // again.
    StopTutorial();
    if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) panel->BackButtonBlick();
    ReportComplete(true);
}

void UpgradeCard::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    SoftTutorialEvents::CardUpgradeClicked.Remove(*this);
}

// ---- The steps that never start ----

void AddNewCardToDeckSoftTutorial::Describe(Schema<AddNewCardToDeckSoftTutorial>& s) {
    // For this step and the next, only the fields they expose to the schema are set up here.
    s.Field("CardsContainer", &AddNewCardToDeckSoftTutorial::CardsContainer);
    s.Field("DeckContainer", &AddNewCardToDeckSoftTutorial::DeckContainer);
}

void ChangeCardInDeckSoftTutorial::Describe(Schema<ChangeCardInDeckSoftTutorial>& s) {
    s.Field("DeckContainer", &ChangeCardInDeckSoftTutorial::DeckContainer);
    s.Field("FoundedContainer", &ChangeCardInDeckSoftTutorial::FoundedContainer);
    s.Field("DecksWindow", &ChangeCardInDeckSoftTutorial::DecksWindow);
}

}  // namespace Tarvex::Client
