#pragma once

#include <vector>

#include "client/audio/sound_source.h"
#include "engine/animation/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/show_steps.h"

namespace Tarvex::Client {

class FullSkillInfoBehavior;
class SkillUpgradeBehaviour;

/// The steps of the skill upgrade show.
enum class SkillUpgradeStates : int32_t {
    EmptyStartState = 0,
    SetCardAnimation = 1,
    PlayMainEffect = 2,
    ProgressBarToZero = 3,
    LevelDigitPun_k = 4,
    CameraShake = 5,
    SpawnParametr1 = 6,
    LerpParametr1 = 7,
    SpawnParametr2 = 8,
    LerpParametr2 = 9,
    SpawnParametr3 = 10,
    LerpParametr3 = 11,
    CalmState = 12,
    PreLastState = 13,
    LastState = 14,
    DoNothing = 15,
};

/// The sequence of the skill show: the level digit, then the panel's rows, started one after the other. A row
/// counts from the number it showed to its new one as its animation starts.
class SkillUpgradeNimationsController : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SkillUpgradeNimationsController>& s);

    void SetStart();
    void NextStartAnimation(bool isEnd, float time);
    void SetAnimationToEnd();
    void UpdateParam();
    void UpdateLevel();

    Engine::Ref<SkillUpgradeBehaviour> heroWindow;
    Engine::Ref<Engine::Animator> LevelTextAnimator;
    Engine::Ref<SoundSource> source;

protected:
    void OnDisable() override;

private:
    AnimatorSequence sequence;
};

/// The show of a full skill panel when the profile changes while it is on screen: the panel is blocked, the main
/// effect plays with its sound, the digit and the rows start one after the other and count, and the panel returns.
class SkillUpgradeBehaviour : public Engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.5f;
    /// A press lets the show move on this long after it.
    static constexpr float kSkipSeconds = 0.2f;
    static void Describe(Engine::Schema<SkillUpgradeBehaviour>& s);

    /// The profile-updated listener: starts a show unless one runs.
    void PlayUpgrade();
    void SkipStep();
    /// The current step is done; the next follows `seconds` after its start.
    void WaitNext(float seconds) { steps.Wait(seconds); }
    void StartCount(int32_t start, int32_t end, Engine::Ref<Engine::Text> text, const std::string& unit);
    SkillUpgradeStates State() const { return steps.Current(); }
    bool Running() const { return isAnimation; }
    const std::vector<Engine::Ref<Engine::Animator>>& SkillParams() const { return skillParams; }

    Engine::Ref<SkillUpgradeNimationsController> animationsController;
    Engine::Ref<Engine::Object> MainSkillEffect, ButtonSkillEffect;
    Engine::Ref<Engine::Graphic> blockImage;
    Engine::Ref<FullSkillInfoBehavior> skill;
    Engine::Ref<SoundSource> source;
    float timer = 1;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void StatesOrders();
    void Block(bool on);
    Engine::Routine Count(int32_t start, int32_t end, Engine::Ref<Engine::Text> text, std::string unit);

    ShowSteps<SkillUpgradeStates, SkillUpgradeStates::DoNothing> steps;
    bool isAnimation = false;
    std::vector<Engine::Ref<Engine::Animator>> skillParams;
};

}  // namespace Tarvex::Client
