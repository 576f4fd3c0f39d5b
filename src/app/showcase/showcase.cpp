/*
 * Drives the showcase's moving parts: texts that cycle, a model's idle motion, a card carried by
 * the pointer and a camera filmed into a sprite. A drag runs begin, move, end. The begin step
 * stores the grab offset that the move step adds, and the end step picks between the slot and the
 * ground. Motion after the release is left to tweens, and the unit's landing effects wait for its
 * hop to complete.
 */
#include "app/showcase/showcase.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::App {

using namespace Engine;

namespace {

constexpr float kSettleSeconds = 0.25f;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 0.8f;

}  // namespace

void ShowcaseGreeting::Start() {
    if (!greetings.empty()) label->SetText(greetings[0]);
}

void ShowcaseGreeting::Next() {
    if (greetings.empty()) return;
    // Wraps round: with three greetings the index runs 0, 1, 2, 0. The check above also keeps the
    // modulus from being zero.
    shown_ = (shown_ + 1) % greetings.size();
    label->SetText(greetings[shown_]);
    Tween::PunchScale(label->transform(), Vec3(0.08f), 0.3f);
}

void ShowcaseIdle::Start() {
    const Vec3 rest = transform().localScale();
    // Widening and rising are opposed, so the volume barely changes: a breath of 0.03 gives height
    // 1.03 and width 0.985. Each leg takes half the period because the yoyo needs two legs for one
    // breath.
    Tween::Scale(transform(), rest * Vec3(1 - breath / 2, 1 + breath, 1 - breath / 2), period / 2)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopType::Yoyo);
    const Vec3 turn = transform().localEuler();
    // Starts at one extreme, so the yoyo swings evenly about the original turn: with a sway of 12,
    // from -12 to +12 degrees and back.
    transform().SetLocalEuler(turn - Vec3(0, sway, 0));
    Tween::RotateLocal(transform(), turn + Vec3(0, sway, 0), period * 2, RotateMode::Beyond360)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopType::Yoyo);
}

// Read once, before any drag. A card grabbed again in mid-flight therefore still returns to its
// first place.
void ShowcaseCard::Start() { home_ = transform().rect()->anchoredPosition; }

std::optional<Vec2> ShowcaseCard::InParent(Vec2 screen) const {
    const Object* parent = object().parent();
    const UiSystem* ui = UiSystem::Of(runtime());
    if (!parent || !ui) return {};
    return ui->ScreenToLocal(*parent, screen);
}

bool ShowcaseCard::OverSlot(Vec2 screen) const {
    const UiSystem* ui = UiSystem::Of(runtime());
    if (!slot || !ui || !slot->transform().rect()) return false;
    const std::optional<Vec2> local = ui->ScreenToLocal(*slot, screen);
    return local && slot->transform().rect()->rect.Contains(*local);
}

void ShowcaseCard::OnBeginDrag(const PointerEventData& data) {
    // A settle or a flight home may still be running and would pull the card away from the
    // pointer.
    Tween::KillOf(transform());
    const std::optional<Vec2> at = InParent(data.position);
    // Keeps the card from jumping to the pointer: a card at (100, 50) grabbed at (90, 40) stores
    // (10, 10), which each move adds back.
    if (at) grab_ = transform().rect()->anchoredPosition - *at;
    object().SetSiblingIndex(object().parent()->childCount() - 1);  // carried above its neighbours
}

void ShowcaseCard::OnDrag(const PointerEventData& data) {
    if (const std::optional<Vec2> at = InParent(data.position)) transform().rect()->anchoredPosition = *at + grab_;
}

void ShowcaseCard::OnEndDrag(const PointerEventData& data) {
    if (OverSlot(data.position)) {
        // The slot's centre, in the card's parent, less where the card's pivot is now.
        const Vec3 centre = slot->transform().TransformPoint(Vec3(slot->transform().rect()->rect.Centre(), 0));
        const Vec3 local = object().parent()->transform().InverseTransformPoint(centre);
        // Works with a difference because the anchored position and the local position may count
        // from different origins, while a shift is the same in both.
        const Vec2 shift = Vec2(local) - Vec2(transform().localPosition());
        Tween::Anchored(transform(), transform().rect()->anchoredPosition + shift, kSettleSeconds).Ease(Ease::OutBack);
        if (status) status->SetText(placedText);
        return;
    }
    // Comes before the checks below, so the card returns even when there is no camera, no unit or
    // no ground under the pointer.
    FlyHome();
    const Ref<Camera> camera = Camera::Main(runtime());
    if (!camera || !unit) return;
    const Ray ray = camera->ScreenPointToRay(data.position);
    if (ray.direction.y >= 0) return;  // towards the sky: no ground there
    // Solves for height 0: from y = 10 with a direction y of -0.5, the distance along the ray is
    // 20. The check above rules out dividing by zero.
    const Vec3 ground = ray.At(-ray.origin.y / ray.direction.y);
    Tween::Jump(*unit, Vec3(ground.x, 0, ground.z), kHopHeight, 1, kHopSeconds).OnComplete([this] { Land(); });
    if (status) {
        // The template is data, so it is parsed at run time, and a placeholder other than x or z
        // makes fmt throw. The numbers go in as ready text with one decimal, such as 2.5.
        status->SetText(fmt::format(fmt::runtime(movedText), fmt::arg("x", fmt::format("{:.1f}", ground.x)),
                                    fmt::arg("z", fmt::format("{:.1f}", ground.z))));
    }
}

void ShowcaseCard::Land() {
    // Checked again because the unit may have gone since the hop was started.
    if (!unit) return;
    if (const Ref<Animator> animator = unit->object().Get<Animator>()) animator->SetTrigger("Cheer");
    if (dust) dust->Play();
}

void ShowcaseCard::FlyHome() { Tween::Anchored(transform(), home_, kSettleSeconds).Ease(Ease::OutQuad); }

void ShowcasePortrait::Awake() {
    const Ref<Camera> camera = object().Get<Camera>();
    if (!camera) throw std::logic_error(fmt::format("the portrait '{}' has no camera beside it", sprite));
    // A target needs whole pixels, so a side that truncates to 0 is refused below.
    const glm::ivec2 pixels(Truncate(size.x), Truncate(size.y));
    if (pixels.x < 1 || pixels.y < 1) throw std::invalid_argument(fmt::format("the portrait '{}' has no size", sprite));
    target_ = std::make_shared<RenderTarget>(pixels);
    camera->target = target_;
    if (UiSystem* ui = UiSystem::Of(runtime())) {
        // The full 0 to 1 range shows the whole target. Without a UI system the camera still has
        // its target, but no sprite is added.
        ui->AddSprite(sprite, {.frame = {.uv = {{0, 0}, {1, 1}}, .size = size}, .texture = target_->ColorTexture()});
    }
}

void RegisterShowcase(Registry& registry) {
    registry.Add<ShowcasePortrait>();
    registry.Add<ShowcaseGreeting>();
    registry.Add<ShowcaseIdle>();
    registry.Add<ShowcaseCard>();
}

}  // namespace Tarvex::App
