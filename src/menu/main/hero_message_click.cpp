#include "menu/main/hero_message_click.h"

#include "engine/ui/ui_system.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

void OnHeroMessageClickBehaviour::Update() {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    if (const Engine::Input* input = ui ? ui->input() : nullptr) Check(*input);
}

void OnHeroMessageClickBehaviour::Check(const Engine::Input& input) {
    if (input.touches().empty() && !input.WasPressed(Engine::MouseButton::Primary)) return;
    if (const Engine::Ref<WindowManager> manager = WindowManager::Instance()) {
        if (auto* arena = dynamic_cast<ArenaWindowTutorial*>(manager->CurrentWindow())) arena->TutorialReady = true;
    }
    Touched.Invoke();
}

}  // namespace Tarvex::Client
