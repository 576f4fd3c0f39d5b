/*
 * Counts a side's stars in the top panel and flies a star to the counter for each rise. SetStars
 * compares the new count with the previous one and starts Flight, which moves the single
 * additionalStar from the losing side's flags through the canvas centre to its end point. Land
 * then writes the number, so the text changes on arrival and not when the star is won. The same
 * star object is used again for each flight and is hidden in between.
 */
#include "battle/interface/hud/up_stars_view.h"

#include <memory>

#include <glm/gtx/norm.hpp>

#include "battle/interface/hud/battle_flags_behaviour.h"
#include "battle/presentation/field/battle_screen.h"
#include "battle/presentation/field/static_colliders.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

using Engine::Tween;

/// A tween's own callbacks hold it weakly, or it would never be freed.
std::weak_ptr<Engine::Detail::TweenCore> WeakCore(const Tween& tween) { return tween.core(); }

}  // namespace

void UpStarsView::Describe(Engine::Schema<UpStarsView>& s) {
    s.Field("starsCount", &UpStarsView::starsCount);
    s.Field("countAnimator", &UpStarsView::countAnimator, Engine::UsesAnimator({.states = {"TextPunk"}}));
    s.Field("additionalStar", &UpStarsView::additionalStar);
    s.Field("starEndPosition", &UpStarsView::starEndPosition);
    s.Field("thirdStarEndPosition", &UpStarsView::thirdStarEndPosition);
    s.Field("curve", &UpStarsView::curve);
    s.Field("ShakeSettings", &UpStarsView::ShakeSettings);
    s.Operation("ResetCount", &UpStarsView::ResetCount);
}

void UpStarsView::Awake() {
    if (!additionalStar) return;
    if (starEndPosition) additionalStar->transform().SetPosition(starEndPosition->position());  // before any layout
    additionalStar->SetActive(false);
}

void UpStarsView::SetStars(int count, bool isEnemy) {
    // Only a rise starts a flight: going from 0 to 1 launches the star, and repeating 1 on later
    // frames does nothing. A drop is just stored, so after 2 then 0, the next 1 flies again.
    if (count > previousCount_ && additionalStar) {
        additionalStar->SetActive(true);
        // The star was lost by the other side, so it sets out from that side's flags.
        Flight(!isEnemy, count);
    }
    previousCount_ = count;
}

/// A Catmull-Rom curve through three points at `t` (0 to 1), the ends doubled.
Vec2 UpStarsView::ThroughCentre(Vec2 from, Vec2 centre, Vec2 to, float t) {
    // The segment runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the tangents.
    const auto segment = [](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
        const float u2 = u * u, u3 = u2 * u;
        return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                       (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
    };
    // Each half of t covers one segment: 0.25 is the middle of the first, and 0.5 starts the
    // second exactly at centre, so the halves join without a jump.
    if (t < 0.5f) return segment(from, from, centre, to, t * 2);
    return segment(from, centre, to, to, t * 2 - 1);
}

void UpStarsView::Flight(bool startIsEnemy, int count) {
    Engine::Transform& star = additionalStar->transform();
    // Finishes tweens still running on the shared star before its place, rotation and scale are
    // set anew.
    Tween::CompleteOf(star);
    Engine::Transform* parent = star.parent();
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Ref<StaticColliders> colliders = StaticColliders::Instance();
    BattleFlagsBehaviour* flags = colliders ? colliders->GetFlags(startIsEnemy) : nullptr;
    BattleScreen* screen = BattleScreen::Current();
    Engine::Camera* camera = screen ? screen->FieldCamera(runtime()) : nullptr;
    Engine::Object* canvas = screen ? screen->CanvasObject() : nullptr;
    // Every point in the star's parent's own space, where the canvas layout places it.
    const auto local = [&](Vec3 world) { return parent ? Vec2(parent->InverseTransformPoint(world)) : Vec2(world); };
    const Vec2 end = starEndPosition ? local(starEndPosition->position()) : Vec2(star.localPosition());
    // Without flags, camera, interface or parent, the start stays equal to the end; the star then
    // still passes through the centre if there is a canvas.
    Vec2 from = end;
    if (flags && camera && ui && parent) {
        // The flags stand in the field's world, so their position goes through the field camera to
        // screen pixels and from there into the parent's space.
        if (auto point =
                ui->ScreenToLocal(parent->object(), Vec2(camera->WorldToScreenPoint(flags->transform().position())))) {
            from = *point;
        }
    }
    const Vec2 centre = canvas ? local(canvas->transform().position()) : (from + end) * 0.5f;
    PlaceOnCanvas(star, from);
    star.SetLocalRotation(Quat{1, 0, 0, 0});
    star.SetLocalScale(Vec3{1});
    Engine::CameraShaker::ShakeMain(runtime(), ShakeSettings);
    // Two yoyo loops grow the star and bring it back to scale 1.
    Tween::Scale(star, kGrowScale, kGrowSeconds).Loops(2, Engine::LoopType::Yoyo);

    // Held by a shared pointer because the getter and setter both use it long after Flight has
    // returned.
    auto progress = std::make_shared<float>(0.f);
    Tween::To(
        star, [progress] { return *progress; },
        [this, progress, from, centre, end](float t) {
            *progress = t;
            // Looked up again at each step, as the star may be gone before the flight ends.
            if (!additionalStar) return;
            Engine::Transform& moving = additionalStar->transform();
            // Repeated at each step because the end of an earlier landing can switch this same
            // star off.
            additionalStar->SetActive(true);
            const Vec2 at = ThroughCentre(from, centre, end, t);
            PlaceOnCanvas(moving, at);
            // Compares squared lengths, which saves a square root, so the limit must be a squared
            // one too.
            if (glm::length2(at - centre) <= kNearCentre * kCanvasUnitsSquared) {
                Tween::RotateLocal(moving, {0, 0, 360}, kSpinSeconds, Engine::RotateMode::Beyond360)
                    .Ease(Engine::Ease::Linear);
            }
        },
        1.f, kFlightSeconds)
        .Ease(curve)
        .OnComplete([this, count] { Land(count); });
}

void UpStarsView::Land(int count) {
    if (countAnimator) countAnimator->Play("TextPunk");
    if (starsCount) starsCount->SetText(std::to_string(count));
    if (!additionalStar) return;
    Engine::Transform& star = additionalStar->transform();
    Engine::Tween land = Tween::Scale(star, kLandScale, kLandSeconds).Loops(2, Engine::LoopType::Yoyo);
    land.OnUpdate([weak = WeakCore(land)] {
        // Once it turns back, the punch is done.
        Engine::Tween self(weak.lock());
        // Completing after the first loop cuts the way back short and leads to the completion
        // handler, which hides the star.
        if (self.CompletedLoops() >= 1) self.Complete();
    });
    land.OnComplete([this] {
        if (additionalStar) additionalStar->SetActive(false);
    });
}

void UpStarsView::ResetCount() {
    // The delayed write is used only while active; otherwise the text is set at once.
    // previousCount_ is left alone either way and falls only when SetStars brings a lower count.
    if (!isActiveAndEnabled()) {
        if (starsCount) starsCount->SetText("0");
        return;
    }
    Invoke(kResetDelay, [this] {
        if (starsCount) starsCount->SetText("0");
    });
}

}  // namespace Tarvex::Client
