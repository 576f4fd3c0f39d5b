/*
 * Runs the opponent search window from its opening to a found opponent or an approved cancel.
 * Opening hooks the flow's opponent-found event and fills in the player's side; SetEnemies then
 * waits in a routine for the animator's searching state before it shows the opponent and fires
 * "Found". A cancel is only a request: the window leaves once the flow's cancel event answers it.
 * The animation steps come back in through the operations registered by name in Describe. The
 * isChack_ flag, shared by the opening, the silhouettes and the opponent's display, decides
 * whether the silhouettes may still start.
 */
#include "battle/interface/screens/battle_start_window_behaviour.h"

#include <algorithm>

#include "battle/interface/screens/neighbour_views.h"
#include "battle/interface/screens/screen_access.h"
#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_manager.h"
#include "client/audio/sound_source.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "widgets/hero_icon.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

/// The battle-start icon of a hero's visual data; empty without the visual content.
std::string StartBattleIcon(uint16_t hero) {
    const VisualContent* visuals = VisualContent::Instance();
    return visuals ? visuals->GetHeroVisualData(hero).StartBattleIcon : std::string();
}

/// Whether any hero has a battle-start icon for the silhouettes to cycle through.
bool AnyHeroIcon() {
    const VisualContent* visuals = VisualContent::Instance();
    if (!visuals) return false;
    return std::ranges::any_of(visuals->Heroes,
                               [](const HeroVisualData& hero) { return !hero.StartBattleIcon.empty(); });
}

/// A hero's battle-start icon on its image (through its hero icon, when it has one); without an icon the image
/// stays clear, so that its frame shows rather than a blank picture.
void ShowHeroIcon(const Ref<UiImage>& image, uint16_t hero) {
    if (!image) return;
    const std::string icon = StartBattleIcon(hero);
    if (Ref<HeroIconBehaviour> view = image->object().Get<HeroIconBehaviour>()) {
        view->Set(icon);
    } else {
        image->sprite = icon;
    }
    image->color.a = icon.empty() ? 0.f : 1.f;
}

/// A name shown as written: a peer's markup does not reach the text.
void ShowName(const Ref<Text>& text, const std::string& name) {
    if (!text) return;
    text->richText = false;
    text->SetText(name);
}

}  // namespace

void BattleStartWindowBehaviour::Describe(Schema<BattleStartWindowBehaviour>& s) {
    DescribeWindow(s);
    // The trigger and state names are the ones passed to SetTrigger, ResetTrigger and IsInState
    // below, so a rename has to reach both places.
    s.Check(
        UsesOwnAnimator<BattleStartWindowBehaviour>({.triggers = {"Found", "Cancel"}, .states = {kSearchingState}}));
    s.Field("mainWindow", &BattleStartWindowBehaviour::mainWindow);
    s.Field("PlayerAvatar", &BattleStartWindowBehaviour::PlayerAvatar);
    s.Field("EnemyAvatar", &BattleStartWindowBehaviour::EnemyAvatar);
    s.Field("PlayerHeroIcon", &BattleStartWindowBehaviour::PlayerHeroIcon);
    s.Field("EnemyHeroIcon", &BattleStartWindowBehaviour::EnemyHeroIcon);
    s.Field("PlayerRating", &BattleStartWindowBehaviour::PlayerRating);
    s.Field("EnemyRating", &BattleStartWindowBehaviour::EnemyRating);
    s.Field("PlayerName", &BattleStartWindowBehaviour::PlayerName);
    s.Field("EnemyName", &BattleStartWindowBehaviour::EnemyName);
    s.Field("source", &BattleStartWindowBehaviour::source);
    s.Field("cancelButton", &BattleStartWindowBehaviour::cancelButton);
    s.Field("resultCopy", &BattleStartWindowBehaviour::resultCopy);
    DescribeSilhouette(s);
    // The registered strings are separate from the C++ names: renaming a method does not rename
    // its operation, and the odd spellings are part of those names.
    s.Operation("OpenBattleStartWindow", &BattleStartWindowBehaviour::OpenBattleStartWindow);
    s.Operation("CloseBattleStartWindow", &BattleStartWindowBehaviour::CloseBattleStartWindow);
    s.Operation("OnCancelClick", &BattleStartWindowBehaviour::OnCancelClick);
    s.Operation("CallbackCall", &BattleStartWindowBehaviour::CallbackCall);
    s.Operation("OnOpponentFoundAnimationFinished", &BattleStartWindowBehaviour::OnOpponentFoundAnimationFinished);
    s.Operation("OnCanelAnimationDone", &BattleStartWindowBehaviour::OnCanelAnimationDone);
    s.Operation("EnableSilhuattes", &BattleStartWindowBehaviour::EnableSilhuattes);
    s.Operation("DisableSilhuattes", &BattleStartWindowBehaviour::DisableSilhuattes);
    s.Operation("ShakeCamera", &BattleStartWindowBehaviour::ShakeCamera);
}

// The callback runs at once and is not kept, unlike the one given to SetEnemies, which waits for
// CallbackCall.
void BattleStartWindowBehaviour::Init(std::function<void()> callback) {
    ListenToFlow();
    if (callback) callback();
}

// Fetches the flow anew on each call, so the stored pointer follows a flow that was replaced
// between openings. The listener captures this window, which is why closing and destruction both
// remove it.
void BattleStartWindowBehaviour::ListenToFlow() {
    stateMachineSystem_ = Flow();
    if (stateMachineSystem_) {
        stateMachineSystem_->OpponentFoundEvent.Add(foundListener_, [this](const auto&) { OnOpponentFound(); });
    }
}

void BattleStartWindowBehaviour::SelfOpen() {
    // Each opening hears the flow again: a child window is never set up by its manager, and a closing stops
    // the listening.
    ListenToFlow();
    // Left set from the last opening, the flag would make EnableSilhuattes return early and no
    // silhouette would cycle.
    isChack_ = false;
    InitPlayerData();
    if (cancelButton) {
        cancelButton->object().SetActive(false);
        // A found opponent of the last opening made it dead; a new search may be cancelled again.
        cancelButton->interactable = true;
    }
    windowOpenedTime_ = time().time;
    // Of the ways out in this class, only an approved cancel starts the menu music again.
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->MuteMusic(true);
    object().SetActive(true);
}

void BattleStartWindowBehaviour::SelfClose() {
    if (stateMachineSystem_) stateMachineSystem_->OpponentFoundEvent.Remove(foundListener_);
    // Listeners run while the window's object has not yet been switched off by this close.
    OnBattleStartWindowClosed.Invoke();
    object().SetActive(false);
}

// Compares the stored pointer with the current flow before following it, since a raw pointer
// cannot tell that its object is gone.
void BattleStartWindowBehaviour::OnDestroy() {
    if (!stateMachineSystem_) return;
    // The flow may have gone with its world before this window.
    if (Flow() == stateMachineSystem_) {
        stateMachineSystem_->OpponentFoundEvent.Remove(foundListener_);
        stateMachineSystem_->BattleCancelEvent.Remove(cancelListener_);
    }
}

void BattleStartWindowBehaviour::LateUpdate() {
    // The search clip reveals the cancel button; the result's copy keeps it away (see the class comment).
    if (resultCopy && cancelButton && cancelButton->object().activeSelf()) cancelButton->object().SetActive(false);
}

void BattleStartWindowBehaviour::InitPlayerData() {
    ProfileInstance* mirror = Mirror();
    // Without a profile the player's texts and icon keep what they showed before.
    if (!mirror) return;
    ProfileInstance& profile = *mirror;
    if (PlayerRating) PlayerRating->SetText(TarvexHelpers::FormatByDigits(std::to_string(profile.Rating().current())));
    ShowName(PlayerName, profile.name());
    ShowHeroIcon(PlayerHeroIcon, profile.SelectedHero());
}

// The returned pointer does not keep the animator alive. Callers look it up again for each use,
// and the routine in SetEnemies does so after every wait instead of holding it across one.
Animator* BattleStartWindowBehaviour::WindowAnimator() const {
    Ref<Animator> animator = object().Get<Animator>();
    return animator.Get();
}

void BattleStartWindowBehaviour::SetEnemies(const Opponents& enemies, Callback callback) {
    // A found opponent ends the chance to cancel: nothing else tells the window.
    OnOpponentFound();
    // A second call replaces the first: with the older routine still waiting, both would show
    // their opponent and fire "Found".
    opponentRoutine_.Stop();
    // The window and the opponents are passed as parameters, not captured: a coroutine copies its
    // parameters into its own frame, while captures would die with the temporary lambda at the end
    // of this statement. Taking the opponents by value also frees the routine from the caller's
    // reference.
    opponentRoutine_ = StartRoutine([](BattleStartWindowBehaviour* self, Opponents opponents) -> Routine {
        for (;;) {
            Animator* animator = self->WindowAnimator();
            // The wait has no time limit and checks every half second. If the searching state
            // begins 0.7 s after the first check, the checks at 0 and 0.5 s fail and the one at
            // about 1.0 s shows the opponent.
            if (animator && animator->IsInState(kSearchingState)) {
                self->ShowOpponent(opponents);
                co_return;
            }
            co_await Seconds(kOpponentPollSeconds);
        }
    }(this, enemies));
    // A callback still stored from an earlier call is replaced here and will not run.
    callback_ = std::move(callback);
}

void BattleStartWindowBehaviour::DelayedSetEnemies(float delay, const Opponents& enemies, Callback callback) {
    // The opponents are copied into the closure because the caller's reference may be gone when
    // the delay ends; the lambda is mutable so that the callback can be moved out of it.
    Invoke(delay,
           [this, enemies, callback = std::move(callback)]() mutable { SetEnemies(enemies, std::move(callback)); });
}

void BattleStartWindowBehaviour::ShowOpponent(const Opponents& enemies) {
    // An empty list skips to the trigger, so the animation still goes on and the callback can
    // still be reached.
    if (!enemies.empty()) {
        const Database::ObserverBattlePlayer& enemy = enemies.front();
        if (source) source->Play();
        ShowName(EnemyName, Database::Locales::Get(enemy.profile.name.str()));
        if (EnemyRating)
            EnemyRating->SetText(TarvexHelpers::FormatByDigits(std::to_string(enemy.profile.rating.current)));
        // Set before the cycling stops, so that a later EnableSilhuattes call returns at once and
        // does not start silhouettes over the found hero.
        isChack_ = true;
        StopSilhouette(SilhuatteChanger);
        // Follows the stop, so that the cycling has ended before the real hero's icon is set.
        ShowHeroIcon(EnemyHeroIcon, enemy.profile.hero.index);
    }
    if (Animator* animator = WindowAnimator()) animator->SetTrigger("Found");
}

void BattleStartWindowBehaviour::OnCancelClick() {
    if (Ref<SoundsPlayerManager> sounds = SoundsPlayerManager::Instance()) {
        sounds->PlaySound(SoundName::Opponent_search_cancel);
    }
    // The listener is added before the request goes out, so the answer cannot come unheard. The
    // click itself closes nothing; OnCancelApproved does the rest when the event arrives.
    if (stateMachineSystem_)
        stateMachineSystem_->BattleCancelEvent.Add(cancelListener_, [this] { OnCancelApproved(); });
    if (ClientWorld* world = World()) NetworkMessageHelper::CancelBattle1x1(*world);
}

void BattleStartWindowBehaviour::CallbackCall() {
    if (!callback_) return;
    // The callback is moved out and the member cleared before the call, so a callback that sets
    // new enemies can store a new one without it being wiped afterwards. The explicit null matters
    // because a move alone need not leave the source empty.
    Callback call = std::move(callback_);
    callback_ = nullptr;
    call();
}

// A found opponent leaves through the same "Cancel" trigger as an approved cancel. The reset first
// drops one that may still be pending, so a single fresh trigger remains.
void BattleStartWindowBehaviour::OnOpponentFoundAnimationFinished() {
    if (Animator* animator = WindowAnimator()) {
        animator->ResetTrigger("Cancel");
        animator->SetTrigger("Cancel");
    }
}

void BattleStartWindowBehaviour::OnCanelAnimationDone() {
    if (resultCopy) {
        SelfClose();
        return;
    }
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->Back();
}

void BattleStartWindowBehaviour::EnableSilhuattes() {
    // The flag is set both by the first start and by a shown opponent, so silhouettes start at
    // most once per opening. DisableSilhuattes does not clear it.
    if (isChack_) return;
    isChack_ = true;
    // With no icon to cycle through, the image stays clear, as in ShowHeroIcon.
    if (EnemyHeroIcon) EnemyHeroIcon->color.a = AnyHeroIcon() ? 1.f : 0.f;
    StartSilhouette(SilhuatteChanger);
}

void BattleStartWindowBehaviour::DisableSilhuattes() { StopSilhouette(SilhuatteChanger); }

void BattleStartWindowBehaviour::ShakeCamera() {
    if (resultCopy) return;
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->ShakeCamera();
}

// Reached from the flow's event and again from SetEnemies, so it must bear running twice. With the
// cancel listener gone, a cancel answer that comes late no longer starts the cancel animation over
// a found opponent.
void BattleStartWindowBehaviour::OnOpponentFound() {
    if (cancelButton) cancelButton->interactable = false;
    if (stateMachineSystem_) stateMachineSystem_->BattleCancelEvent.Remove(cancelListener_);
}

void BattleStartWindowBehaviour::OnCancelApproved() {
    if (stateMachineSystem_) {
        // Stops hearing found opponents first, so that one arriving now cannot change a window
        // already on its way out.
        stateMachineSystem_->OpponentFoundEvent.Remove(foundListener_);
        stateMachineSystem_->BattleCancelEvent.Remove(cancelListener_);
    }
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayMenuMusic();
    if (Animator* animator = WindowAnimator()) animator->SetTrigger("Cancel");
}

}  // namespace Tarvex::Client
