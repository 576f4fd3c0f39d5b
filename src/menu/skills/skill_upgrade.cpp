/*
 * Plays the show that follows a profile update on a skill panel. SkillUpgradeBehaviour walks
 * through a fixed list of states, one step at a time from Update, while
 * SkillUpgradeNimationsController owns the queue of animators. The two call each other: the
 * behaviour asks the controller to start the next animation, and the controller answers with the
 * wait before the next step and the count to run. That return path goes through heroWindow, which
 * OnEnable sets before a show can use it.
 */
#include "menu/skills/skill_upgrade.h"

#include <cmath>

#include "client/profile/profile_instance.h"
#include "economy/top_panel/up_panel_behaviour.h"
#include "engine/scene/object.h"
#include "menu/skills/skill_views.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;
using S = SkillUpgradeStates;

namespace {

// Ties go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// ---- SkillUpgradeNimationsController ----

void SkillUpgradeNimationsController::Describe(Schema<SkillUpgradeNimationsController>& s) {
    s.Field("LevelTextAnimator", &SkillUpgradeNimationsController::LevelTextAnimator);
    s.Field("source", &SkillUpgradeNimationsController::source);
    s.Operation("UpdateParam", &SkillUpgradeNimationsController::UpdateParam);
    s.Operation("UpdateLevel", &SkillUpgradeNimationsController::UpdateLevel);
}

// The level digit goes first, then the rows in panel order. The rows come from SkillParams(), so
// the behaviour has to collect them before calling this.
void SkillUpgradeNimationsController::SetStart() {
    std::vector<Ref<Animator>> animators{LevelTextAnimator};
    if (heroWindow) {
        for (const Ref<Animator>& row : heroWindow->SkillParams()) animators.push_back(row);
    }
    sequence.Set(std::move(animators));
}

void SkillUpgradeNimationsController::NextStartAnimation(bool isEnd, float time) {
    if (const Ref<Animator> head = sequence.StartNext(isEnd, true)) {
        // A row counts as its start animation begins.
        if (head->object().Get<SkillParametrBehavior>()) UpdateParam();
        if (head == LevelTextAnimator) UpdateLevel();
    }
    // Runs even when no animator was started, so a panel with fewer rows than the show has row
    // steps still moves on.
    if (heroWindow) heroWindow->WaitNext(time);
}

void SkillUpgradeNimationsController::SetAnimationToEnd() { sequence.SetAnimationToEnd(); }

void SkillUpgradeNimationsController::UpdateParam() {
    if (source) source->Play();
    const Ref<Animator>& current = sequence.Current();
    if (!current || !heroWindow) return;
    const Ref<SkillParametrBehavior> row = current->object().Get<SkillParametrBehavior>();
    if (!row) return;
    // The count runs on the behaviour, which owns the timer. Both ends are rounded to whole
    // numbers, so fractions are not shown while counting.
    heroWindow->StartCount(RoundEven(row->PrevValue()), RoundEven(row->NextValue()), row->parametrValue,
                           row->GetStrAddData());
}

// Lets the delayed profile values under this object refresh, inactive ones included, at the moment
// the digit's animation starts.
void SkillUpgradeNimationsController::UpdateLevel() {
    for (const Ref<ProfileUpdatedValueDelayBehavior>& delayed :
         object().GetAllInChildren<ProfileUpdatedValueDelayBehavior>(Inactive::Include)) {
        if (delayed) delayed->SetCanUpdate(true);
    }
}

void SkillUpgradeNimationsController::OnDisable() { sequence.DisableQueued(); }

// ---- SkillUpgradeBehaviour ----

void SkillUpgradeBehaviour::Describe(Schema<SkillUpgradeBehaviour>& s) {
    s.Field("animationsController", &SkillUpgradeBehaviour::animationsController);
    s.Field("MainSkillEffect", &SkillUpgradeBehaviour::MainSkillEffect);
    s.Field("ButtonSkillEffect", &SkillUpgradeBehaviour::ButtonSkillEffect);
    s.Field("blockImage", &SkillUpgradeBehaviour::blockImage);
    s.Field("skill", &SkillUpgradeBehaviour::skill);
    s.Field("source", &SkillUpgradeBehaviour::source);
}

// Without a profile at this point no listener is added, and updates start no show.
void SkillUpgradeBehaviour::Start() {
    if (ProfileInstance* profile = ProfileOrNull()) Listen(profile->PlayerProfileUpdated, [this] { PlayUpgrade(); });
}

void SkillUpgradeBehaviour::OnEnable() {
    Block(false);
    // Starts at the idle end of the list, so opening the panel plays nothing until PlayUpgrade.
    steps.Begin(S::LastState);
    for (const Ref<SkillUpgradeNimationsController>& controller :
         object().GetAllInChildren<SkillUpgradeNimationsController>(Inactive::Include)) {
        if (controller) controller->heroWindow = Ref<SkillUpgradeBehaviour>(this);
    }
    // Set separately, as the assigned controller need not be among this object's children.
    if (animationsController) animationsController->heroWindow = Ref<SkillUpgradeBehaviour>(this);
}

void SkillUpgradeBehaviour::Block(bool on) {
    if (blockImage) blockImage->object().SetActive(on);
}

void SkillUpgradeBehaviour::PlayUpgrade() {
    // The flag is raised by the first step, not here, so a second update arriving before that step
    // just begins at the same state again.
    if (isAnimation) return;
    steps.Begin(S::EmptyStartState);
}

void SkillUpgradeBehaviour::SkipStep() {
    steps.Skip(kSkipSeconds);
    if (animationsController) animationsController->SetAnimationToEnd();
}

void SkillUpgradeBehaviour::Update() {
    StatesOrders();
    steps.Tick(time().delta);
}

// A step moves on by asking for a wait. Most do it through `next`; the digit and row steps leave
// it to NextStartAnimation, which calls WaitNext with the time given.
void SkillUpgradeBehaviour::StatesOrders() {
    const auto next = [this](float wait) { steps.Wait(wait); };
    switch (steps.Current()) {
        case S::EmptyStartState:
            isAnimation = true;
            // Has to precede SetStart, which builds its queue from these rows.
            skillParams = skill ? skill->GetParams() : std::vector<Ref<Animator>>{};
            if (animationsController) animationsController->SetStart();
            next(0);
            break;
        case S::SetCardAnimation:
            Block(true);
            next(0);
            break;
        case S::PlayMainEffect:
            if (source) source->Play();
            if (MainSkillEffect) MainSkillEffect->SetActive(true);
            if (ButtonSkillEffect) ButtonSkillEffect->SetActive(false);
            next(0.3f);
            break;
        case S::LevelDigitPun_k:
            if (animationsController) animationsController->NextStartAnimation(false, 0.1f);
            break;
        case S::CameraShake: next(1); break;
        case S::SpawnParametr1:
        case S::SpawnParametr2:
        case S::SpawnParametr3:
            // 0.6 seconds outlasts the 0.5-second count, so in an unskipped show one row finishes
            // before the next begins; the counts share a single timer.
            if (animationsController) animationsController->NextStartAnimation(false, 0.6f);
            break;
        case S::CalmState:
            Block(false);
            if (MainSkillEffect) MainSkillEffect->SetActive(false);
            if (ButtonSkillEffect) ButtonSkillEffect->SetActive(true);
            next(0);
            break;
        case S::PreLastState:
            // Lets PlayUpgrade accept the next update; disabling the behaviour then ends the
            // per-frame steps.
            isAnimation = false;
            SetEnabled(false);
            break;
        case S::ProgressBarToZero:
        case S::LerpParametr1:
        case S::LerpParametr2:
        case S::LerpParametr3:
        case S::LastState: next(0); break;
        case S::DoNothing: steps.NextStateOnce(); break;
    }
}

void SkillUpgradeBehaviour::StartCount(int32_t start, int32_t end, Ref<Text> text, const std::string& unit) {
    StartRoutine(Count(start, end, std::move(text), unit));
}

// The text and unit are taken by value because the routine goes on after StartCount has returned,
// when a reference to the caller's string could dangle.
Routine SkillUpgradeBehaviour::Count(int32_t start, int32_t end, Ref<Text> text, std::string unit) {
    const float lasting = kCountSeconds;
    timer = lasting;
    const auto show = [&](int32_t number) {
        if (text) text->SetText(unit.empty() ? std::to_string(number) : std::to_string(number) + " " + unit);
    };
    while (timer > 0) {
        // Linear from start to end: counting 10 to 20 with 0.25 of the 0.5 seconds left shows 15.
        show(RoundEven(static_cast<float>(start) + static_cast<float>(end - start) * (1 - timer / lasting)));
        timer -= time().delta;
        co_await NextFrame();
    }
    // The loop stops without having drawn the last value, so the exact end is written here.
    show(end);
}

}  // namespace Tarvex::Client
