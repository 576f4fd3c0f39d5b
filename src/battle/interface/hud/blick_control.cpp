/*
 * Sweeps a shine across its button and can bump the button's scale. Enabling resets the progress
 * to `min`, each frame adds a step while active, and the progress is turned into the shine's
 * anchors. The bump runs as a separate endless sequence that disabling leaves alone.
 */
#include "battle/interface/hud/blick_control.h"

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

using Engine::Tween;

constexpr float kBumpRest = 1;
constexpr float kBumpScale = 1.1f;
constexpr float kBumpDown = 0.15f;
constexpr float kBumpUp = 0.3f;
constexpr float kBumpPause = 1;

}  // namespace

void BlickControl::Describe(Engine::Schema<BlickControl>& s) {
    s.Field("shine", &BlickControl::shine);
    s.Field("step", &BlickControl::step);
    s.Field("min", &BlickControl::min);
    s.Field("max", &BlickControl::max);
    s.Field("isUp", &BlickControl::isUp);
    s.Field("isBump", &BlickControl::isBump);
    s.Operation("Enable", &BlickControl::Enable);
    s.Operation("Disable", &BlickControl::Disable);
}

void BlickControl::Awake() {
    if (shine) shine->SetActive(false);
}

void BlickControl::Enable() {
    if (shine) shine->SetActive(true);
    // One endless bump at a time: enabling again while it runs would stack another on the same scale.
    if (isBump && !bump_.IsActive()) {
        Engine::Sequence bump(runtime());
        // One cycle takes 0.15 + 0.3 + 1 = 1.45 s and rests at 1.1. The first tween brings the
        // scale back to 1 before the next swell.
        bump.Append(Tween::Scale(transform(), kBumpRest, kBumpDown));
        bump.Append(Tween::Scale(transform(), kBumpScale, kBumpUp));
        bump.AppendInterval(kBumpPause);
        bump.Loops(-1);
        bump_ = bump;
    }
    active_ = true;
    currentAlpha_ = min;
    ShowShine();
}

void BlickControl::Disable() {
    if (shine) shine->SetActive(false);
    active_ = false;
}

void BlickControl::Update() {
    if (!active_) return;
    currentAlpha_ += step;
    // Past the end the sweep restarts at `min`: with a step of 0.25 from 0 to 1, the value 1 is
    // still shown and the next frame shows 0.
    if (currentAlpha_ > max) currentAlpha_ = min;
    ShowShine();
}

void BlickControl::ShowShine() {
    if (!shine) return;
    Engine::RectTransform* rect = shine->transform().rect();
    if (!rect) return;
    const float span = max - min;
    // Progress as a share of the range: 3 between 2 and 4 gives 0.5. An empty or reversed range
    // gives 0 instead of a division by zero.
    const float at = span > 0 ? (currentAlpha_ - min) / span : 0;
    // Both anchors get the same x, so the shine moves across without being stretched.
    rect->anchorMin.x = at;
    rect->anchorMax.x = at;
}

}  // namespace Tarvex::Client
