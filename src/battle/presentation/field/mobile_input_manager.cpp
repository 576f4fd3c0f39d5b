#include "battle/presentation/field/mobile_input_manager.h"

#include <array>
#include <string_view>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "engine/platform/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Client {
namespace {

/// The windows that keep the back key to themselves (their classes live above this layer, so they are known by
/// their registered names).
constexpr std::array<std::string_view, 2> kBackKeyWindows{"NameWindowBehaviour", "BattleStartWindowBehaviour"};

bool InBattleTutorial() {
    ClientWorld* world = ClientWorld::Instance();
    ProfileInstance* profile = world ? world->Home().UserProfile() : nullptr;
    return profile && profile->IsBattleTutorial();
}

}  // namespace

bool MobileInputManager::CurrentWindowTakesBack() {
    const Engine::Ref<WindowManager> windows = WindowManager::Instance();
    WindowBehaviour* current = windows ? windows->CurrentWindow() : nullptr;
    if (!current) return true;
    const Engine::BehaviourType* type = current->runtime().registry().TypeOf(*current);
    if (!type) return true;
    for (const std::string_view name : kBackKeyWindows) {
        if (type->name() == name) return false;
    }
    return true;
}

void MobileInputManager::Awake() {
    if (Instance().Get() != this) {
        Engine::Destroy(object());
        return;
    }
    if (!object().parent() && &object().scene() != &runtime().persistent()) runtime().MakePersistent(object());
}

void MobileInputManager::Update() {
    if (!keyboard_ || !keyboard_->BackPressed()) return;
    if (InBattleTutorial() || !CurrentWindowTakesBack()) return;
    BackButtonDown.Invoke();
}

}  // namespace Tarvex::Client
