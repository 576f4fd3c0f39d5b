/*
 * Plays the hero level-up show as a chain of timed steps. SwitchUpgradeEffect checks that the
 * chosen hero can be upgraded, begins the chain and rewinds the timeline; Update then moves it on
 * each frame, handling a press first, then the current step's orders, then the clock. The steps
 * trigger the panels' animators through HeroLevelUpAnimationsController, which calls back into the
 * show to set a wait or to start a shake or a count. Shake and Count share `elapsedTimeShake` and
 * `timer` with SkipStep, so a press can cut them short.
 */
#include "menu/heroes/level_up_hero.h"

#include <charconv>
#include <cmath>

#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "client/ui/loading_cover.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "menu/cards/param_row.h"
#include "menu/heroes/hero_state.h"
#include "menu/heroes/hero_window.h"
#include "menu/main/menu_heroes.h"
#include "widgets/profile_access.h"
#include "widgets/value_easing.h"

namespace Tarvex::Client {

using namespace Engine;
using S = LvlUpHeroStates;

namespace {

/// The rows' own shake while they count.
constexpr float kRowShakeTime = 0.25f, kRowShakeX = 4, kRowShakeY = 1.5f;
/// A count-up waits this long before it starts and before it hands the window back.
constexpr float kCountPause = 1.0f;

int32_t ReadWhole(std::string_view text) {
    // std::from_chars takes a minus sign but no plus, so the plus goes first: "+15" gives 15. Text
    // with no leading number, or one too large for int32_t, gives 0; trailing characters are
    // ignored.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

/// The parameter is clamped: the last frame of a count may take the seconds left below 0.
int32_t Lerp(int32_t a, int32_t b, float t) {
    return static_cast<int32_t>(ValueEasing::Lerp(static_cast<float>(a), static_cast<float>(b), t));
}

}  // namespace

// ---- HeroLevelUpAnimationsController ----

void HeroLevelUpAnimationsController::Describe(Schema<HeroLevelUpAnimationsController>& s) {
    s.Field("show", &HeroLevelUpAnimationsController::show);
    s.Field("SkillsAnimator", &HeroLevelUpAnimationsController::SkillsAnimator);
    s.Field("ParamsAnimator", &HeroLevelUpAnimationsController::ParamsAnimator);
    s.Field("LevelTextAnimator", &HeroLevelUpAnimationsController::LevelTextAnimator);
    s.Field("ParamHpAnimator", &HeroLevelUpAnimationsController::ParamHpAnimator);
    s.Field("ParamDmgAnimator", &HeroLevelUpAnimationsController::ParamDmgAnimator);
    s.Field("ParamDpsAnimator", &HeroLevelUpAnimationsController::ParamDpsAnimator);
    s.Field("source", &HeroLevelUpAnimationsController::source);
    s.Operation("UpdateParam", &HeroLevelUpAnimationsController::UpdateParam);
    s.Operation("UpdateLevel", &HeroLevelUpAnimationsController::UpdateLevel);
}

void HeroLevelUpAnimationsController::SetStart() {
    // The order counts: StatesOrders asks for the next animator in SkillsDriveOff,
    // ParametrsDriveOff and LevelDigitPun_k, which matches the first three entries here.
    sequence.Set(
        {SkillsAnimator, ParamsAnimator, LevelTextAnimator, ParamHpAnimator, ParamDmgAnimator, ParamDpsAnimator});
}

void HeroLevelUpAnimationsController::NextStartAnimation(bool isEnd, float time) {
    sequence.StartNext(isEnd, false);
    // The wait is set here because StatesOrders sets none for the steps that call this method.
    if (show) show->WaitNext(time);
}

void HeroLevelUpAnimationsController::SetAnimationToEnd() { sequence.SetAnimationToEnd(); }

// Collects one row's numbers and hands them to the show, which runs the count. The old difference
// is parsed back from the label. With value 120, label "+15", next value 135 and next difference
// 18, StartCount gets 120, 15, 135, 18. Without a HeroParamBehaviour on the object only the shake
// starts.
void HeroLevelUpAnimationsController::UpdateParam() {
    if (!show) return;
    show->StartShake(kRowShakeTime, kRowShakeX, kRowShakeY);
    const Ref<HeroParamBehaviour> row = object().Get<HeroParamBehaviour>();
    if (!row) return;
    if (source) source->Play();
    const Ref<Text> valueText = row->Value;
    const Ref<Text> addText = row->PlusValue;
    const int32_t startAdd = addText ? ReadWhole(addText->text) : 0;
    show->StartCount(static_cast<int32_t>(row->value), startAdd, static_cast<int32_t>(row->GetNextLvlValue()),
                     static_cast<int32_t>(row->GetNextDifferenceValue()), valueText, addText);
}

void HeroLevelUpAnimationsController::UpdateLevel() {
    if (show) show->StopCounts();
}

void HeroLevelUpAnimationsController::OnDisable() { sequence.DisableQueued(); }

// ---- LevelUpHeroBehavior ----

void LevelUpHeroBehavior::Describe(Schema<LevelUpHeroBehavior>& s) {
    s.Field("window", &LevelUpHeroBehavior::window);
    s.Field("animationsController", &LevelUpHeroBehavior::animationsController);
    s.Field("playableDirector", &LevelUpHeroBehavior::playableDirector);
    s.Field("HeroLevelUpEffect", &LevelUpHeroBehavior::HeroLevelUpEffect);
    s.Field("progressLvlBehaviour", &LevelUpHeroBehavior::progressLvlBehaviour);
    s.Field("shakeCurve", &LevelUpHeroBehavior::shakeCurve);
    s.Field("source", &LevelUpHeroBehavior::source);
    s.Field("blockingImage", &LevelUpHeroBehavior::blockingImage);
    s.Operation("EnableTouches", &LevelUpHeroBehavior::EnableTouches);
    s.Operation("DisableTouches", &LevelUpHeroBehavior::DisableTouches);
    s.Operation("HideEffect", &LevelUpHeroBehavior::HideEffect);
}

// Entering near the end of the chain keeps an opened window from playing the show;
// SwitchUpgradeEffect is what begins it from the first step.
void LevelUpHeroBehavior::OnEnable() { steps.Begin(S::PreLastState); }

void LevelUpHeroBehavior::OnDisable() {
    HideEffect();
    // A window closed mid-show does not stay blocked.
    if (blockingImage) blockingImage->SetActive(false);
}

void LevelUpHeroBehavior::SwitchUpgradeEffect() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile || !window) return;
    Database::PlayerProfileHero hero;
    if (!profile->GetPlayerHero(window->ChosenHero(), hero)) return;
    const HeroUpgradeCost cost = UpgradeCost(hero);
    // A stock equal to the cost is enough: for a cost of 500, 499 returns here and 500 goes on.
    // Nothing is spent in this method.
    if (cost.atTop || profile->Stock().GetCount(CurrencyType::Soft) < cost.soft) return;
    steps.Begin(S::EmptyStartState);
    if (playableDirector) {
        playableDirector->SetTime(0);
        playableDirector->Play();
    }
    StatesOrders();
}

void LevelUpHeroBehavior::SkipStep() {
    timer = 0;
    steps.Skip();
    elapsedTimeShake = 1;
    if (!playableDirector || !playableDirector->IsPlaying()) return;
    const double now = playableDirector->time();
    // The marks must stay in rising order, since the first one past the current time is taken:
    // from 3.0 the jump goes to 3.46, and past 5.30 there is none. The comparison is strict, so a
    // time exactly on a mark moves to the one after it.
    for (const float mark : TIMELINE_TIMES) {
        if (mark > now) {
            playableDirector->SetTime(mark);
            return;
        }
    }
}

void LevelUpHeroBehavior::Update() {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    if (input && input->WasPressed(MouseButton::Primary)) SkipStep();
    StatesOrders();
    steps.Tick(time().delta);
}

void LevelUpHeroBehavior::StatesOrders() {
    const auto wait = [this](float seconds) { steps.Wait(seconds); };
    switch (steps.Current()) {
        case S::EmptyStartState:
            if (animationsController) animationsController->SetStart();
            HideEffect();
            wait(0);
            break;
        case S::SetHeroAnimation:
            if (const Ref<MenuHeroesBehaviour> stage = MenuHeroesBehaviour::Instance(); stage && window) {
                stage->PlayHelloIdle(window->ChosenHero());
            }
            wait(0);
            break;
        case S::SkillsDriveOff:
            if (animationsController) animationsController->NextStartAnimation(false, 0.05f);
            break;
        case S::ParametrsDriveOff:
            if (animationsController) animationsController->NextStartAnimation(true, 0.05f);
            break;
        case S::PlayMainEffect:
            if (source) {
                // The menu music dips for as long as the jingle lasts.
                const AudioSource* jingle = source->source();
                if (SoundManager* sound = SoundManager::Instance().Get()) {
                    sound->FadeOutMenuMusic(jingle ? jingle->length() : 0.f);
                }
                source->Play();
            }
            if (HeroLevelUpEffect) HeroLevelUpEffect->SetActive(true);
            elapsedTimeShake = 0;
            wait(0.1f);
            break;
        case S::ProgressBarToZero:
            // The bar's drain and the step's wait have the same length, so the digit step follows
            // the end of the drain; change both together.
            if (progressLvlBehaviour) progressLvlBehaviour->AnimationToZero(1.3f);
            wait(1.3f);
            break;
        case S::LevelDigitPun_k:
            if (animationsController) animationsController->NextStartAnimation(false, 0.1f);
            break;
        // These steps give no orders, they only pass time: four waits of 1.1 make 4.4 seconds. All
        // the waits of the chain, from the first step on, add up to 9 seconds without a press.
        case S::CameraShake:
        case S::SpawnParametr1:
        case S::SpawnParametr2:
        case S::SpawnParametr3: wait(1.1f); break;
        case S::HideSkills: wait(2.0f); break;
        case S::HideParametrs: wait(1.0f); break;
        case S::PreLastState: wait(0); break;
        case S::DoNothing: steps.NextStateOnce(); break;
    }
}

void LevelUpHeroBehavior::EnableTouches() {
    if (blockingImage) {
        blockingImage->SetActive(false);
    } else if (BlockingScreenSingleton* blocker = BlockingScreenSingleton::Instance().Get()) {
        blocker->DisableBlockingImage();
    }
}

void LevelUpHeroBehavior::DisableTouches() {
    if (blockingImage) {
        blockingImage->SetActive(true);
    } else if (BlockingScreenSingleton* blocker = BlockingScreenSingleton::Instance().Get()) {
        blocker->EnableBlockingImage();
    }
}

void LevelUpHeroBehavior::HideEffect() {
    if (HeroLevelUpEffect) HeroLevelUpEffect->SetActive(false);
}

void LevelUpHeroBehavior::StartShake(float seconds, float x, float y) {
    // The handle goes into the same list as the counts', so StopCounts ends shakes too. Finished
    // routines stay listed until then.
    routines_.push_back(StartRoutine(Shake(seconds, x, y)));
}

void LevelUpHeroBehavior::StartCount(int32_t start, int32_t startAdd, int32_t end, int32_t endAdd, Ref<Text> value,
                                     Ref<Text> add) {
    routines_.push_back(StartRoutine(Count(start, startAdd, end, endAdd, std::move(value), std::move(add))));
}

void LevelUpHeroBehavior::StopCounts() {
    for (const RoutineHandle& routine : routines_) routine.Stop();
    routines_.clear();
}

Routine LevelUpHeroBehavior::Shake(float seconds, float x, float y) {
    elapsedTimeShake = 0;
    // The axes as the show has always had them: the vertical amplitude moves the window sideways.
    while (elapsedTimeShake < seconds) {
        elapsedTimeShake += time().delta;
        const float t = elapsedTimeShake;
        const float c = shakeCurve.Evaluate(static_cast<float>(M_PI) * t);
        // Time is in seconds, not scaled to the shake's length, so a shake of 0.25 seconds ends
        // with the fade still near 0.87. At 0.19 the fade is 0.9; with a curve value of 1, x of 4
        // and y of 1.5 the offset is (1.35, 3.6). The test for 1 keeps a negative number out of
        // the square root.
        const float fade = t >= 1 ? 0 : std::sqrt(1 - t);
        transform().SetLocalPosition(Vec3(c * y * fade, c * x * fade, 0));
        co_await NextFrame();
    }
}

Routine LevelUpHeroBehavior::Count(int32_t start, int32_t startAdd, int32_t end, int32_t endAdd, Ref<Text> value,
                                   Ref<Text> add) {
    // A member rather than a local, so that SkipStep can set it to 0 and end the loop; the two
    // pauses run in full either way.
    timer = kCountSeconds;
    co_await Seconds(kCountPause);
    while (timer > 0) {
        // One minus the seconds left, as the show has always counted: it starts half-way.
        const float t = 1 - timer;
        // With start 100, end 120, an old difference of 8 and frames of 0.25 seconds, the first
        // pass writes 110 and "+2", the second 115 and "+0", and the loop ends.
        if (value) value->SetText(std::to_string(Lerp(start, end, t)));
        timer -= time().delta;
        if (add) add->SetText("+" + std::to_string(Lerp(startAdd, 0, 1 - timer)));
        co_await NextFrame();
    }
    // The loop writes the value before it lowers the timer, so its last text can fall short of the
    // end; the exact number is written here.
    if (value) value->SetText(std::to_string(end));
    if (add && add->text != std::to_string(endAdd)) add->SetText("");
    timer = kCountSeconds;
    co_await Seconds(kCountPause);
    if (add) add->SetText("+" + std::to_string(endAdd));
    // The window is refreshed before StopCounts because the list also holds this routine's own
    // handle; keep that call last.
    if (window) window->UpdateAfterUp();
    StopCounts();
}

}  // namespace Tarvex::Client
