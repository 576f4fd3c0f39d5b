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

int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// ---- SkillUpgradeNimationsController ----

void SkillUpgradeNimationsController::Describe(Schema<SkillUpgradeNimationsController>& s) {
    s.Field("LevelTextAnimator", &SkillUpgradeNimationsController::LevelTextAnimator);
    s.Field("source", &SkillUpgradeNimationsController::source);
    s.Operation("UpdateParam", &SkillUpgradeNimationsController::UpdateParam);
    s.Operation("UpdateLevel", &SkillUpgradeNimationsController::UpdateLevel);
}

void SkillUpgradeNimationsController::SetStart() {
    animatorsQueue.clear();
    animatorsQueue.push_back(LevelTextAnimator);
    if (heroWindow) {
        for (const Ref<Animator>& row : heroWindow->SkillParams()) animatorsQueue.push_back(row);
    }
}

void SkillUpgradeNimationsController::NextStartAnimation(bool isEnd, float time) {
    if (!animatorsQueue.empty()) {
        const Ref<Animator> head = animatorsQueue.front();
        animatorsQueue.pop_front();
        if (head) {
            head->SetEnabled(false);
            head->SetEnabled(true);
            head->speed = 1;
            head->SetTrigger(isEnd ? endTriggerName : startTriggerName);
        }
        curAnimator = head;
        animatorsQueue.push_back(head);
        // A row counts as its start animation begins.
        if (head && head->object().Get<SkillParametrBehavior>()) UpdateParam();
        if (head && head == LevelTextAnimator) UpdateLevel();
    }
    if (heroWindow) {
        heroWindow->waitTime = time;
        heroWindow->NextStateOnce();
    }
}

void SkillUpgradeNimationsController::SetAnimationToEnd() {
    if (curAnimator) curAnimator->speed = 100;
}

void SkillUpgradeNimationsController::UpdateParam() {
    if (source) source->Play();
    if (!curAnimator || !heroWindow) return;
    const Ref<SkillParametrBehavior> row = curAnimator->object().Get<SkillParametrBehavior>();
    if (!row) return;
    heroWindow->StartCount(RoundEven(row->PrevValue()), RoundEven(row->NextValue()), row->parametrValue,
                           row->GetStrAddData());
}

void SkillUpgradeNimationsController::UpdateLevel() {
    for (const Ref<ProfileUpdatedValueDelayBehavior>& delayed :
         object().GetAllInChildren<ProfileUpdatedValueDelayBehavior>(Inactive::Include)) {
        if (delayed) delayed->SetCanUpdate(true);
    }
}

void SkillUpgradeNimationsController::OnDisable() {
    for (const Ref<Animator>& animator : animatorsQueue) {
        if (animator) animator->SetEnabled(false);
    }
}

// ---- SkillUpgradeBehaviour ----

void SkillUpgradeBehaviour::Describe(Schema<SkillUpgradeBehaviour>& s) {
    s.Field("animationsController", &SkillUpgradeBehaviour::animationsController);
    s.Field("MainSkillEffect", &SkillUpgradeBehaviour::MainSkillEffect);
    s.Field("ButtonSkillEffect", &SkillUpgradeBehaviour::ButtonSkillEffect);
    s.Field("blockImage", &SkillUpgradeBehaviour::blockImage);
    s.Field("skill", &SkillUpgradeBehaviour::skill);
    s.Field("source", &SkillUpgradeBehaviour::source);
}

void SkillUpgradeBehaviour::Start() {
    if (ProfileInstance* profile = ProfileOrNull()) Listen(profile->PlayerProfileUpdated, [this] { PlayUpgrade(); });
}

void SkillUpgradeBehaviour::OnEnable() {
    Block(false);
    stateTime = 0;
    waitTime = 0;
    currentState = S::LastState;
    for (const Ref<SkillUpgradeNimationsController>& controller :
         object().GetAllInChildren<SkillUpgradeNimationsController>(Inactive::Include)) {
        if (controller) controller->heroWindow = Ref<SkillUpgradeBehaviour>(this);
    }
    if (animationsController) animationsController->heroWindow = Ref<SkillUpgradeBehaviour>(this);
}

void SkillUpgradeBehaviour::Block(bool on) {
    if (blockImage) blockImage->object().SetActive(on);
}

void SkillUpgradeBehaviour::PlayUpgrade() {
    if (isAnimation) return;
    stateTime = waitTime = 0;
    currentState = S::EmptyStartState;
}

void SkillUpgradeBehaviour::SkipStep() {
    waitTime = 0.2f;
    stateTime = 0;
    if (animationsController) animationsController->SetAnimationToEnd();
}

void SkillUpgradeBehaviour::NextStateOnce() {
    if (currentState != S::DoNothing) tempState = static_cast<S>(static_cast<int32_t>(currentState) + 1);
    if (waitTime != 0 && stateTime < waitTime) {
        currentState = S::DoNothing;
        return;
    }
    stateTime = waitTime = 0;
    currentState = tempState;
}

void SkillUpgradeBehaviour::Update() {
    StatesOrders();
    stateTime += time().delta;
}

void SkillUpgradeBehaviour::StatesOrders() {
    const auto next = [this](float wait) {
        waitTime = wait;
        NextStateOnce();
    };
    switch (currentState) {
        case S::EmptyStartState:
            isAnimation = true;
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
            if (animationsController) animationsController->NextStartAnimation(false, 0.6f);
            break;
        case S::CalmState:
            Block(false);
            if (MainSkillEffect) MainSkillEffect->SetActive(false);
            if (ButtonSkillEffect) ButtonSkillEffect->SetActive(true);
            next(0);
            break;
        case S::PreLastState:
            isAnimation = false;
            SetEnabled(false);
            break;
        case S::ProgressBarToZero:
        case S::LerpParametr1:
        case S::LerpParametr2:
        case S::LerpParametr3:
        case S::LastState: next(0); break;
        case S::DoNothing: NextStateOnce(); break;
    }
}

void SkillUpgradeBehaviour::StartCount(int32_t start, int32_t end, Ref<Text> text, const std::string& unit) {
    StartRoutine(Count(start, end, std::move(text), unit));
}

Routine SkillUpgradeBehaviour::Count(int32_t start, int32_t end, Ref<Text> text, std::string unit) {
    const float lasting = kCountSeconds;
    timer = lasting;
    const auto show = [&](int32_t number) {
        if (text) text->SetText(unit.empty() ? std::to_string(number) : std::to_string(number) + " " + unit);
    };
    while (timer > 0) {
        show(RoundEven(static_cast<float>(start) + static_cast<float>(end - start) * (1 - timer / lasting)));
        timer -= time().delta;
        co_await NextFrame();
    }
    show(end);
}

}  // namespace Tarvex::Client
