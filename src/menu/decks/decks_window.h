#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/ui/window_manager.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menu/decks/deck_card.h"
#include "menu/decks/deck_hero.h"
#include "menu/decks/deck_panels.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The deck editor: the active deck's eight slots, the collection, the cards not owned yet, the deck tabs, the
/// deck's hero, the mana limit and the card counts. The player puts cards in, takes them out and swaps them by
/// taps; every change goes to the server as a deck command, and the editor moves the card pictures itself.
/// It lives as long as the menu scene.
class DecksWindowBehaviour : public WindowBehaviour {
public:
    static constexpr size_t kCardWindow = 0, kCardUpgradeWindow = 1;
    static constexpr uint8_t kExpParticles = 10;

    static void Describe(Engine::Schema<DecksWindowBehaviour>& s);
    void Init(std::function<void()> callback) override;

    // Tiles and buttons.
    void CardClick(DeckCardBehaviour& card);
    void OpenCardWindow();
    void CardToEmpty(uint16_t index);
    void CardChoose(DeckCardBehaviour& deck_card);
    void ChangeCard(DeckCardBehaviour& deckCardTarget);
    void BackCardToEmpty(uint16_t index);
    void FaderClick();
    void MissClick() {}
    void ChangeDeck(int deck);
    void NextHero();
    void PreviousHero();
    void OnScrolls() {}

    // The card windows.
    DeckCardBehaviour* GetClickedCard() const { return ClickedCard.Get(); }
    /// The card last tapped, by id: a rebuild may give its tile another card meanwhile.
    uint16_t ClickedCardId() const { return clickedCardId; }
    void ForgetClickedCard() { ClickedCard = {}; }
    void ChosenCardForDragReset() { ChosenCardForDrag = {}; }
    void WindowUpgradeCardOpen();
    void WindowUpgradeCardClose();
    /// The tile of the editor that shows `cardId` now: a deck slot or a collection tile.
    DeckCardBehaviour* TileOf(uint16_t cardId) const;

    // Scrolling for the tutorials.
    void ScrollToCard(DeckCardBehaviour& card);
    void ScrollDeckOnTop();
    void ScrollAllDeckIfTutorial(std::function<void()> onFinish);

    // The picture pool of the panels.
    Engine::Ref<InDeckBehaviour> GetCardPool(uint16_t idCard);
    void SetCardPool(uint16_t _index, InDeckBehaviour& _card, bool inPosition);
    /// Rebuilds the editor's layout now.
    void RebuildLayout();

    bool InSwapMode() const { return isChoosenCard; }
    ProfileInstance* profile() const { return Profile; }
    size_t PooledCount() const { return pool.size(); }

    // Scene references.
    Engine::Ref<Engine::Text> DeckNumber, MaxMana, FoundedCards, TotalCards, SortText;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Transform> ContentRect, ViewPortRect;
    Engine::Ref<DeckHeroBehaviour> HeroPanel;
    Engine::Ref<Engine::Object> Fader, ChooseFader, MissClickObject;
    Engine::Ref<Engine::Transform> PoolCardsRect;
    Engine::Ref<Engine::CanvasGroup> ListCanvasGroup, NotFoundedListCanvasGroup;
    std::string cardPictureTemplate, notFoundedTemplate;
    Engine::Ref<Engine::Transform> NotFoundedGrid;
    Engine::Ref<DeckTabPanel> deckTabPanel;
    Engine::Ref<DeckCardBehaviour> DeckChosenCard;
    Engine::Ref<Engine::Object> ChosenCardContainer, HeroObject;
    Engine::Ref<InDeckPanel> inDeckPanel;
    Engine::Ref<InFoundDeckPanel> inFoundDeckPanel;
    float ScrollToCardSpeed = 0.2f;
    float scaleInList = 0.8f;
    bool isFaderClick = true;

protected:
    void SelfOpen() override;
    void SelfClose() override;
    void Update() override;

private:
    void InitCards();
    void InitTabs();
    void InitTexts();
    void CreateCardView(uint16_t id);
    void CheckNewCard();
    void OnShow();
    void ClickedCardReset();
    void ChooseThings();
    void DeChooseThings();
    void DeChoose();
    void Tremor(bool on);
    void SynchronizeWithProfile();
    void CardRepeat();
    void MoveContentTowards(Vec2 target);
    Engine::Routine RebuildLayoutLater();
    Engine::Routine ScrollAllDeck(std::function<void()> onFinish);

    ProfileInstance* Profile = nullptr;
    std::map<uint16_t, Engine::Ref<InDeckBehaviour>> pool;
    std::vector<Engine::Ref<DeckCardBehaviour>> DeckCardNotFounded;
    Engine::Ref<DeckCardBehaviour> ClickedCard;
    Engine::Ref<InDeckBehaviour> ChosenCard;
    bool isChoosenCard = false;
    Engine::Ref<DeckCardBehaviour> PreviousParent;
    Engine::Ref<InDeckBehaviour> rememberedLastTouchedCard;
    Engine::Ref<InDeckBehaviour> ChosenCardForDrag;
    uint16_t isEndDrag = 0;
    uint16_t clickedCardId = 0;
    uint16_t chosenCardId = 0;
    bool isEmptyTocard = false, isEmptyTocard2 = false;
    bool isCardToEmpty = false, isCardToEmpty2 = false;
    /// The card of the last put-in and of the last take-out.
    uint16_t putInCard = 0, takenOutCard = 0;
    bool inTabDeck = false;
    Vec2 contentPosition{0};
    bool JustScroll = false;
    bool isTutorScrollBlock = false, startAnimation = false;
};

}  // namespace Tarvex::Client
