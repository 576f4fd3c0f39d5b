/*
 * Shows a countdown that follows a point on the battlefield. InitTimer must run first: it stores
 * the target and the clock start, then launches the End routine. From then on Update places the
 * ring and fills it until Finish plays the closing tweens, while End waits out the same duration
 * by itself, hides the parts and finally destroys the object.
 */
#include "battle/interface/hud/unit_timer_behaviour.h"

#include <algorithm>

#include "battle/presentation/field/battle_screen.h"
#include "client/app/settings_assets.h"
#include "client/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

using Engine::Tween;

}  // namespace

Vec2 ScreenLimits::Clamp(Vec2 screen, Vec2 size) const {
    // std::clamp needs its lower bound not to exceed the upper one, which the inner max ensures on
    // small screens. With the default margins a width of 1920 allows x from 50 to 1820; a width of
    // 120 would give an upper bound of 20, so it is raised to 50.
    return {std::clamp(screen.x, xMin, std::max(xMin, size.x - xMax)),
            std::clamp(screen.y, yMin, std::max(yMin, size.y - yMax))};
}

bool ScreenLimits::OnScreen(Vec2 screen, Vec2 size) {
    return screen.x >= 0 && screen.x <= size.x && screen.y >= 0 && screen.y <= size.y;
}

void UnitTimerBehaviour::Describe(Engine::Schema<UnitTimerBehaviour>& s) {
    s.Field("arrow", &UnitTimerBehaviour::arrow);
    s.Field("back", &UnitTimerBehaviour::back);
    s.Field("fill", &UnitTimerBehaviour::fill);
    s.Field("glow", &UnitTimerBehaviour::glow);
    s.Field("audioSource", &UnitTimerBehaviour::audioSource);
    s.Field("startScale", &UnitTimerBehaviour::startScale);
    s.Field("finishScale", &UnitTimerBehaviour::finishScale);
}

void UnitTimerBehaviour::InitTimer(Vec3 target, float seconds, bool isEnemy, bool isFlying) {
    targetPosition = target;
    // Raises the followed point itself, so every later Place includes the lift.
    if (isFlying) targetPosition.z += kFlyingLift;
    startTime = time().time;
    duration = seconds;
    finished_ = false;
    started_ = true;
    if (fill) {
        fill->fillAmount = 0;
        const Engine::Color team = isEnemy ? VisualContent::EnemyColor : VisualContent::PlayerColor;
        // Takes only the team's red, green and blue; the image keeps its own alpha.
        fill->color = Engine::Color{team.r, team.g, team.b, fill->color.a};
    }
    if (arrow) arrow->SetLocalEuler({0, 0, 0});
    Engine::Sequence grow(runtime());
    grow.Append(Tween::Scale(transform(), startScale, startScaleTime1));
    grow.Append(Tween::Scale(transform(), 1.f, startScaleTime2));
    // Places the ring now rather than leaving it where it was created until the next Update.
    Place();
    StartRoutine(End());
}

void UnitTimerBehaviour::Update() {
    if (!started_) return;
    // Comes before the finished_ check, so the ring keeps following its target during the closing
    // tweens.
    Place();
    if (finished_) return;
    // A duration of zero or less counts as complete, which avoids the division and finishes on the
    // first Update. With a duration of 4 s, 1 s in gives 0.25: a quarter filled and the arrow at
    // -90 degrees.
    const float t = duration > 0 ? static_cast<float>((time().time - startTime) / duration) : 1.f;
    if (fill) fill->fillAmount = std::min(t, 1.f);
    if (arrow) arrow->SetLocalEuler({0, 0, -360 * std::min(t, 1.f)});
    if (t >= 1) Finish();
}

void UnitTimerBehaviour::Finish() {
    // Set first, as it is what stops Update from calling Finish again on the next frame.
    finished_ = true;
    Engine::Sequence scale(runtime());
    scale.Append(Tween::Scale(transform(), finishScale, scaleTime1));
    scale.Append(Tween::Scale(transform(), 1.f, scaleTime2));
    scale.Append(Tween::Scale(transform(), 0.f, scaleTime3));
    if (!glow) return;
    const Engine::Color white = Engine::Color::White();
    Engine::Sequence flash(runtime());
    flash.Append(Tween::Color(*glow, white, glowTime1));
    flash.Append(Tween::Color(*glow, white, glowTime2));
    flash.Append(Tween::Color(*glow, Engine::Color{1, 1, 1, 0}, glowTime3));
}

void UnitTimerBehaviour::Place() {
    BattleScreen* screen = BattleScreen::Current();
    Engine::Camera* camera = screen ? screen->FieldCamera(runtime()) : nullptr;
    Engine::Object* parent = object().parent();
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    if (!camera || !parent || !ui) return;
    // Clamped in screen pixels, before the change to the parent's space, because the margins are
    // in pixels. A target outside the view therefore keeps its ring at the screen's edge.
    const Vec2 point = limits.Clamp(Vec2(camera->WorldToScreenPoint(targetPosition)), camera->ScreenSize());
    if (const std::optional<Vec2> local = ui->ScreenToLocal(*parent, point)) {
        PlaceOnCanvas(transform(), {local->x, local->y - kBelowTarget});
    }
}

Engine::Routine UnitTimerBehaviour::End() {
    // For a duration of 3 s the sound plays and the images go at 3 s, and the object is destroyed
    // at 6 s. The second wait keeps the object that owns audioSource alive after the sound starts.
    co_await Engine::Seconds(duration);
    if (audioSource) audioSource->Play();
    if (arrow) arrow->object().SetActive(false);
    if (back) back->SetEnabled(false);
    if (fill) fill->SetEnabled(false);
    if (glow) glow->SetEnabled(false);
    co_await Engine::Seconds(duration);
    Engine::Destroy(object());
}

}  // namespace Tarvex::Client
