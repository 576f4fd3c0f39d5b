/*
 * Moves and shows the tutorial hand. PointerToRect stores a target and a button, then starts one
 * routine that shows the hand after a delay and one that repeats the button's press; Update
 * follows the target each frame until ReleasePointer clears everything. Visibility has two layers:
 * the Pointer object's own active flag, which follows hideHand, and the animator's bool, which
 * follows the target. HandShown needs both.
 */
#include "tutorial/menu/menu_tutorial_pointer.h"

#include "battle/interface/placement/placement_scene.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_window.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "menu/main/hero_message_click.h"

namespace Tarvex::Client {

namespace {

constexpr const char* kActive = "active";
constexpr const char* kClicks = "clicks";

bool ActiveInScene(const Engine::Transform& target) { return target.object().activeInHierarchy(); }

/// The world point at `share` of the target's rectangle, or its position without one.
Vec3 PointOf(const Engine::Transform& target, Vec2 share) {
    const Engine::RectTransform* rect = target.rect();
    // The share is measured from the rectangle's minimum corner in local space: with min (-50,
    // -20) and size (100, 40), a share of (0.5, 0.5) gives (0, 0) and (1, 0) gives (50, -20).
    return rect ? target.TransformPoint(Vec3(rect->rect.min + rect->rect.Size() * share, 0)) : target.position();
}

/// Puts the hand's pivot on a world point; the canvas layout keeps a rectangle where its anchored position says.
void PlaceAt(Engine::Transform& hand, Vec3 world) {
    if (Engine::RectTransform* rect = hand.rect()) {
        rect->anchoredPosition = PlacementScene::AnchoredPositionAt(hand, world);
    }
    hand.SetPosition(world);
}

}  // namespace

void MenuTutorialPointerBehaviour::Describe(Engine::Schema<MenuTutorialPointerBehaviour>& s) {
    s.Field("Pointer", &MenuTutorialPointerBehaviour::Pointer);
    s.Field("PointerAnimator", &MenuTutorialPointerBehaviour::PointerAnimator,
            Engine::UsesAnimator({.bools = {kActive}}));
    s.Field("PointerSkeletonAnimator", &MenuTutorialPointerBehaviour::PointerSkeletonAnimator);
    s.Field("HeroMessage", &MenuTutorialPointerBehaviour::HeroMessage);
    s.Field("popupMessage", &MenuTutorialPointerBehaviour::popupMessage);
    s.Field("TargetPoint", &MenuTutorialPointerBehaviour::TargetPoint);
    s.Operation("ShowHeroMessage", &MenuTutorialPointerBehaviour::ShowHeroMessage);
    s.Operation("HideHeroMessage", &MenuTutorialPointerBehaviour::HideHeroMessage);
    s.Operation("SetFlipHandVariant1", &MenuTutorialPointerBehaviour::SetFlipHandVariant1);
    s.Operation("SetDefaultHandScale", &MenuTutorialPointerBehaviour::SetDefaultHandScale);
}

void MenuTutorialPointerBehaviour::Awake() {
    // Any touch over the hero message closes it.
    Listen(OnHeroMessageClickBehaviour::Touched, [this] { HideHeroMessage(); });
}

void MenuTutorialPointerBehaviour::Start() {
    // The hand's animator has woken by now (it lies below this object).
    if (!PointerTarget) SetActive(false);
}

void MenuTutorialPointerBehaviour::SetActive(bool shown) {
    // Only the animator's bool changes here; the Pointer object stays as it is.
    if (PointerAnimator) PointerAnimator->SetBool(kActive, shown);
}

bool MenuTutorialPointerBehaviour::HandShown() const {
    return Pointer && Pointer->object().activeInHierarchy() && PointerAnimator && PointerAnimator->GetBool(kActive);
}

void MenuTutorialPointerBehaviour::PointerToRect(Engine::Transform& target, TarvexButton* button) {
    // Must come before the assignments, since it clears the target and the button as well as
    // stopping the previous target's routines.
    ReleasePointer();
    PointerTarget = Engine::Ref<Engine::Transform>(target);
    currentTargetButton = button ? Engine::Ref<TarvexButton>(*button) : Engine::Ref<TarvexButton>();
    // Tells a target that was destroyed from one that was never given, as both read as null in
    // Update.
    pointing_ = true;
    Engine::Log::Info("PointerToRect {}", target.object().name());
    ShowPointer(target);
}

void MenuTutorialPointerBehaviour::ShowPointer(Engine::Transform& target) {
    if (!Pointer) return;
    Pointer->object().SetActive(true);
    // An inactive target gets no delayed show; Update raises the bool once the target becomes
    // active. Update does so for an active target too, so the hand may show before the delay is
    // over.
    if (ActiveInScene(target)) {
        waitShow_.Stop();
        waitShow_ = StartRoutine(WaitShow());
    }
    PlaceAt(*Pointer, PointOf(target, TargetPoint));
    if (PointerSkeletonAnimator && PointerSkeletonAnimator->HasAnimation(kClicks)) {
        PointerSkeletonAnimator->Play(kClicks, true);
    }
    punch_.Stop();
    punch_ = StartRoutine(SimulateButtonClick());
}

Engine::Routine MenuTutorialPointerBehaviour::WaitShow() {
    co_await Engine::Seconds(kShowDelay);
    Engine::Log::Info("WaitShow");
    SetActive(true);
}

Engine::Routine MenuTutorialPointerBehaviour::SimulateButtonClick() {
    // Presses fall at about 0.6 s, 2.133 s and 3.666 s after pointing.
    co_await Engine::Seconds(kFirstPress);
    for (;;) {
        // A missing or inactive button misses its press but the beat goes on, so presses resume
        // when it is active again. The loop has no exit of its own; it is ended through punch_.
        if (TarvexButton* button = currentTargetButton.Get(); button && button->object().activeInHierarchy()) {
            button->PressPunk();
        }
        co_await Engine::Seconds(kPressBeat);
    }
}

void MenuTutorialPointerBehaviour::ReleasePointer() {
    Engine::Log::Info("HidePointer");
    SetActive(false);
    punch_.Stop();
    waitShow_.Stop();
    currentTargetButton = {};
    PointerTarget = {};
    pointing_ = false;
}

void MenuTutorialPointerBehaviour::Update() {
    if (Pointer) {
        Engine::Object& hand = Pointer->object();
        if (hideHand && hand.activeSelf()) hand.SetActive(false);
        // The object follows hideHand alone: one switched off by HideStrongPointer is switched on
        // again here while hideHand is false, and the animator's bool then decides what shows.
        if (!hideHand && !hand.activeSelf()) hand.SetActive(true);
    }
    Engine::Transform* target = PointerTarget.Get();
    if (!target) {
        // The pointed control has gone with its window or list: nothing is left to point at.
        if (pointing_) ReleasePointer();
        return;
    }
    if (Pointer) PlaceAt(*Pointer, PointOf(*target, TargetPoint));
    // A target that is merely inactive hides the hand but is kept, so the hand returns with it.
    SetActive(ActiveInScene(*target));
}

void MenuTutorialPointerBehaviour::HideStrongPointer() {
    ReleasePointer();
    if (Pointer) Pointer->object().SetActive(false);
}

void MenuTutorialPointerBehaviour::ShowHeroMessage() {
    if (const Engine::Ref<WindowManager> manager = WindowManager::Instance()) {
        if (auto* arena = dynamic_cast<ArenaWindowBehaviour*>(manager->CurrentWindow())) {
            if (Engine::Ref<ArenaListBehaviour> list = arena->object().Get<ArenaListBehaviour>()) list->StopScrolling();
        }
        manager->ShowBack(false);
    }
    if (!HeroMessage) return;
    HeroMessage->SetActive(true);
    // Activating the parent does not change a child's own flag, so children switched off one by
    // one are switched on here.
    for (const auto& child : HeroMessage->children()) {
        if (!child->activeSelf()) child->SetActive(true);
    }
}

void MenuTutorialPointerBehaviour::HideHeroMessage() {
    // Any touch over the message ends up here, so the call must also do for a message already
    // hidden.
    if (HeroMessage && HeroMessage->activeSelf()) HeroMessage->SetActive(false);
}

void MenuTutorialPointerBehaviour::SetFlipHandVariant1() {
    if (!Pointer) return;
    // Negating both axes equals a half turn in the plane; with the 90 degrees below, the hand ends
    // 270 degrees from its default.
    Pointer->SetLocalScale({-1, -1, 1});
    Pointer->SetLocalEuler({0, 0, 90});
}

void MenuTutorialPointerBehaviour::SetDefaultHandScale() {
    if (!Pointer) return;
    // Fixed values, not the ones the scene had set, so repeated calls give the same pose.
    Pointer->SetLocalScale({1, 1, 1});
    Pointer->SetLocalEuler({0, 0, 0});
}

}  // namespace Tarvex::Client
