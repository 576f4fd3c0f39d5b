#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menu/decks/deck_card.h"

namespace Tarvex::Client {

class DecksWindowBehaviour;
class ProfileInstance;

/// The eight slots of the active deck.
class InDeckPanel : public Engine::Behaviour {
public:
    static constexpr uint8_t cardsCountInDeck = 8;

    static void Describe(Engine::Schema<InDeckPanel>& s);

    void Init(DecksWindowBehaviour& _decksWindow);
    void Show();
    void ShowCard(uint8_t index, uint16_t cardID);
    void Hide();
    void CardToEmpty(uint16_t idCard);
    void GetCardToEmpty(uint16_t idCard);
    void GetCardToReparent(uint16_t idCard, bool inPool);
    const std::vector<Engine::Ref<DeckCardBehaviour>>& DeckCardsObjects() const { return deckCardsObjects; }

    std::string slotTemplate;
    Engine::Ref<Engine::Transform> DeckGrid;
    float scaleInDeck = 1;

private:
    std::vector<Engine::Ref<DeckCardBehaviour>> deckCardsObjects;
    Engine::Ref<DecksWindowBehaviour> decksWindow;
    uint8_t indexReparent = 0;
};

/// The collection: a growing list of tiles, in the collection's sort order, and the sort button.
class InFoundDeckPanel : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<InFoundDeckPanel>& s);

    void Init(DecksWindowBehaviour& _decksWindow);
    void Show();
    void Hide();
    void CreateCard(uint16_t cardID, size_t index);
    DeckCardBehaviour* CreateEmpty();
    void EmptyToCard(uint16_t idCard);
    void GetCardToEmpty(uint16_t idCard);
    void GetCardToReparent(uint16_t idCard, bool inPool);
    void SortClick();
    void ChangeSort();
    const std::vector<Engine::Ref<DeckCardBehaviour>>& DeckCardsObjects() const { return deckCardsObjects; }

    Engine::Ref<Engine::Transform> FoundedGrid;
    std::string tileTemplate;
    float scaleInDeck = 1;
    Engine::Ref<Engine::Text> SortText;

private:
    void RebuildLayout();
    /// Releases the tile's picture into the pool; `inPlace` sends it under the pool's parent at once.
    void Release(DeckCardBehaviour& tile, bool inPlace, bool hide);

    std::vector<Engine::Ref<DeckCardBehaviour>> deckCardsObjects;
    Engine::Ref<DecksWindowBehaviour> decksWindow;
    ProfileInstance* Profile = nullptr;
    size_t indexReparent = 0;
};

/// One deck tab: its deck number and the pictures of the chosen and the other tabs.
class TabButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TabButtonBehaviour>& s);
    void Init(uint8_t deckNumber);

    /// The looks of the chosen tab and of the others, shown in turn.
    Engine::Ref<Engine::Object> ActiveSprite, RegularSprite;
    /// Shows the deck's number, from 1.
    Engine::Ref<Engine::Text> label;
    uint8_t number = 0;
};

/// The deck tabs: which deck is active.
class DeckTabPanel : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DeckTabPanel>& s) {
        s.Field("Tabs", &DeckTabPanel::Tabs);
        s.Field("Well", &DeckTabPanel::Well);
    }
    void Init();
    /// Shows the tabs when the collection holds cards, hides them when it is empty.
    void CloseInTutor();

    std::vector<Engine::Ref<TabButtonBehaviour>> Tabs;
    /// What the tabs lie in, shown and hidden with them; may be absent.
    Engine::Ref<Engine::Object> Well;
};

/// Releases a tile's picture into the editor's pool: in place (under the pool's parent at once) or left where it
/// is, to move from there. The back shows again.
void CardToPool(DecksWindowBehaviour& window, DeckCardBehaviour& tile, bool inPlace);

/// Shows the pooled picture of `cardID` in `tile`; false when the pool has none.
bool ShowInTile(DecksWindowBehaviour& window, DeckCardBehaviour& tile, uint16_t cardID, float scaleInDeck);

}  // namespace Tarvex::Client
