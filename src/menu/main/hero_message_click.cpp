/*
 * Raises Touched for touches and primary presses newer than the component's enabling: OnEnable
 * stores the UI's input frame, and Update hands the input to Check once something has touched
 * since.
 */
#include "menu/main/hero_message_click.h"

#include "engine/ui/ui_system.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

void OnHeroMessageClickBehaviour::OnEnable() {
    if (const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) shownAt_ = ui->inputFrame();
}

void OnHeroMessageClickBehaviour::Update() {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Input* input = ui ? ui->input() : nullptr;
    // The tap that brought the message up is no touch on it.
    if (input && ui->TouchedSince(shownAt_)) Check(*input);
}

void OnHeroMessageClickBehaviour::Check(const Engine::Input& input) {
    if (input.touches().empty() && !input.WasPressed(Engine::MouseButton::Primary)) return;
    if (const Engine::Ref<WindowManager> manager = WindowManager::Instance()) {
        // A current window of another type fails the cast, and Touched is still raised.
        if (auto* arena = dynamic_cast<ArenaWindowTutorial*>(manager->CurrentWindow())) arena->TutorialReady = true;
    }
    Touched.Invoke();
}

}  // namespace Tarvex::Client
