#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/particle_receiver.h"

namespace Tarvex::Client {

class RatingPositionBehaviour;

/// The share of an arena's bar that a rating `rating` points into the arena fills: each of its n checkpoints
/// sits at k / (n + 1), and the rating moves linearly between neighbours (v / span without checkpoints). An arena
/// missing from the battlefield table throws std::runtime_error "Can't find arena with index: {index}.".
float CalculateFilledPercentage(uint16_t arenaIndex, uint16_t rating);

/// The fills of the arena button's bar: the rating now and the best rating, slid by tweens.
class ArenaProgressBarSliderBehaviour : public Engine::Behaviour {
public:
    static constexpr float kMaxSlide = 0.05f;
    static void Describe(Engine::Schema<ArenaProgressBarSliderBehaviour>& s);

    /// Slides the rating fill; the bar's scroll follows on every step.
    void SetAnchor(float anchor);
    void SetMaxAnchor(float anchor);

    Engine::Ref<Engine::Transform> Filler;
    Engine::Ref<Engine::Transform> MaxFiller;
    float SlideDuration = 0.2f;
    Engine::Ref<RatingPositionBehaviour> ratingPosition;
};

/// The rating change beside the rating: green "+n", red "n", hidden for 0. It also drops the rating particles.
class RatingUpdateBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RatingUpdateBehaviour>& s);

    /// Drops `delta` rating particles from the change's place when it is positive (at most 255).
    void Add(int32_t delta);
    void SetAdditionalValue(int32_t value);

    Engine::Ref<Engine::Object> ContainerRect;
    Engine::Ref<Engine::Transform> AddTextRect;
    Engine::Ref<Engine::Text> AddTextText;
    Engine::Color GreenColor{0.34f, 0.87f, 0.24f, 1};
    Engine::Color RedColor{0.87f, 0.31f, 0.16f, 1};
};

/// A signed number in green or red.
class RatingTextBehavior : public Engine::Behaviour {
public:
    void PaintText(int32_t value);
};

enum class ProgressOffset : uint8_t { None = 0, Left = 1, Right = 2 };

/// The arena button's bar of checkpoints: it fills to the rating shown (the rating less what is still held back
/// for particles) and scrolls sideways inside its viewport to keep that point in view.
class RatingPositionBehaviour : public Engine::Behaviour, public IParticleReciever {
public:
    static constexpr float kBarMargin = 100;
    static constexpr float kScrollSeconds = 0.3f;
    static constexpr float kReleaseShare = 0.98f;

    static void Describe(Engine::Schema<RatingPositionBehaviour>& s);

    void Calculate();
    void UpdatePositions();
    void ParticleCame(float percentageComplete) override;
    void ChangeWithParticles() override { ParticlesPercentage = 0; }
    float ViewPortHalfWidth() const;
    float BarWidth() const;

    Engine::Ref<Engine::Transform> ViewPortRect;
    Engine::Ref<Engine::Transform> ProgressBarRect;
    Engine::Ref<Engine::Object> ArrowLeft;
    Engine::Ref<Engine::Object> ArrowRight;
    Engine::Ref<DelayedRewardTargetBehaviour> DelayedRewardTarget;
    Engine::Ref<ArenaProgressBarSliderBehaviour> BarSlider;
    Engine::Ref<RatingUpdateBehaviour> RatingText;

    float ProgressAnchor = 0;
    float ParticlesPercentage = 0;
    float ViewPortHalfInPercents = 1;
    ProgressOffset progressOffset = ProgressOffset::None;
    float ratingBarOffset = 0;

private:
    void SetFillBars();
    void Scroll();
};

}  // namespace Tarvex::Client
