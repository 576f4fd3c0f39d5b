/*
 * Moves card pictures between the editor's pool and the tiles that show them: a fixed set of deck
 * slots and a growing collection grid. Taking a picture removes it from the pool, so a card must
 * be released with CardToPool before ShowInTile can put it elsewhere. The window calls Init once
 * the panels are needed, then Show and Hide for full rebuilds, and the take-out and put-in methods
 * for single edits. The tabs only mirror which deck the profile has active.
 */
#include "menu/decks/deck_panels.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"
#include "menu/decks/decks_window.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

ProfileInstance* MirrorOrNull() { return ProfileOrNull(); }

DeckCardBehaviour* MakeTile(Runtime& runtime, const std::string& address, Transform* parent,
                            DecksWindowBehaviour& window) {
    Ref<Object> made = runtime.templates().Instantiate(address, parent ? &parent->object() : nullptr);
    DeckCardBehaviour* tile = made ? made->Get<DeckCardBehaviour>().Get() : nullptr;
    if (!tile) return nullptr;
    tile->DeckWindow = Ref<DecksWindowBehaviour>(&window);
    tile->InitEmptySlot();
    return tile;
}

}  // namespace

// The id and the picture are read before ClearPicture empties the tile, because the pool files the
// picture under that id.
void CardToPool(DecksWindowBehaviour& window, DeckCardBehaviour& tile, bool inPlace) {
    if (const Ref<InDeckBehaviour> picture = tile.inDeckBehaviour) {
        window.SetCardPool(tile.CardId(), *picture, inPlace);
    }
    tile.ClearPicture();
}

bool ShowInTile(DecksWindowBehaviour& window, DeckCardBehaviour& tile, uint16_t cardID, float scaleInDeck) {
    // A card already held by another tile is not in the pool and yields nothing here. The tile is
    // then left as it was, so a repeated Show with unchanged cards moves no picture.
    const Ref<InDeckBehaviour> picture = window.GetCardPool(cardID);
    if (!picture) return false;
    tile.inDeckBehaviour = picture;
    if (tile.cardBackImage) tile.cardBackImage->SetActive(false);
    tile.cardText = picture->object().Get<CardTextDataBehaviour>();
    if (!tile.CardRect) tile.CardRect = Ref<Transform>(&picture->transform());
    if (!tile.cardView) tile.cardView = picture->object().Get<CardViewBehaviour>();
    ProfileInstance* profile = window.profile();
    const ClientCardData data = profile ? profile->inventory().GetCardData(cardID) : ClientCardData{};
    if (tile.cardView) tile.cardView->SetLabelNew(data.isNew);
    tile.binaryCard = picture->card;
    tile.SetData(data, scaleInDeck, &window);
    tile.UpdateButtonsPanel();
    picture->object().SetActive(true);
    picture->MoveUnder(tile.object());
    // Under the tile's button panel.
    picture->object().SetAsFirstSibling();
    picture->SetPosition(Vec3(0));
    picture->SetScale(scaleInDeck);
    return true;
}

// ---- InDeckPanel ----

void InDeckPanel::Describe(Schema<InDeckPanel>& s) {
    s.Field("slotTemplate", &InDeckPanel::slotTemplate);
    s.Field("DeckGrid", &InDeckPanel::DeckGrid);
    s.Field("scaleInDeck", &InDeckPanel::scaleInDeck);
}

// A slot whose template can't be made is left out, and the slots after it move up one index.
void InDeckPanel::Init(DecksWindowBehaviour& _decksWindow) {
    decksWindow = Ref<DecksWindowBehaviour>(&_decksWindow);
    for (uint8_t slot = 0; slot < cardsCountInDeck; ++slot) {
        if (DeckCardBehaviour* tile = MakeTile(runtime(), slotTemplate, DeckGrid.Get(), _decksWindow)) {
            tile->object().SetName("Slot" + std::to_string(slot));
            deckCardsObjects.emplace_back(tile);
        }
    }
}

// Fills slots but empties none, so a changed deck needs Hide first. Slot and deck indexes match: a
// 0 in the middle of the deck leaves a gap.
void InDeckPanel::Show() {
    ProfileInstance* profile = MirrorOrNull();
    if (!profile) return;
    const auto deck = profile->Decks().In_deck();
    // A server deck longer than the eight slots shows its first eight.
    for (size_t slot = 0; slot < deck.size() && slot < deckCardsObjects.size(); ++slot) {
        if (deck[slot] != 0) ShowCard(static_cast<uint8_t>(slot), deck[slot]);
    }
}

void InDeckPanel::ShowCard(uint8_t index, uint16_t cardID) {
    if (!decksWindow || index >= deckCardsObjects.size() || !deckCardsObjects[index]) return;
    ShowInTile(*decksWindow, *deckCardsObjects[index], cardID, scaleInDeck);
}

void InDeckPanel::Hide() {
    if (!decksWindow) return;
    for (const Ref<DeckCardBehaviour>& tile : deckCardsObjects) {
        if (tile && tile->inDeckBehaviour) CardToPool(*decksWindow, *tile, true);
    }
}

// Takes a card out of the deck view. The picture is pooled but stays under the slot, and the
// collection's EmptyToCard moves it from there.
void InDeckPanel::CardToEmpty(uint16_t idCard) {
    if (!decksWindow) return;
    for (const Ref<DeckCardBehaviour>& tile : deckCardsObjects) {
        if (!tile || !tile->inDeckBehaviour || tile->CardId() != idCard) continue;
        CardToPool(*decksWindow, *tile, false);
        return;
    }
}

// Puts a pooled card into the first free slot; with no free slot the picture stays in the pool.
// The collection's method of the same name does the reverse.
void InDeckPanel::GetCardToEmpty(uint16_t idCard) {
    for (size_t slot = 0; slot < deckCardsObjects.size(); ++slot) {
        const Ref<DeckCardBehaviour>& tile = deckCardsObjects[slot];
        if (!tile || tile->inDeckBehaviour || tile->HasCard()) continue;
        ShowCard(static_cast<uint8_t>(slot), idCard);
        return;
    }
}

// Called twice in a swap. With inPool true it pools idCard's picture and remembers the slot; with
// false it puts idCard, by then the other card, into that slot. If card 12 leaves slot 3, the
// second call with card 40 fills slot 3.
void InDeckPanel::GetCardToReparent(uint16_t idCard, bool inPool) {
    if (!inPool) {
        ShowCard(indexReparent, idCard);
        return;
    }
    for (size_t slot = 0; slot < deckCardsObjects.size(); ++slot) {
        const Ref<DeckCardBehaviour>& tile = deckCardsObjects[slot];
        if (!tile || !tile->inDeckBehaviour || tile->CardId() != idCard) continue;
        CardToPool(*decksWindow, *tile, false);
        indexReparent = static_cast<uint8_t>(slot);
        return;
    }
}

// ---- InFoundDeckPanel ----

void InFoundDeckPanel::Describe(Schema<InFoundDeckPanel>& s) {
    s.Field("FoundedGrid", &InFoundDeckPanel::FoundedGrid);
    s.Field("tileTemplate", &InFoundDeckPanel::tileTemplate);
    s.Field("scaleInDeck", &InFoundDeckPanel::scaleInDeck);
    s.Field("SortText", &InFoundDeckPanel::SortText);
    s.Operation("SortClick", &InFoundDeckPanel::SortClick);
}

void InFoundDeckPanel::Init(DecksWindowBehaviour& _decksWindow) {
    Profile = MirrorOrNull();
    decksWindow = Ref<DecksWindowBehaviour>(&_decksWindow);
    if (Profile) Listen(Profile->Decks().SortChangeEvent, [this] { ChangeSort(); });
}

void InFoundDeckPanel::RebuildLayout() {
    if (UiSystem* ui = UiSystem::Of(runtime())) ui->LayoutNow();
}

// The picture is pooled before the tile is switched off. Without hide the empty tile stays active
// and keeps its place for the next card.
void InFoundDeckPanel::Release(DeckCardBehaviour& tile, bool inPlace, bool hide) {
    if (decksWindow) CardToPool(*decksWindow, tile, inPlace);
    if (!hide) return;
    tile.object().SetActive(false);
    RebuildLayout();
}

// Reuses tiles by index and adds one for each card beyond them: with 10 tiles and 12 cards, two
// are created. For a reused tile the layout runs first, so it has its place when the picture moves
// under it.
void InFoundDeckPanel::Show() {
    if (!Profile) return;
    const std::vector<uint16_t> cards = Profile->Decks().In_collection();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i < deckCardsObjects.size() && deckCardsObjects[i]) {
            deckCardsObjects[i]->object().SetActive(true);
            RebuildLayout();
            CreateCard(cards[i], i);
        } else if (CreateEmpty()) {
            CreateCard(cards[i], deckCardsObjects.size() - 1);
        }
    }
}

void InFoundDeckPanel::Hide() {
    for (const Ref<DeckCardBehaviour>& tile : deckCardsObjects) {
        if (!tile) continue;
        if (tile->inDeckBehaviour) {
            Release(*tile, true, true);
        } else {
            tile->object().SetActive(false);
            RebuildLayout();
        }
    }
}

void InFoundDeckPanel::CreateCard(uint16_t cardID, size_t index) {
    if (!decksWindow || index >= deckCardsObjects.size() || !deckCardsObjects[index]) return;
    ShowInTile(*decksWindow, *deckCardsObjects[index], cardID, scaleInDeck);
}

DeckCardBehaviour* InFoundDeckPanel::CreateEmpty() {
    // At 255 tiles no more are made, and further cards get no tile.
    if (!decksWindow || deckCardsObjects.size() >= 255) return nullptr;
    DeckCardBehaviour* tile = MakeTile(runtime(), tileTemplate, FoundedGrid.Get(), *decksWindow);
    if (!tile) return nullptr;
    tile->object().SetName("Card" + std::to_string(deckCardsObjects.size()));
    deckCardsObjects.emplace_back(tile);
    return tile;
}

// Adds a card in the first tile without a picture and grows the grid only when none is free. The
// place follows from the free tile, not from the sort order.
void InFoundDeckPanel::EmptyToCard(uint16_t idCard) {
    for (size_t i = 0; i < deckCardsObjects.size(); ++i) {
        const Ref<DeckCardBehaviour>& tile = deckCardsObjects[i];
        if (!tile || tile->inDeckBehaviour) continue;
        tile->object().SetActive(true);
        RebuildLayout();
        CreateCard(idCard, i);
        return;
    }
    if (CreateEmpty()) {
        RebuildLayout();
        CreateCard(idCard, deckCardsObjects.size() - 1);
    }
}

// Takes a card out of the collection view. The picture remains under the hidden tile until the
// deck panel moves it to a slot.
void InFoundDeckPanel::GetCardToEmpty(uint16_t idCard) {
    for (const Ref<DeckCardBehaviour>& tile : deckCardsObjects) {
        if (!tile || !tile->inDeckBehaviour || tile->CardId() != idCard) continue;
        Release(*tile, false, true);
        return;
    }
}

// The collection's half of a swap, in the same two calls as the deck panel's. The tile is not
// hidden in between, so its place is held for the card coming from the deck.
void InFoundDeckPanel::GetCardToReparent(uint16_t idCard, bool inPool) {
    if (!inPool) {
        if (indexReparent >= deckCardsObjects.size() || !deckCardsObjects[indexReparent]) return;
        CreateCard(idCard, indexReparent);
        deckCardsObjects[indexReparent]->object().SetActive(true);
        RebuildLayout();
        return;
    }
    for (size_t i = 0; i < deckCardsObjects.size(); ++i) {
        const Ref<DeckCardBehaviour>& tile = deckCardsObjects[i];
        if (!tile || !tile->inDeckBehaviour || tile->CardId() != idCard) continue;
        Release(*tile, false, false);
        indexReparent = i;
        return;
    }
}

// Only asks the profile for the next order; the tiles are refilled by ChangeSort, which listens to
// SortChangeEvent.
void InFoundDeckPanel::SortClick() {
    if (Profile) Profile->Decks().NextSort();
}

void InFoundDeckPanel::ChangeSort() {
    if (!Profile) return;
    // Every picture must be pooled before the first card is placed, since one still held by a
    // later tile could not be taken.
    for (const Ref<DeckCardBehaviour>& tile : deckCardsObjects) {
        if (tile && tile->inDeckBehaviour) Release(*tile, false, false);
    }
    const std::vector<uint16_t> cards = Profile->Decks().In_collection();
    for (size_t i = 0; i < cards.size(); ++i) CreateCard(cards[i], i);
    if (SortText) SortText->SetText(Profile->Decks().CurrentSortName());
}

// ---- Tabs ----

void TabButtonBehaviour::Describe(Schema<TabButtonBehaviour>& s) {
    s.Field("label", &TabButtonBehaviour::label);
    s.Field("ActiveSprite", &TabButtonBehaviour::ActiveSprite);
    s.Field("RegularSprite", &TabButtonBehaviour::RegularSprite);
    s.Field("number", &TabButtonBehaviour::number);
}

// The deck number counts from 0 and the label from 1, so tab 2 is labelled 3. Both sprites are set
// on each call, so a change of deck needs Init on the old and the new tab alike.
void TabButtonBehaviour::Init(uint8_t deckNumber) {
    const bool active = number == deckNumber;
    if (ActiveSprite) ActiveSprite->SetActive(active);
    if (RegularSprite) RegularSprite->SetActive(!active);
    if (label) label->SetText(std::to_string(number + 1));
}

void DeckTabPanel::Init() {
    ProfileInstance* profile = MirrorOrNull();
    if (!profile) return;
    const auto active = static_cast<uint8_t>(profile->Decks().Active_set_id());
    for (const Ref<TabButtonBehaviour>& tab : Tabs) {
        if (tab) tab->Init(active);
    }
}

// Without a profile the tabs are hidden too.
void DeckTabPanel::CloseInTutor() {
    ProfileInstance* profile = MirrorOrNull();
    const bool shown = profile && !profile->Decks().In_collection().empty();
    for (const Ref<TabButtonBehaviour>& tab : Tabs) {
        if (tab) tab->object().SetActive(shown);
    }
    if (Well) Well->SetActive(shown);
}

}  // namespace Tarvex::Client
