#pragma once

#include "data/profile/menu_state.h"
#include "engine/core/event.h"
#include "engine/scene/scene_singleton.h"

// What the menu's windows ask of the menu tutorial. The tutorial sits in a layer above every window, so the windows
// reach it through these: they raise the events of `SoftTutorialEvents`, mark bits done through the manager's link
// and hide or show its hand. None of them refers to a step.
namespace Tarvex::Client {

class DeckCardBehaviour;
class LootBoxBehaviour;
class PopupMessageBehaviour;

using DeckCardEvent = Engine::Event<DeckCardBehaviour&>;
using LootBoxEvent = Engine::Event<LootBoxBehaviour&>;

/// The hub through which the menu's windows tell the running menu-tutorial step what the player does. Listeners are
/// called at once, in the order they subscribed.
struct SoftTutorialEvents {
    /// A deck card tile has shown its action buttons.
    static inline Engine::Event<DeckCardBehaviour&> CardShowButtons;
    /// A deck card tile has hidden its action buttons.
    static inline Engine::Event<DeckCardBehaviour&> CardHideButtons;
    /// A deck card tile's Use button was pressed, before the card is used.
    static inline Engine::Event<DeckCardBehaviour&> CardUseClick;
    /// The decks window opened the card window for the tile.
    static inline Engine::Event<DeckCardBehaviour&> OpenCardWindow;
    /// A chosen card replaces this deck card.
    static inline Engine::Event<DeckCardBehaviour&> CardChangeOnOtherClick;
    /// A deck slot was emptied back.
    static inline Engine::Event<> CardChangeRevert;
    /// Any click on a main-menu loot-box slot, after it has been handled.
    static inline Engine::Event<LootBoxBehaviour&> LootBoxClick;
    /// The loot-box pop-up has posted the command that starts unlocking a box.
    static inline Engine::Event<> StartOpeningLootbox;
    /// A hero upgrade has ended.
    static inline Engine::Event<> HeroUpgradeClicked;
    /// The card window's upgrade button has opened the card upgrade window.
    static inline Engine::Event<> CardUpgradeClicked;
    /// Any click on an arena reward.
    static inline Engine::Event<> TakeArenaReward;
};

/// The menu tutorial's hand, as the windows use it.
class MenuTutorialHand {
public:
    virtual ~MenuTutorialHand() = default;
    /// Releases the hand and switches its object off at once (the Fight button).
    virtual void HideStrongPointer() = 0;
    /// Keeps the hand hidden, whatever it points at, until UnhidePointer.
    virtual void HidePointerTemporary() = 0;
    virtual void UnhidePointer() = 0;
    virtual void HideHeroMessage() = 0;
    /// The hint bubble that the hand's object carries; null when it has none.
    virtual PopupMessageBehaviour* PopupMessage() const = 0;
};

/// The menu tutorial manager as the layers below the tutorial see it; one a menu scene, absent without one.
class SoftTutorialLink : public Engine::SceneSingleton<SoftTutorialLink> {
public:
    /// Sets one bit of the menu tutorial and reports the mask to the observer server; nothing for 0 or a bit set.
    virtual void CompliteTutorial(Database::SoftTutorialState state) = 0;
    /// Sets the first unset of the three loot-box bits.
    virtual void CompliteLootboxTutorial() = 0;
    /// Forgets the running step without stopping it (a battle begins).
    virtual void OnGoToBattle() = 0;
    /// The shared hand; null when the scene gave none.
    virtual MenuTutorialHand* Hand() const = 0;
};

}  // namespace Tarvex::Client
