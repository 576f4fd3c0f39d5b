#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

// Mana widgets of an earlier battle screen. Nothing in the game creates or calls them; they work when a scene
// places them.
namespace Tarvex::Client {

/// The fields of an earlier bottle, and its free mana.
class ManaBottleBehaviour : public Engine::Behaviour {
public:
    static constexpr float FluidTopPosition = -38;
    static constexpr float FluidBottomPosition = -332;
    static constexpr float FluidDelta = 294;

    static void Describe(Engine::Schema<ManaBottleBehaviour>& s) {
        s.Field("maxMana", &ManaBottleBehaviour::maxMana);
        s.Field("etherText", &ManaBottleBehaviour::etherText);
        s.Field("bottleBlick", &ManaBottleBehaviour::bottleBlick);
    }
    int totalFreeMana() const;

    int maxMana = 0;
    Engine::Ref<Engine::Text> etherText;
    Engine::Ref<Engine::Object> bottleBlick;
    bool alreadyShowManaSpeedUpMessage = false;
};

/// Steps the frame parameter "_frameNumber" of the bottle image's material; Play restarts or resumes.
class BottleBlickBehaviour : public Engine::Behaviour {
public:
    static constexpr std::string_view kFrameParameter = "_frameNumber";

    static void Describe(Engine::Schema<BottleBlickBehaviour>& s) {
        s.Field("maxFrame", &BottleBlickBehaviour::maxFrame);
        s.Field("magicProlongator", &BottleBlickBehaviour::magicProlongator);
        s.Operation("Play", &BottleBlickBehaviour::Play);
        s.Operation("Pause", &BottleBlickBehaviour::Pause);
    }

    void Play();
    void Pause();
    /// The frame shown after `elapsed` seconds: frames run at 60 a second, stretched by the prolongator.
    static int FrameAt(float elapsed, int maxFrame, float prolongator);
    int frame() const { return frame_; }

    int maxFrame = 45;
    float magicProlongator = 1.18f;

protected:
    void Update() override;

private:
    bool paused_ = true;
    float elapsed_ = 0;
    int frame_ = 0;
};

/// Fills its image with the battle's mana selected for use (`ManaUpdateSystem::ManaSelected`), of 10.
class BottleManaToUseBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BottleManaToUseBehaviour>& s) {
        s.Field("image", &BottleManaToUseBehaviour::image);
    }
    Engine::Ref<Engine::UiImage> image;

protected:
    void Update() override;
};

/// A "-{0}" label of a mana cost that follows a world point and rises as it goes.
class SpendManaBehaviour : public Engine::Behaviour {
public:
    static constexpr float kLife = 1.3f;
    static constexpr float kRise = 70;
    static constexpr float kLift = 90;

    static void Describe(Engine::Schema<SpendManaBehaviour>& s) {
        s.Field("text", &SpendManaBehaviour::text);
        s.Field("limits", &SpendManaBehaviour::limits);
    }
    void Init(int manaCost, Vec3 worldPoint);
    /// Canvas units above the point after `elapsed` seconds.
    static float LiftAt(float elapsed) { return elapsed / kLife * kRise + kLift; }

    Engine::Ref<Engine::Text> text;
    /// Insets from the screen's left, bottom, right and top, in pixels.
    Vec4 limits{0};

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 point_{0};
    float elapsed_ = 0;
};

/// A selection frame over a row of mana pips.
class ManaSelectorBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ManaSelectorBehaviour>& s) {
        s.Field("DefaultPosition", &ManaSelectorBehaviour::DefaultPosition);
        s.Field("xOffset", &ManaSelectorBehaviour::xOffset);
        s.Field("redSelectorColor", &ManaSelectorBehaviour::redSelectorColor);
        s.Field("PunchPower", &ManaSelectorBehaviour::PunchPower);
        s.Field("PunchDuration", &ManaSelectorBehaviour::PunchDuration);
        s.Field("image", &ManaSelectorBehaviour::image);
    }
    void Select(int start, int count, float spacing, float pipWidth, bool red);
    void Deselect();

    Vec2 DefaultPosition{-5, 1};
    float xOffset = 21.1f;
    Engine::Color redSelectorColor = Engine::Color::FromRgb(0xE8476B);
    float PunchPower = 0.1f;
    float PunchDuration = 0.2f;
    Engine::Ref<Engine::Graphic> image;
};

/// One mana pip: filled, empty or selected.
class OneManaBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<OneManaBehaviour>& s) {
        s.Field("Filled", &OneManaBehaviour::Filled);
        s.Field("Empty", &OneManaBehaviour::Empty);
        s.Field("Selected", &OneManaBehaviour::Selected);
    }
    void SetFilled(bool filled, bool selected);

    Engine::Ref<Engine::Object> Filled, Empty, Selected;
};

/// Fields of an earlier mana slider.
class ManaSliderBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ManaSliderBehaviour>& s) {
        s.Field("Accumulate", &ManaSliderBehaviour::Accumulate);
        s.Field("Full", &ManaSliderBehaviour::Full);
        s.Field("Need", &ManaSliderBehaviour::Need);
        s.Field("ManaText", &ManaSliderBehaviour::ManaText);
        s.Field("ActiveNeedObject", &ManaSliderBehaviour::ActiveNeedObject);
        s.Field("ActiveAccumulateObject", &ManaSliderBehaviour::ActiveAccumulateObject);
    }
    std::vector<Engine::Ref<Engine::Object>> Accumulate, Full, Need;
    Engine::Ref<Engine::Text> ManaText;
    Engine::Ref<Engine::Object> ActiveNeedObject, ActiveAccumulateObject;
};

class ModifiedManaScript : public Engine::Behaviour {};

}  // namespace Tarvex::Client
