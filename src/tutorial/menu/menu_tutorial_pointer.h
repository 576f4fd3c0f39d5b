#pragma once

#include "client/ui/menu_tutorial_link.h"
#include "client/ui/popups.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class Object;
class SkeletonAnimation;
class Transform;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class TarvexButton;

/// The menu tutorial's hand. A step points it at a rectangle and names the button behind it: the hand then follows
/// the rectangle every frame, shows while the rectangle is active in the scene, taps, and makes the button play its
/// press at a steady beat. It lives outside every window, so that it stays while windows replace each other. The
/// same object carries the hero message bubble of the arena window and the hint bubble of the menu.
class MenuTutorialPointerBehaviour : public Engine::Behaviour, public MenuTutorialHand {
public:
    /// The hand shows this long after it was pointed (unless its target decides sooner).
    static constexpr float kShowDelay = 1.0f;
    /// The first press of the button, then the beat between presses.
    static constexpr float kFirstPress = 0.6f;
    static constexpr float kPressBeat = 1.533f;

    static void Describe(Engine::Schema<MenuTutorialPointerBehaviour>& s);

    /// Releases, then points at `target`; `button` may be empty.
    void PointerToRect(Engine::Transform& target, TarvexButton* button);
    /// Hides the hand and forgets the target.
    void ReleasePointer();
    void HideStrongPointer() override;
    void HidePointerTemporary() override { hideHand = true; }
    void UnhidePointer() override { hideHand = false; }
    void ShowHeroMessage();
    void HideHeroMessage() override;
    /// Mirrors the hand, and undoes it.
    void SetFlipHandVariant1();
    void SetDefaultHandScale();
    PopupMessageBehaviour* PopupMessage() const override { return popupMessage.Get(); }

    Engine::Transform* Target() const { return PointerTarget.Get(); }
    TarvexButton* TargetButton() const { return currentTargetButton.Get(); }
    bool HandShown() const;

    // Scene values.
    Engine::Ref<Engine::Transform> Pointer;
    Engine::Ref<Engine::Animator> PointerAnimator;
    Engine::Ref<Engine::SkeletonAnimation> PointerSkeletonAnimator;
    Engine::Ref<Engine::Object> HeroMessage;
    Engine::Ref<PopupMessageBehaviour> popupMessage;
    /// The point of the pointed rectangle that the fingertip touches, in shares of its width and height from its
    /// lower left corner: the centre by default; near the lower right corner the hand, which comes from there,
    /// leaves a centred label readable.
    Vec2 TargetPoint{0.5f, 0.5f};

    bool hideHand = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPointer(Engine::Transform& target);
    void SetActive(bool shown);
    Engine::Routine WaitShow();
    Engine::Routine SimulateButtonClick();

    Engine::Ref<TarvexButton> currentTargetButton;
    Engine::Ref<Engine::Transform> PointerTarget;
    /// A target was given and not released: a target that has gone since hides the hand.
    bool pointing_ = false;
    Engine::RoutineHandle waitShow_;
    Engine::RoutineHandle punch_;
};

}  // namespace Tarvex::Client
