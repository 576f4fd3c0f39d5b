#pragma once

#include <cstdint>

// What the shared widgets ask of the menu's windows, which live in layers above. A window implements the
// interface that names it; the widgets find it through the window manager.
namespace Tarvex::Client {

/// The shop's panels and sections that a widget can send the player to.
enum class RedirectMenuSection : int32_t { BankGems = 0, BankCoins = 1, BankLoots = 2 };

/// The main menu window: the navigation that widgets start.
class MainMenuNavigation {
public:
    virtual ~MainMenuNavigation() = default;
    /// Opens the arena path window.
    virtual void Arena() = 0;
    /// Opens the shop at a section.
    virtual void OpenShopWithSection(RedirectMenuSection section) = 0;
    /// Opens the settings pop-up.
    virtual void Settings() = 0;
    /// Switches the menu tutorial's hand off (the settings pop-up covers the menu).
    virtual void StopTutor() = 0;
};

/// Marks the shop window: card tiles inside it show what the player cannot use yet.
class ShopWindowMarker {
public:
    virtual ~ShopWindowMarker() = default;
};

/// Marks the card window: the bank's shortcut closes it together with the pop-up above it.
class CardWindowMarker {
public:
    virtual ~CardWindowMarker() = default;
};

/// The arena path window's tutorial flag: set once the player has touched the screen over the tutorial's hero
/// message while the window is current.
class ArenaWindowTutorial {
public:
    virtual ~ArenaWindowTutorial() = default;
    bool TutorialReady = false;
};

/// The main menu's navigation, or null when the menu has no such main window.
MainMenuNavigation* MainMenu();
/// Whether the window manager's current window is of kind T.
template <class T>
bool CurrentWindowIs();

}  // namespace Tarvex::Client

#include "client/ui/window_manager.h"

namespace Tarvex::Client {

template <class T>
bool CurrentWindowIs() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    return manager && dynamic_cast<const T*>(manager->CurrentWindow()) != nullptr;
}

}  // namespace Tarvex::Client
