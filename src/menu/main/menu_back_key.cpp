/*
 * Raises BackButtonDown in a frame with a back press, if BackKeyReachesScreens allows it; without
 * a UI system or input, nothing happens.
 */
#include "menu/main/menu_back_key.h"

#include "client/ui/back_key.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

void MenuBackKeyBehaviour::Update() {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Input* input = ui ? ui->input() : nullptr;
    if (input && input->BackPressed() && BackKeyReachesScreens()) BackButtonDown.Invoke();
}

}  // namespace Tarvex::Client
