/*
 * Answers whether a press of the back key may go on to the screens by joining three separate
 * checks: the battle tutorial, a tagged pop-up and the current window. Nothing is kept between
 * calls, so the answer follows the profile, the scenes and the window stack as they stand at that
 * moment. A missing world, profile or window manager raises no objection to the key.
 */
#include "client/ui/back_key.h"

#include <array>
#include <string_view>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "engine/scene/registry.h"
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

bool CurrentWindowTakesBack() {
    const Engine::Ref<WindowManager> windows = WindowManager::Instance();
    WindowBehaviour* current = windows ? windows->CurrentWindow() : nullptr;
    if (!current) return true;
    const Engine::BehaviourType* type = current->runtime().registry().TypeOf(*current);
    // A type unknown to the registry has no name to compare, so it cannot be one of the listed
    // windows.
    if (!type) return true;
    for (const std::string_view name : kBackKeyWindows) {
        if (type->name() == name) return false;
    }
    return true;
}

bool BackKeyPopUpShows() {
    const Engine::Ref<WindowManager> windows = WindowManager::Instance();
    if (!windows) return false;
    // All scenes of the runtime are searched, because such a pop-up is not on the window stack
    // that the window manager could report.
    for (const Engine::Scene* scene : windows->runtime().scenes()) {
        if (!scene->FindAllWithTag(kBackKeyPopUpTag).empty()) return true;
    }
    return false;
}

}  // namespace

bool BackKeyReachesScreens() { return !InBattleTutorial() && !BackKeyPopUpShows() && CurrentWindowTakesBack(); }

}  // namespace Tarvex::Client
