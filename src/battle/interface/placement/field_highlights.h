#pragma once

#include <string>
#include <vector>

#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

// Small views that mark things on the battlefield: the circle under a unit with its debug rings, the one-time
// highlight of the opposing hero, and the tint of a squad's area while squads are dragged.
namespace Tarvex::Client {

/// The circle under a unit and its two debug rings (collider and aggro radius), shown while colliders are.
class UnderUnitCircle : public Engine::Behaviour, public DebugCircles {
public:
    static void Describe(Engine::Schema<UnderUnitCircle>& s) {
        s.Field("Circle", &UnderUnitCircle::Circle);
        s.Field("DebugCollider", &UnderUnitCircle::DebugCollider);
        s.Field("DebugAggro", &UnderUnitCircle::DebugAggro);
    }

    void ScaleDebugCollider(float radius) override;
    void ScaleDebugAggro(float radius) override;
    /// The aggro ring goes; the radius is not read.
    void DeScaleDebugAggro(float radius);

    Engine::Ref<Engine::Object> Circle;
    Engine::Ref<Engine::Object> DebugCollider;
    Engine::Ref<Engine::Object> DebugAggro;

protected:
    void OnEnable() override;
};

/// Marks the opposing hero once, in the first frame in which it exists.
class ShowEnemyHighlightBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShowEnemyHighlightBehaviour>& s) {
        s.Field("EnemyHighlightPrefab", &ShowEnemyHighlightBehaviour::EnemyHighlightPrefab);
    }

    bool Highlighted() const { return highlighted; }

    std::string EnemyHighlightPrefab;

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Transform> enemy;
    bool highlighted = false;
};

/// The highlight under the opposing hero: after a while a hint pops up, later its particles stop looping and it
/// goes 3 s after.
class EnemyHighlightBehaviour : public Engine::Behaviour {
public:
    static constexpr std::string_view kHintText = "locale:1159";
    static constexpr float kHintTime = 2;
    static constexpr float kDestroyAfter = 3;
    /// Where the hint shows, as fractions of the screen.
    static constexpr float kHintX = 0.7f, kHintY = 0.45f;

    static void Describe(Engine::Schema<EnemyHighlightBehaviour>& s) {
        s.Field("heroParticleSystems", &EnemyHighlightBehaviour::heroParticleSystems);
        s.Field("showMessageAfter", &EnemyHighlightBehaviour::showMessageAfter);
        s.Field("disableParticleAfter", &EnemyHighlightBehaviour::disableParticleAfter);
        s.Field("timeToFullColoredPlane", &EnemyHighlightBehaviour::timeToFullColoredPlane);
        s.Field("timeToFullTransperentPlane", &EnemyHighlightBehaviour::timeToFullTransperentPlane);
    }

    std::vector<Engine::Ref<Engine::ParticleSystem>> heroParticleSystems;
    float showMessageAfter = 2;
    float disableParticleAfter = 3;
    float timeToFullColoredPlane = 1;
    float timeToFullTransperentPlane = 2;

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

/// Tints a squad's area by its drag state.
class DragMinionsColliderViewBehaviour : public Engine::Behaviour {
public:
    static constexpr Engine::Color greenColor{0, 1, 0, 100 / 255.f};
    static constexpr Engine::Color fadedColor{1, 1, 1, 15 / 255.f};
    static constexpr Engine::Color colliderColor{1, 1, 1, 100 / 255.f};
    static constexpr Engine::Color colliderHighlightColor{1, 1, 1, 1};
    /// The tint colour of the area's material.
    static constexpr std::string_view kTint = "u_color";
    /// The flashing of a squad that could be replaced.
    static constexpr float kFlashOvershoot = 100;

    static void Describe(Engine::Schema<DragMinionsColliderViewBehaviour>& s) {
        s.Field("dragMinions", &DragMinionsColliderViewBehaviour::dragMinions);
        s.Field("colliderRenderer", &DragMinionsColliderViewBehaviour::colliderRenderer);
        s.Field("timeout", &DragMinionsColliderViewBehaviour::timeout);
        s.Field("colorStart", &DragMinionsColliderViewBehaviour::colorStart);
        s.Field("colorEnd", &DragMinionsColliderViewBehaviour::colorEnd);
    }

    Engine::Color CurrentTint();

    Engine::Ref<BattleCardMinionsDragBehaviour> dragMinions;
    Engine::Ref<Engine::MeshRenderer> colliderRenderer;
    float timeout = 10;
    Engine::Color colorStart{1, 1, 1, 100 / 255.f};
    Engine::Color colorEnd{1, 1, 1, 100 / 255.f};

protected:
    void Update() override;

private:
    void Show(BattleCardMinionsDragBehaviour::State state);
    void SetTint(Engine::Color color);

    BattleCardMinionsDragBehaviour::State lastState = BattleCardMinionsDragBehaviour::State::None;
    Engine::Tween tint_;
};

/// Empty debug components that templates carry.
class DebugNavigationScript : public Engine::Behaviour {};
class ColliderDebugBehaviour : public Engine::Behaviour {};

}  // namespace Tarvex::Client
