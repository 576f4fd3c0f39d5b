/*
 * Finds the main menu's navigation by a checked cast of the window manager's main window.
 */
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

MainMenuNavigation* MainMenu() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager || !manager->MainWindow) return nullptr;
    return dynamic_cast<MainMenuNavigation*>(manager->MainWindow.Get());
}

}  // namespace Tarvex::Client
