#include "battle/interface/hud/up_stars_view.h"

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
    s.Field("countAnimator", &UpStarsView::countAnimator);
    s.Field("additionalStar", &UpStarsView::additionalStar);
    s.Field("starEndPosition", &UpStarsView::starEndPosition);
    s.Field("thirdStarEndPosition", &UpStarsView::thirdStarEndPosition);
    s.Field("curve", &UpStarsView::curve);
    s.Field("ShakeSettings", &UpStarsView::ShakeSettings);
    s.Operation("ResetCount", &UpStarsView::ResetCount);
}

void UpStarsView::Awake() {
    if (!additionalStar) return;
    if (starEndPosition) additionalStar->transform().SetPosition(starEndPosition->position());
    additionalStar->SetActive(false);
}

void UpStarsView::SetStars(int count, bool isEnemy) {
    if (count > previousCount_ && additionalStar) {
        additionalStar->SetActive(true);
        Flight(!isEnemy, count);
    }
    previousCount_ = count;
}

std::optional<Vec2> UpStarsView::CanvasPoint(Vec3 world) const {
    BattleScreen* screen = BattleScreen::Current();
    Engine::Camera* camera = screen ? screen->FieldCamera(runtime()) : nullptr;
    Engine::Object* canvas = screen ? screen->CanvasObject() : nullptr;
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    if (!camera || !canvas || !ui) return std::nullopt;
    const Vec3 screenPoint = camera->WorldToScreenPoint(world);
    return ui->ScreenToLocal(*canvas, Vec2(screenPoint));
}

void UpStarsView::Flight(bool startIsEnemy, int count) {
    Engine::Transform& star = additionalStar->transform();
    Tween::CompleteOf(star);
    const Engine::Ref<StaticColliders> colliders = StaticColliders::Instance();
    BattleFlagsBehaviour* flags = colliders ? colliders->GetFlags(startIsEnemy) : nullptr;
    BattleScreen* screen = BattleScreen::Current();
    Engine::Object* canvas = screen ? screen->CanvasObject() : nullptr;
    if (flags && canvas) {
        if (const std::optional<Vec2> point = CanvasPoint(flags->transform().position())) {
            star.SetPosition(canvas->transform().TransformPoint(Vec3(*point, 0)));
        }
    }
    star.SetLocalRotation(Quat{1, 0, 0, 0});
    star.SetLocalScale(Vec3{1});
    Engine::CameraShaker::ShakeMain(runtime(), ShakeSettings);
    Tween::Scale(star, kGrowScale, kGrowSeconds).Loops(2, Engine::LoopType::Yoyo);

    const Vec3 centre = canvas ? canvas->transform().position() : star.position();
    const Vec3 end = starEndPosition ? starEndPosition->position() : star.position();
    Engine::Tween path = Tween::Path(star, {centre, end}, kFlightSeconds, Engine::PathType::CatmullRom, 10).Ease(curve);
    path.OnUpdate([this, weak = WeakCore(path), centre, end] {
        if (!additionalStar) return;
        Engine::Transform& t = additionalStar->transform();
        additionalStar->SetActive(true);
        if (glm::length2(t.position() - end) <= kEndReached) {
            Engine::Tween(weak.lock()).Complete();
            return;
        }
        if (glm::length2(t.position() - centre) <= kNearCentre) {
            Tween::RotateLocal(t, {0, 0, 360}, kSpinSeconds, Engine::RotateMode::Beyond360).Ease(Engine::Ease::Linear);
        }
    });
    path.OnComplete([this, count] { Land(count); });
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
        if (self.CompletedLoops() >= 1) self.Complete();
    });
    land.OnComplete([this] {
        if (additionalStar) additionalStar->SetActive(false);
    });
}

void UpStarsView::ResetCount() {
    if (!isActiveAndEnabled()) {
        if (starsCount) starsCount->SetText("0");
        return;
    }
    Invoke(kResetDelay, [this] {
        if (starsCount) starsCount->SetText("0");
    });
}

}  // namespace Tarvex::Client
