/*
 * Lends this object's canvas to the popup alerts while enabled, and on release clears the
 * registration only if it is still its own.
 */
#include "battle/interface/hud/battle_alert_canvas.h"

#include "engine/scene/object.h"

namespace Tarvex::Client {

Engine::Canvas* BattleAlertCanvasBehaviour::AlertCanvas() {
    const Engine::Ref<Engine::Canvas> canvas = object().GetInParents<Engine::Canvas>();
    return canvas ? canvas.Get() : nullptr;
}

void BattleAlertCanvasBehaviour::Release() {
    if (PopupAlertBehaviour::BattleCanvas() == this) PopupAlertBehaviour::SetBattleCanvas(nullptr);
}

}  // namespace Tarvex::Client
