#pragma once

#include "data/wire/message_types.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

class LootBoxBehaviour;
class LootBoxViewBehaviour;

/// What the loot-box slots, the pop-up and the opening window ask of the main menu window, which lives in the
/// layer above: the slot last clicked and the windows it leads to.
class LootBoxHome {
public:
    virtual ~LootBoxHome() = default;
    /// The slot last clicked in the main menu; empty when there is none (or it is gone).
    virtual Engine::Ref<LootBoxBehaviour> GetClickedBox() const = 0;
    /// Remembers the slot as the clicked box and opens the opening window.
    virtual void GetLootBox(LootBoxBehaviour& slot) = 0;
    /// Remembers the slot as the clicked box and opens the loot-box pop-up.
    virtual void OpenLootPopUp(LootBoxBehaviour& slot) = 0;
    /// Opens the battle-pass window while a season runs.
    virtual void BattlePass() = 0;
    /// Says, next to the battle button, that battles earn boxes (a tap on an empty slot).
    virtual void ShowEmptySlotHint() = 0;
};

/// A window other than the main menu that hands the opening window a box view of its own: a box bought in the shop,
/// a claimed arena or battle-pass reward. The opening window takes the view over and destroys it when it closes.
class LootBoxViewSource {
public:
    virtual ~LootBoxViewSource() = default;
    /// The view of the box to open; empty when there is none (or it is gone).
    virtual Engine::Ref<LootBoxViewBehaviour> GetClickedBoxView() const = 0;
    /// What the box was: its source for the analytics of the opening.
    virtual Database::LootSourceType ClickedBoxSource() const = 0;
    /// The opening window has taken the view: the shop reports the purchase here.
    virtual void BoxTaken() {}
};

/// The main menu window when it is the window manager's main window and a LootBoxHome; null otherwise.
LootBoxHome* LootHome();

}  // namespace Tarvex::Client
