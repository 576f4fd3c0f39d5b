#pragma once

#include "engine/core/math.h"
#include "engine/render/camera_shake.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"

namespace Tarvex::Engine {
class Animator;
class Text;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// A side's star counter in the top panel: when the side wins a star, one flies from the losing side's flags to
/// the counter, the camera shakes and the count punches.
class UpStarsView : public Engine::Behaviour {
public:
    static constexpr float kResetDelay = 2;
    static constexpr float kFlightSeconds = 2;
    static constexpr float kGrowScale = 1.65f;
    static constexpr float kGrowSeconds = 0.9f;
    static constexpr float kLandScale = 1.3f;
    static constexpr float kLandSeconds = 0.2f;
    static constexpr float kEndReached = 0.0001f;
    static constexpr float kNearCentre = 0.1f;
    static constexpr float kSpinSeconds = 0.4f;
    /// The near-centre distance is in world units; the flight runs in canvas units, about 110 of them to one.
    static constexpr float kCanvasUnitsSquared = 110.f * 110.f;

    static void Describe(Engine::Schema<UpStarsView>& s);

    /// A higher count than last shown flies a star; every count is remembered.
    void SetStars(int count, bool isEnemy);
    /// "0" after 2 s; the remembered count stays.
    void ResetCount();
    int previousCount() const { return previousCount_; }

    Engine::Ref<Engine::Text> starsCount;
    Engine::Ref<Engine::Animator> countAnimator;
    Engine::Ref<Engine::Object> additionalStar;
    Engine::Ref<Engine::Transform> starEndPosition;
    Engine::Ref<Engine::Transform> thirdStarEndPosition;
    Engine::Curve curve = Engine::Curve::Line();
    Engine::CameraShakeSettings ShakeSettings;

protected:
    void Awake() override;

private:
    /// From the flags of `startIsEnemy`'s side through the canvas's centre to the counter, then the count shows
    /// `count`.
    void Flight(bool startIsEnemy, int count);
    static Vec2 ThroughCentre(Vec2 from, Vec2 centre, Vec2 to, float t);
    void Land(int count);

    int previousCount_ = 0;
};

}  // namespace Tarvex::Client
