/*
 * Runs the deck editor: it builds a pool of card pictures, has the deck and collection panels show
 * them, and turns taps into deck edits. An edit sets pending flags and asks the active set to
 * replace a card; the tiles follow when a profile event reaches SynchronizeWithProfile, which
 * plays one pending step or, with none pending, rebuilds the view. Choosing a card starts a swap
 * mode, which a swap or DeChoose ends. Update scrolls the list towards contentPosition, except
 * while a tween moves it.
 */
#include "menu/decks/decks_window.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"
#include "menu/cards/card_upgrade_window.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {
constexpr float kRebuildDelay = 0.1f;
constexpr float kScrollTopSeconds = 0.3f;
constexpr float kScrollAllSeconds = 2;

void Trigger(Object& object, std::string_view trigger) {
    if (Ref<Animator> animator = object.Get<Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

void DecksWindowBehaviour::Describe(Schema<DecksWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("DeckNumber", &DecksWindowBehaviour::DeckNumber);
    s.Field("MaxMana", &DecksWindowBehaviour::MaxMana);
    s.Field("FoundedCards", &DecksWindowBehaviour::FoundedCards);
    s.Field("TotalCards", &DecksWindowBehaviour::TotalCards);
    s.Field("SortText", &DecksWindowBehaviour::SortText);
    s.Field("scrollRect", &DecksWindowBehaviour::scrollRect);
    s.Field("ContentRect", &DecksWindowBehaviour::ContentRect);
    s.Field("ViewPortRect", &DecksWindowBehaviour::ViewPortRect);
    s.Field("HeroPanel", &DecksWindowBehaviour::HeroPanel);
    s.Field("Fader", &DecksWindowBehaviour::Fader);
    s.Field("ChooseFader", &DecksWindowBehaviour::ChooseFader);
    s.Field("MissClickObject", &DecksWindowBehaviour::MissClickObject);
    s.Field("PoolCardsRect", &DecksWindowBehaviour::PoolCardsRect);
    s.Field("ListCanvasGroup", &DecksWindowBehaviour::ListCanvasGroup);
    s.Field("NotFoundedListCanvasGroup", &DecksWindowBehaviour::NotFoundedListCanvasGroup);
    s.Field("cardPictureTemplate", &DecksWindowBehaviour::cardPictureTemplate);
    s.Field("notFoundedTemplate", &DecksWindowBehaviour::notFoundedTemplate);
    s.Field("NotFoundedGrid", &DecksWindowBehaviour::NotFoundedGrid);
    s.Field("deckTabPanel", &DecksWindowBehaviour::deckTabPanel);
    s.Field("DeckChosenCard", &DecksWindowBehaviour::DeckChosenCard);
    s.Field("ChosenCardContainer", &DecksWindowBehaviour::ChosenCardContainer);
    s.Field("HeroObject", &DecksWindowBehaviour::HeroObject);
    s.Field("inDeckPanel", &DecksWindowBehaviour::inDeckPanel);
    s.Field("inFoundDeckPanel", &DecksWindowBehaviour::inFoundDeckPanel);
    s.Field("ScrollToCardSpeed", &DecksWindowBehaviour::ScrollToCardSpeed);
    s.Field("scaleInList", &DecksWindowBehaviour::scaleInList);
    s.Operation("FaderClick", &DecksWindowBehaviour::FaderClick);
    s.Operation("MissClick", &DecksWindowBehaviour::MissClick);
    s.Operation("ChangeDeck", &DecksWindowBehaviour::ChangeDeck);
    s.Operation("NextHero", &DecksWindowBehaviour::NextHero);
    s.Operation("PreviousHero", &DecksWindowBehaviour::PreviousHero);
    s.Operation("OnScrolls", &DecksWindowBehaviour::OnScrolls);
    s.Operation("OpenCardWindow", &DecksWindowBehaviour::OpenCardWindow);
}

// ---- Start ----

void DecksWindowBehaviour::Init(std::function<void()> callback) {
    ClientWorld* world = ClientWorld::Instance();
    Profile = ProfileOrNull();
    if (HeroPanel) HeroPanel->Init();
    // The pictures made here wait in the pool until SelfOpen puts them into tiles through OnShow.
    InitCards();
    InitTabs();
    InitTexts();
    if (Profile) {
        Listen(Profile->HeroSelectEvent, [this](uint16_t) {
            if (HeroPanel) HeroPanel->Init();
        });
        // Both events lead to the same handler, which plays at most one pending step per call. An
        // edit that causes two notifications therefore runs in two stages.
        Listen(Profile->Decks().DeckChangeEvent, [this] { SynchronizeWithProfile(); });
        Listen(Profile->PlayerProfileUpdated, [this] { SynchronizeWithProfile(); });
    }
    // The card windows are the editor's own: the window manager lists only the menu's windows.
    for (const Ref<WindowBehaviour>& child : childs_windows) {
        if (!child) continue;
        child->Init([] {});
        child->Close();
    }
    if (callback) callback();
    // One deck with fewer than kDeckSize cards is enough to send the request, once, with 0 for
    // both cards. It goes out after the callback, and not at all when the collection is empty or
    // there is no client world.
    if (Profile && !Profile->Decks().In_collection().empty()) {
        const auto& sets = Profile->Decks().CardSets();
        const bool anyShort = std::ranges::any_of(
            sets, [](const auto& set) { return set && set->Cards().size() < DecksCollection::kDeckSize; });
        if (anyShort && world) NetworkMessageHelper::ChangeCardInDeck(*world, 0, 0);
    }
}

void DecksWindowBehaviour::InitCards() {
    // Init appends the slots, so a second call on a filled panel would double them.
    if (inDeckPanel && inDeckPanel->DeckCardsObjects().empty()) inDeckPanel->Init(*this);
    if (inFoundDeckPanel) inFoundDeckPanel->Init(*this);
    if (!Profile) return;
    const DecksCollection& decks = Profile->Decks();
    for (const uint16_t id : decks.In_deck()) {
        // The low byte is what CreateCardView looks up, and 0 there means no card: 256 (0x100) is
        // skipped, 259 (0x103) is not.
        if ((id & 0xFF) != 0) CreateCardView(id);
    }
    for (const uint16_t id : decks.In_collection()) CreateCardView(id);
    // Tiles for cards the player lacks stay out of the pool. DeckCardNotFounded keeps them so that
    // CheckNewCard can hide one when its card is gained. An id missing from the card table gets no
    // tile.
    const auto addNotOwned = [&](uint16_t id, bool opened) {
        const Database::BinaryCard* card = Database::Cards::Instance().Find(id);
        Ref<Object> made = card ? runtime().templates().Instantiate(
                                      notFoundedTemplate, NotFoundedGrid ? &NotFoundedGrid->object() : nullptr)
                                : Ref<Object>();
        DeckCardBehaviour* tile = made ? made->Get<DeckCardBehaviour>().Get() : nullptr;
        if (!tile) return;
        made->SetName("Card" + std::to_string(id));
        tile->Init(*card);
        // Not owned, but its cost is known: the drop shows it.
        if (tile->cardText) tile->cardText->SetManaCost(card->manaCost);
        const uint8_t arena = Database::Cards::Instance().GetArenaNumber(id);
        if (Ref<NotFoundedCardBehaviour> notFound = made->Get<NotFoundedCardBehaviour>()) {
            if (opened) {
                notFound->Opened(arena, *card);
            } else {
                notFound->Locked(arena, *card);
            }
        }
        if (tile->cardView) {
            tile->cardView->SetLabelNew(false);
            // A card not owned has no copies to count.
            if (tile->cardView->ProgressBar) tile->cardView->ProgressBar->object().SetActive(false);
        }
        if (tile->inDeckBehaviour) tile->inDeckBehaviour->transform().SetLocalScale(Vec3(scaleInList));
        DeckCardNotFounded.emplace_back(tile);
    };
    for (const uint16_t id : decks.NotFound()) addNotOwned(id, true);
    for (const uint16_t id : decks.Unavailable()) addNotOwned(id, false);
}

// The table is searched by the low byte, while the pool is keyed by the full id: 259 finds card 3
// and is stored under 259. The duplicate check can't see pictures held by tiles, so a card that is
// on show must be pooled before this is called for it.
void DecksWindowBehaviour::CreateCardView(uint16_t id) {
    const Database::BinaryCard* card = Database::Cards::Instance().Find(static_cast<uint8_t>(id));
    if (!card || pool.contains(id)) return;
    Ref<Object> made =
        runtime().templates().Instantiate(cardPictureTemplate, PoolCardsRect ? &PoolCardsRect->object() : nullptr);
    if (!made) return;
    made->SetName("Picture" + std::to_string(card->index));
    if (Ref<CardViewBehaviour> view = made->Get<CardViewBehaviour>()) view->Init(*card);
    Ref<InDeckBehaviour> mover = made->Get<InDeckBehaviour>();
    if (!mover) return;
    mover->SetBinary(*card);
    pool[id] = mover;
}

void DecksWindowBehaviour::InitTabs() {
    if (!deckTabPanel) deckTabPanel = object().Get<DeckTabPanel>();
    if (deckTabPanel) deckTabPanel->Init();
}

void DecksWindowBehaviour::InitTexts() {
    if (!Profile) return;
    const DecksCollection& decks = Profile->Decks();
    if (DeckNumber) DeckNumber->SetText(Database::Locales::Get("locale:940", decks.Active_set_id() + 1));
    if (MaxMana) MaxMana->SetText(std::to_string(Profile->MaxMana()));
    // Empty places in the deck are 0 and don't count: seven cards and a 0 in the deck with 20 in
    // the collection show 27.
    const auto inDeck = std::ranges::count_if(decks.In_deck(), [](uint16_t id) { return id != 0; });
    if (FoundedCards) FoundedCards->SetText(std::to_string(inDeck + static_cast<long>(decks.In_collection().size())));
    if (TotalCards) {
        TotalCards->SetText(" / " + std::to_string(Database::Cards::Instance().GetEnabledCardsByArena().size()));
    }
    if (SortText) SortText->SetText(decks.CurrentSortName());
}

// ---- Opening and closing ----

void DecksWindowBehaviour::SelfOpen() {
    object().SetActive(true);
    ClickedCardReset();
    ChosenCardForDrag = {};
    if (Fader) Fader->SetActive(false);
    const Ref<WindowManager> manager = WindowManager::Instance();
    // Coming back from the upgrade window keeps the scroll position; otherwise the list starts at
    // the top.
    const bool fromUpgrade = manager && dynamic_cast<CardUpgradeWindowBehavior*>(manager->PreviousWindow());
    if (!fromUpgrade && scrollRect) scrollRect->SetNormalizedPosition({0, 1});
    if (deckTabPanel) deckTabPanel->CloseInTutor();
    // Drops a put-in, swap or tab change still waiting, so that a late notification isn't played
    // as that step on tiles OnShow has just filled.
    isEmptyTocard = isEmptyTocard2 = false;
    isEndDrag = 0;
    inTabDeck = false;
    OnShow();
    StartRoutine(RebuildLayoutLater());
}

Routine DecksWindowBehaviour::RebuildLayoutLater() {
    co_await Seconds(kRebuildDelay);
    RebuildLayout();
}

void DecksWindowBehaviour::SelfClose() {
    if (isChoosenCard) {
        // The chosen picture goes back to its tile, so the next opening doesn't start in swap
        // mode.
        DeChoose();
        if (DeckChosenCard && DeckChosenCard->cardView) DeckChosenCard->cardView->BecomeRaycasted(true);
    }
    object().SetActive(false);
    // A tutorial scroll cut short by the closing must not leave the list pinned or locked.
    isTutorScrollBlock = startAnimation = false;
    if (scrollRect) scrollRect->SetEnabled(true);
}

void DecksWindowBehaviour::OnShow() {
    if (inDeckPanel) inDeckPanel->Show();
    if (inFoundDeckPanel) inFoundDeckPanel->Show();
}

void DecksWindowBehaviour::RebuildLayout() {
    if (UiSystem* ui = UiSystem::Of(runtime())) ui->LayoutNow();
}

// ---- Taps ----

void DecksWindowBehaviour::CardClick(DeckCardBehaviour& card) {
    if (isChoosenCard || !Profile) return;
    ClickedCard = Ref<DeckCardBehaviour>(&card);
    const uint16_t id = card.CardId();
    clickedCardId = id;
    // ViewCard is called only for a card still marked new, so the mark is read before CardNewFlag
    // runs. The tile's label and flag were filled when the card was shown and are reset
    // separately.
    if (Profile->inventory().GetCardData(id).isNew) Profile->ViewCard(id);
    Profile->inventory().CardNewFlag(id);
    if (card.cardView) card.cardView->SetLabelNew(false);
    card.PlayerCard.isNew = false;
    ChosenCardForDrag = card.inDeckBehaviour;
    // Unlike ChosenCardForDrag this outlives the fader: WindowUpgradeCardClose needs it to place
    // the particles.
    rememberedLastTouchedCard = card.inDeckBehaviour;
    if (Fader) Fader->SetActive(true);
    ScrollToCard(card);
}

void DecksWindowBehaviour::ClickedCardReset() {
    if (ClickedCard) {
        ClickedCard->HideButtons();
        if (ClickedCard->cardView) ClickedCard->cardView->SetLabelNew(false);
    }
    ClickedCard = {};
}

void DecksWindowBehaviour::FaderClick() {
    // CardChoose and SynchronizeWithProfile call this too, to end a tap. While isFaderClick is
    // false, their calls clear nothing either.
    if (!isFaderClick) return;
    ClickedCardReset();
    ChosenCardForDrag = {};
    if (Fader) Fader->SetActive(false);
}

void DecksWindowBehaviour::OpenCardWindow() {
    if (Fader) Fader->SetActive(false);
    // Held apart: whoever hears of the hidden buttons may change the clicked card meanwhile.
    const Ref<DeckCardBehaviour> clicked = ClickedCard;
    if (clicked) clicked->HideButtons();
    const Ref<WindowManager> manager = WindowManager::Instance();
    // With no window to open it ends here: the buttons are already hidden, but no tutorial event
    // is sent.
    if (!manager || childs_windows.size() <= kCardWindow || !childs_windows[kCardWindow]) return;
    manager->NotWait();
    manager->OpenWindow(*childs_windows[kCardWindow]);
    if (clicked) SoftTutorialEvents::OpenCardWindow.Invoke(*clicked);
}

// Searches the deck first, then the collection. A tile without a picture doesn't count, whatever
// id it reports; null means neither panel shows the card.
DeckCardBehaviour* DecksWindowBehaviour::TileOf(uint16_t cardId) const {
    const auto find = [cardId](const std::vector<Ref<DeckCardBehaviour>>& tiles) -> DeckCardBehaviour* {
        for (const Ref<DeckCardBehaviour>& tile : tiles) {
            if (tile && tile->inDeckBehaviour && tile->CardId() == cardId) return tile.Get();
        }
        return nullptr;
    };
    DeckCardBehaviour* tile = inDeckPanel ? find(inDeckPanel->DeckCardsObjects()) : nullptr;
    if (!tile && inFoundDeckPanel) tile = find(inFoundDeckPanel->DeckCardsObjects());
    return tile;
}

// ---- Edits ----

void DecksWindowBehaviour::CardToEmpty(uint16_t index) {
    // The argument is a card id, not a slot. ReplaceCards takes the card to leave and then the
    // card to come, so a leading 0 fills an empty place. Flags and id are set before the call, so
    // a notification raised within it already finds them. There are two flags because the first
    // notification moves the card and the second closes the fader.
    if (!Profile || !Profile->Decks().ActiveSet()) return;
    isEmptyTocard = isEmptyTocard2 = true;
    // A take-out still waiting for its answer must not close the fader of this edit.
    isCardToEmpty2 = false;
    putInCard = index;
    Profile->Decks().ActiveSet()->ReplaceCards(0, index);
}

// The reverse of CardToEmpty: with 0 as the incoming card the place becomes empty. Clearing
// isEmptyTocard2 keeps an earlier put-in from closing the fader of this edit.
void DecksWindowBehaviour::BackCardToEmpty(uint16_t index) {
    if (!Profile || !Profile->Decks().ActiveSet()) return;
    isCardToEmpty = isCardToEmpty2 = true;
    isEmptyTocard2 = false;
    takenOutCard = index;
    Profile->Decks().ActiveSet()->ReplaceCards(index, 0);
    SoftTutorialEvents::CardChangeRevert.Invoke();
}

// Starts swap mode by moving the picture to the DeckChosenCard tile, without passing through the
// pool. The source tile keeps pointing to the picture: CardRepeat later finds the tile through it,
// and DeChoose has only to move the picture back.
void DecksWindowBehaviour::CardChoose(DeckCardBehaviour& deck_card) {
    if (!deck_card.inDeckBehaviour || !DeckChosenCard) return;
    isChoosenCard = true;
    ChosenCard = deck_card.inDeckBehaviour;
    chosenCardId = deck_card.CardId();
    // Must run before ChooseThings, which makes DeckChosenCard the clicked card; later it would
    // reset that one.
    FaderClick();
    PreviousParent = Ref<DeckCardBehaviour>(&deck_card);
    ChosenCard->MoveUnder(DeckChosenCard->object());
    DeckChosenCard->inDeckBehaviour = ChosenCard;
    ChosenCard->SetPosition(Vec3(0));
    ChosenCard->SetScale(DeckChosenCard->scale);
    if (DeckChosenCard->cardName && deck_card.cardName) DeckChosenCard->cardName->SetText(deck_card.cardName->text);
    DeckChosenCard->SetCardName(deck_card.binaryCard.title);
    ChooseThings();
}

void DecksWindowBehaviour::ChooseThings() {
    if (MissClickObject) MissClickObject->SetActive(true);
    if (ChosenCardContainer) ChosenCardContainer->SetActive(true);
    if (ChooseFader) ChooseFader->SetActive(true);
    if (HeroObject) HeroObject->SetActive(false);
    ClickedCard = DeckChosenCard;
    Tremor(true);
    if (DeckChosenCard) Trigger(DeckChosenCard->object(), "Tremor");
}

void DecksWindowBehaviour::Tremor(bool on) {
    if (ListCanvasGroup) ListCanvasGroup->alpha = on ? 0.f : 1.f;
    if (NotFoundedListCanvasGroup) NotFoundedListCanvasGroup->alpha = on ? 0.f : 1.f;
    // Faded lists take no taps: only deck slots can receive the chosen card.
    if (ListCanvasGroup) ListCanvasGroup->blocksRaycasts = !on;
    if (NotFoundedListCanvasGroup) NotFoundedListCanvasGroup->blocksRaycasts = !on;
    if (!inDeckPanel) return;
    for (const Ref<DeckCardBehaviour>& slot : inDeckPanel->DeckCardsObjects()) {
        // Slots without a picture neither tremble nor glow. Switching off brings back each card's
        // earlier glow state, not a fixed one.
        if (!slot || !slot->inDeckBehaviour) continue;
        Trigger(slot->object(), on ? "Tremor" : "Normal");
        if (!slot->cardView) continue;
        if (on) {
            slot->cardView->SetStateCanUpdate(std::nullopt, CardGlowState::Tremor);
        } else {
            slot->cardView->SetPreviousGlowState();
        }
    }
}

// Requests the swap and leaves swap mode; the pictures change places in CardRepeat. isEndDrag
// holds the deck card to be replaced and doubles as the pending mark, with 0 for none. It is set
// before ReplaceCards, so a notification during that call already runs CardRepeat.
void DecksWindowBehaviour::ChangeCard(DeckCardBehaviour& deckCardTarget) {
    if (!isChoosenCard || !Profile || !Profile->Decks().ActiveSet()) return;
    if (Ref<SoundsPlayerManager> sounds = SoundsPlayerManager::Instance()) {
        sounds->PlaySound(SoundName::Card_change_menu);
    }
    isEndDrag = deckCardTarget.CardId();
    SoftTutorialEvents::CardChangeOnOtherClick.Invoke(deckCardTarget);
    Profile->Decks().ActiveSet()->ReplaceCards(deckCardTarget.CardId(), chosenCardId);
    DeChooseThings();
}

// Ends swap mode without returning the picture, which is left to DeChoose or CardRepeat.
// chosenCardId is kept on purpose: CardRepeat still needs it when the notification comes after
// ChangeCard has finished. A second call returns at once.
void DecksWindowBehaviour::DeChooseThings() {
    if (!isChoosenCard) return;
    Tremor(false);
    if (ChosenCard) ChosenCard->SetPosition(Vec3(0));
    if (ChosenCardContainer) ChosenCardContainer->SetActive(false);
    if (MissClickObject) MissClickObject->SetActive(false);
    if (ChooseFader) ChooseFader->SetActive(false);
    if (HeroObject) HeroObject->SetActive(true);
    if (DeckChosenCard) DeckChosenCard->inDeckBehaviour = {};
    PreviousParent = {};
    ChosenCard = {};
    isChoosenCard = false;
    ClickedCard = {};
}

// Cancels the choice: the picture returns to its source tile at that tile's scale. This has to
// precede DeChooseThings, which forgets both PreviousParent and ChosenCard.
void DecksWindowBehaviour::DeChoose() {
    if (!isChoosenCard || !PreviousParent) return;
    if (ChosenCard) {
        ChosenCard->MoveUnder(PreviousParent->object());
        ChosenCard->SetPosition(Vec3(0));
        ChosenCard->SetScale(PreviousParent->scale);
    }
    DeChooseThings();
}

void DecksWindowBehaviour::ChangeDeck(int deck) {
    // Decks count from 0: with three sets, 0 to 2 are accepted and other numbers are ignored.
    if (!Profile || deck < 0 || static_cast<size_t>(deck) >= Profile->Decks().CardSets().size()) return;
    inTabDeck = true;
    // A tab in swap mode puts the chosen card back where it came from.
    DeChoose();
    Profile->Decks().ChooseSet(static_cast<uint8_t>(deck));
    RebuildLayout();
}

void DecksWindowBehaviour::NextHero() {
    if (Profile) Profile->SelectNextHero();
}

void DecksWindowBehaviour::PreviousHero() {
    if (Profile) Profile->SelectPreviousHero();
}

// ---- Notifications ----

void DecksWindowBehaviour::SynchronizeWithProfile() {
    // One step is played per call, and a swap goes before the rest. When card 12 is put in, the
    // first call frees its collection tile and fills a free slot, and the second closes the fader.
    // In each move the panel that gives the card up goes first, since the other can take it only
    // from the pool.
    if (isEndDrag != 0) {
        CardRepeat();
    } else if (isCardToEmpty) {
        isCardToEmpty = false;
        if (inDeckPanel) inDeckPanel->CardToEmpty(takenOutCard);
        if (inFoundDeckPanel) inFoundDeckPanel->EmptyToCard(takenOutCard);
    } else if (isCardToEmpty2) {
        isCardToEmpty2 = false;
        FaderClick();
    } else if (isEmptyTocard) {
        isEmptyTocard = false;
        if (inFoundDeckPanel) inFoundDeckPanel->GetCardToEmpty(putInCard);
        if (inDeckPanel) inDeckPanel->GetCardToEmpty(putInCard);
    } else if (isEmptyTocard2) {
        isEmptyTocard2 = false;
        FaderClick();
    } else if (inTabDeck) {
        // Only tabs, hero and texts are refreshed here; the tiles change when a further
        // notification reaches the last branch.
        inTabDeck = false;
        InitTabs();
        if (HeroPanel) HeroPanel->Init();
        InitTexts();
    } else {
        // Both panels are emptied first, because CheckNewCard compares the pool with the profile's
        // cards and OnShow fills tiles only from the pool.
        if (inDeckPanel) inDeckPanel->Hide();
        if (inFoundDeckPanel) inFoundDeckPanel->Hide();
        CheckNewCard();
        if (HeroPanel) HeroPanel->Init();
        InitTabs();
        InitTexts();
        OnShow();
    }
}

// Both cards are released before either is placed. With 12 chosen from the collection and 40 in
// deck slot 3, the collection pools 12 and remembers its tile, the deck pools 40 and remembers
// slot 3, then 40 goes to that tile and 12 to slot 3.
void DecksWindowBehaviour::CardRepeat() {
    const uint16_t target = isEndDrag;
    if (inFoundDeckPanel) inFoundDeckPanel->GetCardToReparent(chosenCardId, true);
    if (inDeckPanel) inDeckPanel->GetCardToReparent(target, true);
    if (inFoundDeckPanel) inFoundDeckPanel->GetCardToReparent(target, false);
    if (inDeckPanel) inDeckPanel->GetCardToReparent(chosenCardId, false);
    isEndDrag = 0;
    // Has an effect only when the notification came during ReplaceCards; otherwise ChangeCard has
    // already left swap mode.
    DeChooseThings();
}

void DecksWindowBehaviour::CheckNewCard() {
    if (!Profile) return;
    const DecksCollection& decks = Profile->Decks();
    // The comparison holds only with all pictures pooled. In_deck can contain zeros for empty
    // places, so the code may go on without a new card; make then finds each card in the pool and
    // creates nothing.
    if (pool.size() >= decks.In_deck().size() + decks.In_collection().size()) return;
    const size_t before = pool.size();
    const auto make = [&](uint16_t id) {
        if (pool.contains(id)) return;
        CreateCardView(id);
        for (const Ref<DeckCardBehaviour>& notOwned : DeckCardNotFounded) {
            if (notOwned && notOwned->CardId() == id) {
                notOwned->object().SetActive(false);
                break;
            }
        }
    };
    for (const uint16_t id : decks.In_collection()) make(id);
    for (const uint16_t id : decks.In_deck()) {
        if ((id & 0xFF) != 0) make(id);
    }
    if (pool.size() != before) InitTexts();
}

// ---- Pool ----

Ref<InDeckBehaviour> DecksWindowBehaviour::GetCardPool(uint16_t idCard) {
    // The entry is erased as the picture is handed over, so one picture can't be given to two
    // tiles. An id not in the pool gives an empty Ref.
    const auto found = pool.find(idCard);
    if (found == pool.end()) return {};
    Ref<InDeckBehaviour> picture = found->second;
    pool.erase(found);
    return picture;
}

void DecksWindowBehaviour::SetCardPool(uint16_t _index, InDeckBehaviour& _card, bool inPosition) {
    pool[_index] = Ref<InDeckBehaviour>(&_card);
    // Written in both cases, while parent and position change only when the picture is pooled in
    // place.
    _card.typeAnim = inPosition;
    if (!inPosition) return;
    if (PoolCardsRect) _card.object().SetParent(&PoolCardsRect->object(), Keep::Local);
    _card.SetPoolPosition();
}

// ---- Scrolling ----

void DecksWindowBehaviour::ScrollToCard(DeckCardBehaviour& card) {
    if (!ContentRect || !ViewPortRect || !scrollRect) return;
    // Only what the scroll holds can be scrolled to; the deck's slots lie beside it.
    const Object* up = card.object().parent();
    while (up && up != &ContentRect->object()) up = up->parent();
    if (!up) return;
    const RectTransform* content = ContentRect->rect();
    const RectTransform* viewport = ViewPortRect->rect();
    if (!content || !viewport) return;
    const Transform& view = scrollRect->transform();
    // Content and card move together as the list scrolls, so yc - yt does not depend on the
    // current scroll.
    const float yc = view.InverseTransformPoint(ContentRect->position()).y;
    const float yt = view.InverseTransformPoint(card.transform().position()).y;
    const float vh = viewport->size().y;
    const float ch = content->size().y;
    // Half the viewport is taken off to centre the card, then the result is kept within the scroll
    // range. With a height offset of 0, yc - yt = 900, vh = 800 and ch = 1200, the 500 is cut to
    // 400. The inner max keeps the upper bound at 0 or more when the content is shorter than the
    // view; std::clamp needs bounds in order.
    const float target = std::clamp(card.GetHeightOffset() + (yc - yt) - vh / 2, 0.f, std::max(0.f, ch - vh));
    contentPosition = {content->anchoredPosition.x, target};
    JustScroll = true;
}

// Covers a share of the remaining distance per call, whatever the frame time: at speed 0.25 a gap
// of 100 becomes 75, then 56.25. The clamp keeps a speed above 1 from overshooting.
void DecksWindowBehaviour::MoveContentTowards(Vec2 target) {
    if (!ContentRect || !ContentRect->rect()) return;
    Vec2& at = ContentRect->rect()->anchoredPosition;
    at += (target - at) * std::clamp(ScrollToCardSpeed, 0.f, 1.f);
}

void DecksWindowBehaviour::Update() {
    // While startAnimation is set, the tween alone moves the list.
    if (startAnimation || !ContentRect || !ContentRect->rect()) return;
    if (isTutorScrollBlock) {
        MoveContentTowards(contentPosition);
        const Vec2 d = contentPosition - ContentRect->rect()->anchoredPosition;
        if (d.x * d.x + d.y * d.y < 1e-10f) isTutorScrollBlock = false;
    }
    if (JustScroll) {
        MoveContentTowards(contentPosition);
        // The steps keep shrinking as the target nears, so a gap under 0.01 counts as arrived.
        if (std::abs(contentPosition.y - ContentRect->rect()->anchoredPosition.y) < 0.01f) JustScroll = false;
    }
    if (isChoosenCard) {
        // Swap mode holds the list at its top and discards the height an earlier scroll was aiming
        // for.
        contentPosition.y = 0;
        MoveContentTowards(contentPosition);
    } else if (ClickedCard && ClickedCard->ButtonsShown()) {
        // Pinned only while the buttons show: a card window closed by Back leaves the list free.
        MoveContentTowards(contentPosition);
    }
}

void DecksWindowBehaviour::ScrollDeckOnTop() {
    if (!ContentRect || !ContentRect->rect()) return;
    // startAnimation keeps Update from pulling against the tween until it ends. The callback holds
    // a Ref and tests it, as the window may be gone by then.
    startAnimation = isTutorScrollBlock = true;
    Ref<DecksWindowBehaviour> self(this);
    Tween::AnchoredY(*ContentRect, 0, kScrollTopSeconds).Ease(Ease::InOutSine).OnComplete([self] {
        if (self) self->startAnimation = self->isTutorScrollBlock = false;
    });
}

// Doesn't check for a tutorial itself; that is up to the caller.
void DecksWindowBehaviour::ScrollAllDeckIfTutorial(std::function<void()> onFinish) {
    StartRoutine(ScrollAllDeck(std::move(onFinish)));
}

Routine DecksWindowBehaviour::ScrollAllDeck(std::function<void()> onFinish) {
    co_await NextFrame();
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0, 0});
        // The player watches: the list takes no drag until the scroll is over.
        scrollRect->SetEnabled(false);
    }
    // The list rests at the bottom for a second, then glides to the top in two. onFinish runs only
    // if the tween completes while the window still exists, after the list can be dragged again.
    startAnimation = isTutorScrollBlock = true;
    co_await Seconds(1);
    if (!ContentRect) co_return;
    Ref<DecksWindowBehaviour> self(this);
    Tween::AnchoredY(*ContentRect, 0, kScrollAllSeconds).Ease(Ease::InOutSine).OnComplete([self, onFinish] {
        if (!self) return;
        self->startAnimation = self->isTutorScrollBlock = false;
        if (self->scrollRect) self->scrollRect->SetEnabled(true);
        if (onFinish) onFinish();
    });
}

// ---- Upgrade ----

void DecksWindowBehaviour::WindowUpgradeCardOpen() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    // When the upgrade window is missing, the method ends before touching an open pop-up.
    if (!manager || childs_windows.size() <= kCardUpgradeWindow || !childs_windows[kCardUpgradeWindow]) return;
    manager->ClosePopUp();
    manager->NotWait();
    manager->OpenWindow(*childs_windows[kCardUpgradeWindow]);
}

void DecksWindowBehaviour::WindowUpgradeCardClose() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->Back();
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    // The particles start from the card last tapped and not from ClickedCard, which the fader or
    // the end of a swap may have cleared. With no card remembered, none are dropped.
    if (particles && rememberedLastTouchedCard) {
        particles->Drop(rememberedLastTouchedCard->transform().position(), kExpParticles, LootCardType::Exp,
                        CardRarity::Common);
    }
}

}  // namespace Tarvex::Client
