#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/audio/sound_source.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"
#include "engine/ui/text.h"
#include "widgets/show_steps.h"

namespace Tarvex::Client {

class HeroLvlBehaviour;
class HeroWindowBehaviour;
class LevelUpHeroBehavior;

/// The steps of the hero level-up show.
enum class LvlUpHeroStates : int32_t {
    EmptyStartState = 0,
    SetHeroAnimation = 1,
    SkillsDriveOff = 2,
    ParametrsDriveOff = 3,
    PlayMainEffect = 4,
    ProgressBarToZero = 5,
    LevelDigitPun_k = 6,
    CameraShake = 7,
    SpawnParametr1 = 8,
    SpawnParametr2 = 9,
    SpawnParametr3 = 10,
    HideSkills = 11,
    HideParametrs = 12,
    PreLastState = 13,
    DoNothing = 14,
};

/// The panels' animators of the show, triggered one after the other; on a parameter row it counts that row up.
class HeroLevelUpAnimationsController : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroLevelUpAnimationsController>& s);

    void SetStart();
    /// Triggers the next animator of the sequence, then lets the show wait `time`.
    void NextStartAnimation(bool isEnd, float time);
    void SetAnimationToEnd();
    /// A mark of a row's animation: the row counts to its next-level value.
    void UpdateParam();
    /// A mark of the level digit's animation: the count-ups stop.
    void UpdateLevel();

    Engine::Ref<LevelUpHeroBehavior> show;
    Engine::Ref<Engine::Animator> SkillsAnimator, ParamsAnimator, LevelTextAnimator, ParamHpAnimator, ParamDmgAnimator,
        ParamDpsAnimator;
    Engine::Ref<SoundSource> source;

protected:
    void OnDisable() override;

private:
    AnimatorSequence sequence;
};

/// The level-up show of the hero window: the hero greets, the panels slide, the bar drains, the digit punches and
/// the rows count up; a press moves it on and jumps its timeline to the next mark.
class LevelUpHeroBehavior : public Engine::Behaviour {
public:
    static constexpr std::array<float, 4> TIMELINE_TIMES = {2.59f, 3.46f, 4.31f, 5.30f};
    static constexpr float shakeXAmptitude = 4.0f, shakeYAmptitude = 12.0f;
    static constexpr float kCountSeconds = 0.5f;
    static void Describe(Engine::Schema<LevelUpHeroBehavior>& s);

    void SwitchUpgradeEffect();
    void SkipStep();
    void StartShake(float time, float x, float y);
    void StartCount(int32_t start, int32_t startAdd, int32_t end, int32_t endAdd, Engine::Ref<Engine::Text> value,
                    Engine::Ref<Engine::Text> add);
    void StopCounts();
    /// The current step is done; the next follows `seconds` after its start.
    void WaitNext(float seconds) { steps.Wait(seconds); }
    void EnableTouches();
    void DisableTouches();
    void HideEffect();
    LvlUpHeroStates State() const { return steps.Current(); }

    Engine::Ref<HeroWindowBehaviour> window;
    Engine::Ref<HeroLevelUpAnimationsController> animationsController;
    Engine::Ref<Engine::TimelinePlayer> playableDirector;
    Engine::Ref<Engine::Object> HeroLevelUpEffect;
    Engine::Ref<HeroLvlBehaviour> progressLvlBehaviour;
    Engine::Curve shakeCurve;
    Engine::Ref<SoundSource> source;
    /// The window's own cover that takes the presses while the show plays; without one the menu's blocker.
    Engine::Ref<Engine::Object> blockingImage;
    float timer = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StatesOrders();
    Engine::Routine Shake(float time, float x, float y);
    Engine::Routine Count(int32_t start, int32_t startAdd, int32_t end, int32_t endAdd, Engine::Ref<Engine::Text> value,
                          Engine::Ref<Engine::Text> add);

    ShowSteps<LvlUpHeroStates, LvlUpHeroStates::DoNothing> steps;
    float elapsedTimeShake = 0;
    std::vector<Engine::RoutineHandle> routines_;
};

}  // namespace Tarvex::Client
