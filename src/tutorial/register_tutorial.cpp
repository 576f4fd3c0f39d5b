#include "tutorial/register_tutorial.h"

#include "tutorial/messages/intro_hard_code.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/messages/tutorial_touch_mark.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"

namespace Tarvex::Client {

void RegisterTutorial(Engine::Registry& registry) {
    registry.Add<TutorialMessageBehaviour>();
    registry.Add<IntroHardCode>();
    registry.Add<TutorialTouchMark>();
    registry.Add<TutorialPointerBehaviour>();
}

}  // namespace Tarvex::Client
