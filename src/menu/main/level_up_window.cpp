/*
 * Fills the level-up pop-up, starts its elements one after another and decides when a tap may
 * close it. SelfOpen writes the texts and start poses first, then activates the object and starts
 * the controller's chain, which keeps itself going through NextAfterDelay. The window and the
 * controller share canClick: either the chain's AllowClick or the window's own timer sets it, and
 * Click does nothing before that. SelfClose gives back what SelfOpen took: the window manager's
 * back flag and the tutorial pointer.
 */
#include "menu/main/level_up_window.h"

#include <fmt/format.h>

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "menu/main/main_window.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- LevelUpWindowContentBehaviour ----

void LevelUpWindowContentBehaviour::Describe(Schema<LevelUpWindowContentBehaviour>& s) {
    s.Field("levelIndex", &LevelUpWindowContentBehaviour::levelIndex);
    s.Field("heroLevelText", &LevelUpWindowContentBehaviour::heroLevelText);
    s.Field("manaUpText", &LevelUpWindowContentBehaviour::manaUpText);
    s.Field("title", &LevelUpWindowContentBehaviour::title);
    s.Field("subtitle", &LevelUpWindowContentBehaviour::subtitle);
    s.Field("level", &LevelUpWindowContentBehaviour::level);
    s.Field("alphaText", &LevelUpWindowContentBehaviour::alphaText);
    s.Field("alphaImage", &LevelUpWindowContentBehaviour::alphaImage);
    s.Field("audioSource", &LevelUpWindowContentBehaviour::audioSource);
}

void LevelUpWindowContentBehaviour::Init(const ProfileInstance& profile) {
    const int32_t accountLevel = profile.Level().level();
    if (levelIndex) levelIndex->SetText(std::to_string(accountLevel));
    if (heroLevelText) {
        const std::string coloured = fmt::format("<#E7CA00><size=140%>{}</size></color>", accountLevel);
        heroLevelText->SetText(Database::Locales::Get("locale:1411", coloured));
    }
    if (manaUpText) manaUpText->SetText(std::to_string(profile.MaxMana() - 1));
}

void LevelUpWindowContentBehaviour::SetItemsBeforeAnimation() {
    for (const Ref<Transform>& item : {title, subtitle, level}) {
        if (item) item->SetLocalScale(Vec3(0));
    }
    if (alphaText) alphaText->color.a = 0;
    if (alphaImage) alphaImage->color.a = 0;
    // Without a jingle the fade is still asked for, with a length of 0.
    const AudioSource* jingle = audioSource ? audioSource->source() : nullptr;
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->FadeOutMenuMusic(jingle ? jingle->length() : 0.f);
}

// ---- LevelUpWindowAnimationsController ----

void LevelUpWindowAnimationsController::Describe(Schema<LevelUpWindowAnimationsController>& s) {
    s.Field("levelUpWindow", &LevelUpWindowAnimationsController::levelUpWindow);
    s.Field("levelIconAnimator", &LevelUpWindowAnimationsController::levelIconAnimator);
    s.Field("titleAnimator", &LevelUpWindowAnimationsController::titleAnimator);
    s.Field("subtitleAnimator", &LevelUpWindowAnimationsController::subtitleAnimator);
    s.Field("tapTitleAnimator", &LevelUpWindowAnimationsController::tapTitleAnimator);
    s.Field("chain", &LevelUpWindowAnimationsController::chain);
    s.Field("MainCardEffectDirector", &LevelUpWindowAnimationsController::MainCardEffectDirector);
    s.Field("mainEffectTime", &LevelUpWindowAnimationsController::mainEffectTime);
    s.Operation("StartAnimations", &LevelUpWindowAnimationsController::StartAnimations);
    s.Operation("PlayNextAnimation", &LevelUpWindowAnimationsController::PlayNextAnimation);
}

// Each call enables one animator and starts the routine that makes the next call, so the chain
// ends by itself once position_ reaches its size. An empty chain starts no routine, and then only
// the window's own timer allows the tap.
void LevelUpWindowAnimationsController::PlayNextAnimation() {
    if (position_ >= static_cast<int32_t>(chain.size())) return;
    // An empty slot still takes its turn and its delay, so the animators after it keep their
    // timing.
    if (Ref<Animator> next = chain[static_cast<size_t>(position_)]) {
        next->SetEnabled(true);
        lastEnabled = next;
    }
    ++position_;
    StartRoutine(NextAfterDelay());
}

Routine LevelUpWindowAnimationsController::NextAfterDelay() {
    // Every step runs its own copy of this routine. If the first step is at 0 s, the second comes
    // at 0.34 s, and the first routine calls AllowClick at 0.34 + 2.5 = 2.84 s; the routines of
    // later steps repeat that call.
    co_await Seconds(kStepDelay);
    PlayNextAnimation();
    co_await Seconds(kAllowClickDelay);
    if (levelUpWindow) levelUpWindow->AllowClick();
}

void LevelUpWindowAnimationsController::Update() {
    // The effect holds its pose from mainEffectTime on.
    if (MainCardEffectDirector && MainCardEffectDirector->IsPlaying() &&
        MainCardEffectDirector->time() > mainEffectTime) {
        MainCardEffectDirector->Pause();
    }
}

void LevelUpWindowAnimationsController::DisableChain() {
    // The next opening replays the whole chain.
    for (const Ref<Animator>& animator : chain) {
        if (animator) animator->SetEnabled(false);
    }
    position_ = 0;
}

// ---- LevelUpWindowBehaviour ----

void LevelUpWindowBehaviour::Describe(Schema<LevelUpWindowBehaviour>& s) {
    DescribeWindow(s);
    // SelfClose plays this state by name, so the two strings have to match.
    s.Field("animator", &LevelUpWindowBehaviour::animator, UsesAnimator({.states = {"Close"}}));
    s.Field("animationsController", &LevelUpWindowBehaviour::animationsController);
    s.Field("contentBehaviour", &LevelUpWindowBehaviour::contentBehaviour);
    s.Operation("Click", &LevelUpWindowBehaviour::Click);
    s.Operation("AllowClick", &LevelUpWindowBehaviour::AllowClick);
}

namespace {

bool InBattleTutorial() {
    ClientWorld* world = ClientWorld::Instance();
    return world && world->Profile().IsBattleTutorial();
}

/// The main window's menu tutorial hand.
MenuTutorialHand* MainTutorialHand() {
    // Null when there is no window manager, when its main window is of another type or when that
    // window has no hand; both callers test for it.
    const Ref<WindowManager> manager = WindowManager::Instance();
    auto* main = manager ? dynamic_cast<MainWindowBehaviour*>(manager->MainWindow.Get()) : nullptr;
    return main ? main->TutorialHand() : nullptr;
}

}  // namespace

void LevelUpWindowBehaviour::Init(std::function<void()> callback) {
    if (animationsController) animationsController->Init();
    if (callback) callback();
}

void LevelUpWindowBehaviour::SelfOpen() {
    Ref<WindowManager> manager = WindowManager::Instance();
    if (manager) manager->IsCliCkBack = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LevelUp();
    if (contentBehaviour) {
        if (ClientWorld* world = ClientWorld::Instance()) contentBehaviour->Init(world->Profile());
        // Comes before SetActive, so the elements are already shrunk and clear when the window
        // appears.
        contentBehaviour->SetItemsBeforeAnimation();
    }
    object().SetActive(true);
    // A true left from the previous opening would let a tap close the window at once.
    canClick = false;
    Invoke(kClickGuard, [this] { canClick = true; });
    // Awake and OnDisable of the controller reset the chain, so the first step waits until the
    // object is active.
    if (animationsController) animationsController->PlayNextAnimation();
    if (MenuTutorialHand* hand = InBattleTutorial() ? MainTutorialHand() : nullptr) hand->HidePointerTemporary();
}

void LevelUpWindowBehaviour::SelfClose() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->IsCliCkBack = true;
    if (MenuTutorialHand* hand = InBattleTutorial() ? MainTutorialHand() : nullptr) hand->UnhidePointer();
    // Its end calls ClosedAnimationFinish; without an animator the window just goes.
    if (animator && object().activeInHierarchy()) {
        // The object stays active here, since switching it off would cut the animation short.
        animator->Play("Close");
    } else {
        object().SetActive(false);
    }
}

void LevelUpWindowBehaviour::Click() {
    // A tap that comes too early is dropped, not kept for later.
    if (!canClick) return;
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

}  // namespace Tarvex::Client
