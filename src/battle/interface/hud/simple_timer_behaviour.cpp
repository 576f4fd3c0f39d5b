/*
 * Drives a small clock whose owner pushes the time in through SetTime, while Update turns the ring
 * on its own. Awake stores the resting place that SetTimerVisible returns to after a slide.
 */
#include "battle/interface/hud/simple_timer_behaviour.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

void SimpleTimerBehaviour::Describe(Engine::Schema<SimpleTimerBehaviour>& s) {
    s.Field("circle", &SimpleTimerBehaviour::circle);
    s.Field("timer_text", &SimpleTimerBehaviour::timer_text);
    s.Operation("SetTime", &SimpleTimerBehaviour::SetTime);
}

void SimpleTimerBehaviour::Awake() {
    if (const Engine::RectTransform* rect = transform().rect()) startPos = rect->anchoredPosition;
}

void SimpleTimerBehaviour::SetTime(int milisecondsLeft) {
    // Whole division, then one more: 4200 gives 4 + 1, shown as "5".
    if (timer_text) timer_text->SetText(std::to_string(milisecondsLeft / 1000 + 1));
}

void SimpleTimerBehaviour::SetTimerVisible(bool visible) {
    // Stops a slide still under way; otherwise it would go on moving a clock just shown again, and
    // its completion would switch the object off.
    Engine::Tween::KillOf(transform());
    if (visible) {
        object().SetActive(true);
        if (Engine::RectTransform* rect = transform().rect()) rect->anchoredPosition = startPos;
        return;
    }
    Engine::Tween::Anchored(transform(), {0, kHiddenY}, kHideSeconds).OnComplete([this] { object().SetActive(false); });
}

void SimpleTimerBehaviour::Update() {
    // The angle comes from the absolute time, not from added steps, so no rounding error builds
    // up.
    if (circle) circle->SetLocalEuler({0, 0, static_cast<float>(time().time) * -360.f});
}

}  // namespace Tarvex::Client
