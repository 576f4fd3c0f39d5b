/*
 * Drives one health bar by its anchors in two steps: SetValue stores the wanted edge and may start
 * a flash, then Update writes that edge to the fill rectangle and lets the trail rectangle creep
 * after it. `HeroEnemy` mirrors the bar: its fill moves anchorMin from the right instead of
 * anchorMax from the left. OnEnable resets the remembered value, so the first SetValue after it
 * changes the bar without a flash.
 */
#include "battle/presentation/field/health_slider_behaviour.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

using Database::MinionLayerType;

void HealthSliderBehaviour::Describe(Engine::Schema<HealthSliderBehaviour>& s) {
    s.Field("animator", &HealthSliderBehaviour::animator,
            Engine::UsesAnimator({.states = {"RedFlash", "Empty", "SmallDamageFlash", "GreenFlash"}}));
    s.Field("MainRect", &HealthSliderBehaviour::MainRect);
    s.Field("HeroEnemy", &HealthSliderBehaviour::HeroEnemy);
    s.Field("lerpImage", &HealthSliderBehaviour::lerpImage);
    s.Field("fillRect", &HealthSliderBehaviour::fillRect);
    s.Field("Filler", &HealthSliderBehaviour::Filler);
    s.Field("Back", &HealthSliderBehaviour::Back);
    s.Field("backEnemyColor", &HealthSliderBehaviour::backEnemyColor);
    s.Field("redSpriteBar", &HealthSliderBehaviour::redSpriteBar, Engine::NameKind::Sprite);
    s.Field("redFillColor", &HealthSliderBehaviour::redFillColor);
    s.Field("WhiteLerpIntencity", &HealthSliderBehaviour::WhiteLerpIntencity);
}

const char* HealthSliderBehaviour::FlashState(float from, float to, bool shouldViewLarge, MinionLayerType layer) {
    // Direction plays no part for buildings: a large change is red whichever way it goes, a small
    // one plays `Empty`.
    if (layer == MinionLayerType::Building) return shouldViewLarge ? "RedFlash" : "Empty";
    if (!shouldViewLarge) return "SmallDamageFlash";
    return to > from ? "GreenFlash" : "RedFlash";
}

float HealthSliderBehaviour::TargetAnchor(float v, bool isHero) const {
    if (isHero) return HeroEnemy ? 1 - v : v;
    // A minion's fill always keeps its first 15 %, where the level badge sits; mirrored from the right.
    const float filled = v + (100 - 100 * v) * sliderOffsetMax / 100;
    // At v = 0.5 `filled` is 0.5 + 50 * 0.15 / 100 = 0.575, or 0.425 when mirrored; at v = 0 it is
    // still 0.15.
    return HeroEnemy ? 1 - filled : filled;
}

void HealthSliderBehaviour::SetValue(float v, bool isHero, bool shouldViewLarge, MinionLayerType layer) {
    // The flash compares old with new, so it is chosen before `currentValue_` is overwritten. A
    // bar at zero plays none, even when refilled.
    if (v != currentValue_ && currentValue_ > 0 && animator) {
        animator->Play(FlashState(currentValue_, v, shouldViewLarge, layer));
    }
    currentValue_ = v;
    CurrentAnchor.x = TargetAnchor(v, isHero);
}

bool HealthSliderBehaviour::IsActive() const {
    const Engine::RectTransform* rect = MainRect ? std::as_const(*MainRect).rect() : nullptr;
    return rect && rect->sizeDelta.x > 0;
}

void HealthSliderBehaviour::SetWidth(float width) {
    if (Engine::RectTransform* rect = MainRect ? MainRect->rect() : nullptr) rect->sizeDelta.x = width;
}

void HealthSliderBehaviour::SetRedSprites() {
    // An empty sprite name or a fully transparent colour means the image keeps what it has.
    if (Filler && !redSpriteBar.empty()) Filler->sprite = redSpriteBar;
    if (Filler && redFillColor.a > 0) Filler->color = redFillColor;
    if (Back) Back->color = backEnemyColor;
}

void HealthSliderBehaviour::OnEnable() {
    currentValue_ = 0;
    const Engine::RectTransform* fill = fillRect ? std::as_const(*fillRect).rect() : nullptr;
    // Taking the edge as it stands keeps Update from moving the fill until SetValue gives a
    // target.
    if (fill) CurrentAnchor.x = HeroEnemy ? fill->anchorMin.x : fill->anchorMax.x;
}

void HealthSliderBehaviour::Update() {
    // Rectangles are written only when they move: a write marks them for the canvas layout.
    const Engine::RectTransform* fill = fillRect ? std::as_const(*fillRect).rect() : nullptr;
    if (!fill) return;
    const float& edge = HeroEnemy ? fill->anchorMin.x : fill->anchorMax.x;
    if (edge != CurrentAnchor.x) {
        Engine::RectTransform& written = *fillRect->rect();
        (HeroEnemy ? written.anchorMin.x : written.anchorMax.x) = CurrentAnchor.x;
    }
    const Engine::RectTransform* trail = lerpImage ? std::as_const(*lerpImage).rect() : nullptr;
    if (!trail) return;
    // The trail closes this share of the gap each frame: at 0.1 a gap of 0.4 shrinks by 0.04, then
    // by 0.036. At 0 it stays put, at 1 it jumps.
    const float follow = Clamp01(WhiteLerpIntencity);
    const Vec2 anchorMin = trail->anchorMin + (fill->anchorMin - trail->anchorMin) * follow;
    const Vec2 anchorMax = trail->anchorMax + (fill->anchorMax - trail->anchorMax) * follow;
    // Once a step is too small to change the floats, nothing is written and the layout is not
    // marked.
    if (anchorMin == trail->anchorMin && anchorMax == trail->anchorMax) return;
    Engine::RectTransform& written = *lerpImage->rect();
    written.anchorMin = anchorMin;
    written.anchorMax = anchorMax;
}

}  // namespace Tarvex::Client
