#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Client {

class TutorialMessageBehaviour;

/// Brings the battle's interface canvas into the battlefield scene: the template at its address is built under
/// this object when the object is made, and goes with it.
class BattleCanvasLoader : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleCanvasLoader>& s) { s.Field("Instance", &BattleCanvasLoader::Instance); }

    /// The canvas template's catalogue address.
    std::string Instance;
    const Engine::AssetRequest& request() const { return request_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::AssetRequest request_;
};

/// A camera rig that mirrors the world camera: its first child camera takes the world camera's field of view and
/// clip planes, and the rig copies the world camera's place (its shake included) and turn every frame (after the
/// frame's moves).
class FollowMainCamera : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FollowMainCamera>&) {}

    Engine::Ref<Engine::Camera> mainCam;
    Engine::Ref<Engine::Camera> me;

protected:
    void Awake() override;
    void LateUpdate() override;
};

/// The pause and resume buttons: each sends its one-byte message; the server's battle status says which holds.
class PlayPauseButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<PlayPauseButtonBehaviour>& s) {
        s.Operation("Pause", &PlayPauseButtonBehaviour::Pause);
        s.Operation("Play", &PlayPauseButtonBehaviour::Play);
    }
    void Pause();
    void Play();
};

/// The pulsing hand of the Fight-button hint: each enabling restarts its skeletal animation and, 0.6 s later,
/// presses ("PressPunk") every 1.533 s.
class JustTapButtonBumpBehaviour : public Engine::Behaviour {
public:
    static constexpr float kFirstPress = 0.6f;
    static constexpr float kPressEvery = 1.533f;

    static void Describe(Engine::Schema<JustTapButtonBumpBehaviour>& s) {
        s.Field("buttonAnimator", &JustTapButtonBumpBehaviour::buttonAnimator,
                Engine::UsesAnimator({.states = {"PressPunk"}}));
        s.Field("skeletonAnimation", &JustTapButtonBumpBehaviour::skeletonAnimation);
    }

    Engine::Ref<Engine::Animator> buttonAnimator;
    Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation;

protected:
    void OnEnable() override;

private:
    Engine::RoutineHandle pulse_;
};

/// Holds the hand and the message of the hero-rage tutorial hint.
class RageJustTapBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RageJustTapBehaviour>& s) {
        s.Field("handRenderer", &RageJustTapBehaviour::handRenderer);
    }
    Engine::Ref<Engine::MeshRenderer> handRenderer;
    Engine::Ref<TutorialMessageBehaviour> messageBehaviour;
};

/// An older battle canvas that nothing calls: the terrain's bounds, the attached mana slider, the terrain
/// highlights, whether the pointer is over it, and its finish window.
class StaticCanvas : public Engine::SceneSingleton<StaticCanvas> {
public:
    static void Describe(Engine::Schema<StaticCanvas>& s);

    void SetAttached(float cost);
    void UnsetAttached();
    /// The terrain's own renderer (`all`) or every renderer under the own terrain, on or off.
    void ToggleHighLight(bool all, bool on);
    /// Whether the interface under the mouse belongs to this canvas.
    bool IsCasted() const;
    void ShowFinishWindow();

    Engine::Ref<Engine::Object> Terrain;
    Engine::Ref<Engine::Object> AllyTerrain;
    Engine::Ref<Engine::Object> EnemyTerrain;
    Engine::Ref<Engine::Object> floorSprite;
    std::string FinishWindow;
    Engine::Ref<Engine::BoxCollider> TerrainCollider;
    Engine::Ref<Engine::Slider> ManaSlider;
    Engine::Ref<Engine::Slider> ManaAttachedSlider;
    Engine::Ref<Engine::Slider> ManaAttachedSliderNeed;
    /// The terrain collider's box in the world: its centre and full size.
    Vec3 TerrainBoundsCentre{0};
    Vec3 TerrainBoundsSize{0};

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
