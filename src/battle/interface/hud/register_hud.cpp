/*
 * Adds the HUD's sixteen behaviour types to the scene registry, one Add call for each.
 */
#include "battle/interface/hud/register_hud.h"

#include "battle/interface/hud/alerts_behaviour.h"
#include "battle/interface/hud/battle_alert_canvas.h"
#include "battle/interface/hud/battle_flags_behaviour.h"
#include "battle/interface/hud/battle_prepare_message_behaviour.h"
#include "battle/interface/hud/blick_control.h"
#include "battle/interface/hud/multiplier_behaviour.h"
#include "battle/interface/hud/simple_timer_behaviour.h"
#include "battle/interface/hud/stars_behaviour.h"
#include "battle/interface/hud/timer_behaviour.h"
#include "battle/interface/hud/unit_timer_behaviour.h"
#include "battle/interface/hud/up_stars_view.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

void RegisterHud(Engine::Registry& registry) {
    registry.Add<AlertsBehaviour>();
    registry.Add<BattleAlertCanvasBehaviour>();
    registry.Add<SimpleTimerBehaviour>();
    registry.Add<BattlePrepareMessageBehaviour>();
    registry.Add<TimerBehaviour>();
    // Declared in timer_behaviour.h beside TimerBehaviour, so it has no include of its own.
    registry.Add<ClockAnimationScript>();
    registry.Add<UpStarsView>();
    registry.Add<BattleFlagsBehaviour>();
    registry.Add<BattleFlagAnimationController>();
    registry.Add<MultiplierBehaviour>();
    registry.Add<BlickControl>();
    // The four star types share stars_behaviour.h and work in pairs: StarsBehaviour holds
    // references to BattleStarBehaviour, and StarsControllerBehaviour searches its children for
    // StarEmptyBehaviour. When one of a pair is renamed or dropped, look at its partner too.
    registry.Add<StarsBehaviour>();
    registry.Add<BattleStarBehaviour>();
    registry.Add<StarsControllerBehaviour>();
    registry.Add<StarEmptyBehaviour>();
    registry.Add<UnitTimerBehaviour>();
}

}  // namespace Tarvex::Client
