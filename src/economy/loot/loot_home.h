#pragma once

#include "data/wire/message_types.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

class LootBoxBehaviour;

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

/// The main menu window when it is the window manager's main window and a LootBoxHome; null otherwise.
LootBoxHome* LootHome();

}  // namespace Tarvex::Client

namespace Tarvex::Client {

class LootBoxViewBehaviour;

/// A window other than the main menu that lends one of its loot-box views to the loot-box windows: the opening
/// window moves the view into itself, the pop-up shows a copy as a preview without actions.
class LootBoxLender {
public:
    virtual ~LootBoxLender() = default;
    /// The view to open; false when there is none.
    virtual bool GetClickedBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) = 0;
    /// The view to preview; false when there is none.
    virtual bool GetClickedShowBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) = 0;
    /// Where the opened box comes from, for the analytics.
    virtual Database::LootSourceType LootSource() const = 0;
};

}  // namespace Tarvex::Client
