/*
 * Makes the battle screens' behaviour classes known to the registry, with one Add for each class
 * and no other state or logic.
 */
#include "battle/interface/screens/register_screens.h"

#include "battle/interface/screens/battle_canvas_controls.h"
#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/battle_pause_view.h"
#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/interface/screens/finish_window_parts.h"
#include "battle/interface/screens/older_result_views.h"
#include "battle/interface/screens/sandbox_cards.h"
#include "battle/interface/screens/sandbox_controls.h"
#include "battle/interface/screens/sandbox_unit_editor.h"
#include "battle/interface/screens/start_battle_animation.h"
#include "engine/scene/registry.h"

namespace Tarvex::Client {

// register_screens.h only forward-declares Registry, so the full type has to be included in this
// source before Add can be called. A new screen behaviour needs its own header above and one line
// here; each class is listed once.
void RegisterScreens(Engine::Registry& registry) {
    registry.Add<BattleInstanceInterface>();
    registry.Add<BattleStartWindowBehaviour>();
    registry.Add<StartBattleAnimation>();
    registry.Add<BattleCanvasLoader>();
    registry.Add<FollowMainCamera>();
    registry.Add<PlayPauseButtonBehaviour>();
    registry.Add<BattlePauseViewBehaviour>();
    registry.Add<JustTapButtonBumpBehaviour>();
    registry.Add<RageJustTapBehaviour>();
    registry.Add<StaticCanvas>();
    registry.Add<BattleFinishWindowBehaviour>();
    registry.Add<FinishBattleHeaderBehaviour>();
    registry.Add<FinishBattleStarBehaviour>();
    registry.Add<FinishBattleMainRewardBehaviour>();
    registry.Add<VictoriesBehaviour>();
    // From here to BattleComplete come the older result views. The game itself does not create
    // them, but a scene may still hold them, so they stay registered.
    registry.Add<PlayerHeroWinItem>();
    registry.Add<BattleResultView>();
    registry.Add<FinishBattleBehaviour>();
    registry.Add<BattleOutcomeBehaviour>();
    registry.Add<FinishOkButton>();
    registry.Add<GameOverFadersControllers>();
    registry.Add<GameOverContentRefsHolder>();
    registry.Add<BattleComplete>();
    // The sandbox's classes start here. SandboxCardsListBehaviour looks for a
    // BattleCardDragBehaviour on each card it makes and stops at the first card without one, so
    // the two belong together.
    registry.Add<BattleCardDragBehaviour>();
    registry.Add<SandboxCardsListBehaviour>();
    registry.Add<SandboxCardsDisableBehaviour>();
    registry.Add<NotDraggableScrollRect>();
    registry.Add<SandboxUnitEditorBehaviour>();
    registry.Add<ExitSandboxBehaviour>();
    registry.Add<FastKillingHeroesBeh>();
}

}  // namespace Tarvex::Client
