/*
 * Raises BackButtonDown from the one instance that outlives Awake, at most once per update and
 * only while a keyboard is set.
 */
#include "battle/presentation/field/mobile_input_manager.h"

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/ui/back_key.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Client {

void MobileInputManager::Awake() {
    if (Instance().Get() != this) {
        Engine::Destroy(object());
        return;
    }
    // A parented object stays in its own scene; one already in the persistent scene is not moved
    // twice.
    if (!object().parent() && &object().scene() != &runtime().persistent()) runtime().MakePersistent(object());
}

void MobileInputManager::Update() {
    const Engine::Input* keyboard = Keyboard();
    if (!keyboard || !keyboard->BackPressed() || !BackKeyReachesScreens()) return;
    BackButtonDown.Invoke();
}

}  // namespace Tarvex::Client
