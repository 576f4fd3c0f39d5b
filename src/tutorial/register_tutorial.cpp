#include "tutorial/register_tutorial.h"

#include "tutorial/card/tutorial_card.h"
#include "tutorial/menu/cards_heroes/register_cards_heroes.h"
#include "tutorial/menu/register_menu_tutorial.h"
#include "tutorial/messages/intro_hard_code.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/messages/tutorial_touch_mark.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"
#include "tutorial/steps/minion_bubble.h"
#include "tutorial/steps/skill_steps.h"
#include "tutorial/steps/unit_steps.h"

namespace Tarvex::Client {

void RegisterTutorial(Engine::Registry& registry) {
    registry.Add<TutorialMessageBehaviour>();
    registry.Add<IntroHardCode>();
    registry.Add<TutorialTouchMark>();
    registry.Add<TutorialPointerBehaviour>();
    registry.Add<TutorialCard>();
    registry.Add<SummonMinionHardcode>();
    registry.Add<MoveMinionHardcode>();
    registry.Add<BackMinionHardcode>();
    registry.Add<ChangeMinionHardcode>();
    registry.Add<SummonFixedMinionHardcode>();
    registry.Add<PlaceTutorialUnitScript>();
    registry.Add<TutorialSkillHardCode>();
    registry.Add<TutorialTapSkill>();
    registry.Add<MinionBubble>();
    RegisterMenuTutorial(registry);
    RegisterCardsHeroesSteps(registry);
}

}  // namespace Tarvex::Client
