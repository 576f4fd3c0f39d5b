/*
 * Runs the opening of a battle as a state machine that takes at most one step a frame. The clock
 * values are only stored when they arrive; `Update` acts on them once the screen is visible and a
 * short delay has passed. Each step does its work and calls `NextState`, or returns without it to
 * be tried again in the next frame. A player who rejoins skips the banner and the squads, and once
 * the fight runs the remaining steps are dropped for a single camera move. A reset prepares the
 * same object for another battle.
 */
#include "battle/interface/screens/start_battle_animation.h"

#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/interface/screens/neighbour_views.h"
#include "battle/interface/screens/screen_access.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_manager.h"
#include "client/audio/sound_source.h"
#include "client/profile/profile_instance.h"
#include "client/ui/loading_cover.h"
#include "data/battle/minion_records.h"
#include "data/database/arena_tables.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

using namespace Engine;
using State = StartBattleAnimation::StartBattleStates;

namespace {

// Indexed by the state being left, in units of the battle clock. Leaving ShowArenaInfo (0) sets
// 1000, so the banner stands that long before FadeArenaInfo runs.
constexpr int32_t kStateWaits[] = {1000, 0, 700, 800, 0};
// One past PlayCameraZoom (9). `Step` has no case for it, so its default branch deactivates the
// object.
constexpr int32_t kDone = 10;

// Without a profile this gives 0, the same as a tutorial not yet advanced: the banner is skipped,
// and `ShowUpPanel` does not show the ready button and the deck.
uint16_t HardTutorialState() {
    ProfileInstance* profile = Mirror();
    return profile ? profile->HardTutorialState() : 0;
}

}  // namespace

void StartBattleAnimation::Describe(Schema<StartBattleAnimation>& s) {
    s.Field("ArenaViewer", &StartBattleAnimation::ArenaViewer);
    s.Field("ArenaName", &StartBattleAnimation::ArenaName);
    s.Field("ArenaNumber", &StartBattleAnimation::ArenaNumber);
    s.Field("audioSource", &StartBattleAnimation::audioSource);
    s.Field("battleOpenClip", &StartBattleAnimation::battleOpenClip, Engine::NameKind::Sound);
    DescribePrepareMessage(s);
}

void StartBattleAnimation::Awake() {
    // Either signal may come first, and both may come; `OnScreenVisible` copes with being called
    // twice.
    Listen(BattleStartWindowBehaviour::OnBattleStartWindowClosed, [this] { OnScreenVisible(); });
    Listen(LoadingGroup::LoadingDisabled, [this] { OnScreenVisible(); });
    if (StateMachineSystem* flow = Flow())
        Listen(flow->onRestartedBattleReady, [this] { ReserBattleAnimationWindow(); });
    // The first tutorial battles open without the arena banner.
    if (HardTutorialState() < 2) currentState = static_cast<int32_t>(State::SetupMinions);
}

void StartBattleAnimation::SetBattleTime(int32_t time, bool prepare) {
    battleTime_ = time;
    isPrepare_ = prepare;
}

void StartBattleAnimation::OnScreenVisible() {
    object().SetActive(true);
    const StateMachineSystem* flow = Flow();
    connectedToExistedBattle_ = flow && flow->IsConnectedTooExistedBattle();
    // On a rejoin the sequence starts at the top panel, so the steps from there on cannot count on
    // the banner or `SetUpMinions` having run.
    if (connectedToExistedBattle_) currentState = static_cast<int32_t>(State::ShowUpPanel);
    // Drops a start still pending from an earlier signal, so two signals within the delay give one
    // sound and one analytics event.
    opening_.Stop();
    opening_ = Invoke(kOpenSoundDelay, [this] {
        started_ = true;
        if (audioSource && !battleOpenClip.empty()) {
            audioSource->SetClip(battleOpenClip);
            audioSource->Play();
        }
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->BattleLoaded(nextBattle_);
    });
}

void StartBattleAnimation::ReserBattleAnimationWindow() {
    currentState = static_cast<int32_t>(State::ShowArenaInfo);
    waitTime_ = 0;
    // A zero time and a cleared `started_` both hold `Update` back, so no step runs on the last
    // battle's clock. The object is not activated here; `OnScreenVisible` does that.
    battleTime_ = 0;
    changeStateTime_ = 0;
    started_ = false;
    connectedToExistedBattle_ = false;
    nextBattle_ = true;
    SetSideHighlights(true);
    if (Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance()) SetTimerVisible(root->TimerText, true);
}

void StartBattleAnimation::Update() {
    if (battleTime_ == 0 || !started_) return;
    // A rejoin during the preparation takes the normal steps. The flag stays set, though, so when
    // the fight begins before they are done, the next frame goes to `RejoinedInFight` instead.
    if (!connectedToExistedBattle_ || isPrepare_) {
        Step();
        return;
    }
    RejoinedInFight();
}

void StartBattleAnimation::RejoinedInFight() {
    // Rejoined while the fight runs: only the camera moves to the battle, and the preparation's pieces stay away.
    connectedToExistedBattle_ = false;
    MoveToBattlePos(kBattleCameraSeconds);
    SetSideHighlights(false);
    if (Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance())
        SetTimerVisible(root->TimerText, false);
    // With the flag cleared, the next `Update` calls `Step`, which finds no case for this state
    // and deactivates the object.
    currentState = kDone;
}

void StartBattleAnimation::NextState() {
    const int32_t old = currentState;
    Log::Info("NextState {} -> {}. Time {}", old, old + 1, battleTime_);
    ++currentState;
    changeStateTime_ = battleTime_;
    // Later states leave the wait as it is, normally the 0 set on leaving InitHeroHPBars. A step
    // that needs another wait sets it itself.
    if (old >= 0 && old < static_cast<int32_t>(std::size(kStateWaits))) waitTime_ = kStateWaits[old];
}

// Heroes are counted too, which is why `Step` compares with `kHeroesOnly`. Without a world the
// count is 0.
size_t StartBattleAnimation::MinionsCount() const {
    ClientWorld* world = World();
    return world ? world->With<Database::MinionData>().Entities().size() : 0;
}

void StartBattleAnimation::Step() {
    // The preparation's steps are paced by the time it has left. A fight that has begun leaves it none, also when the
    // snapshots of the preparation's end never came (lost on a bad network): then the steps still to run go one a
    // frame, instead of waiting for times that the fight's clock will not show. The camera step reads the fight's.
    const bool preparationSteps = currentState < static_cast<int32_t>(State::PlayCameraZoom);
    const int32_t preparationLeft = isPrepare_ || !preparationSteps ? battleTime_ : 0;
    // The clock counts down, so the time passed is the noted time minus the present one. With a
    // change at 9000 and a wait of 1000, the next step runs at 8000. At 3000 or less the wait is
    // ignored.
    if (waitTime_ != 0 && preparationLeft > kPacingFloor && changeStateTime_ - battleTime_ < waitTime_) return;
    Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    switch (static_cast<State>(currentState)) {
        case State::ShowArenaInfo:
            ShowArenaInfo();
            NextState();
            return;
        case State::FadeArenaInfo:
            if (ArenaViewer) {
                if (Ref<Animator> animator = ArenaViewer->Get<Animator>()) animator->Play("fade");
            }
            NextState();
            return;
        case State::SetupMinions:
            // Two units at 7000 left means trying again next frame; at 6000 the step goes on
            // regardless. Any other count, even 0, passes at once.
            if (MinionsCount() == kHeroesOnly && preparationLeft > kSetupWaitLimit) return;
            if (root) root->SetUpMinions();
            NextState();
            return;
        case State::ShowUpPanel:
            ShowUpPanel();
            NextState();
            return;
        case State::InitHeroHPBars:
            if (root && root->canvas) ScaleInitHpBars(*root->canvas);
            if (root) root->SetupCards();
            NextState();
            return;
        case State::ShowTimer:
            if (preparationLeft > kCountdownAt) return;
            // The countdown shows only when this step is reached with more than 3000 and at most
            // 5000 left. A late arrival passes on without it.
            if (preparationLeft > kPacingFloor) ShowCountdown(prepareMessage);
            NextState();
            return;
        case State::HidePrepareInterface:
            if (preparationLeft > kPreparationEndAt) return;
            HidePrepareInterface();
            NextState();
            return;
        case State::ShowPrepareText:
            // The countdown and the texts share `prepareMessage`, so the one is hidden before the
            // other is shown.
            HideCountdown(prepareMessage);
            ShowPrepareAndBattleText(prepareMessage);
            NextState();
            return;
        case State::ShowStartText:
            NextState();
            // In a fight already under way the texts get their time before the camera moves and the opening ends.
            if (!isPrepare_) waitTime_ = kStartTextsWait;
            return;
        case State::PlayCameraZoom:
            // The preparation has at most 2000 left when its steps get here, so this holds until
            // the clock shows the fight's larger time.
            if (battleTime_ < kCameraZoomFrom) return;
            MoveToBattlePos(kBattleCameraSeconds);
            NextState();
            // Clears a wait left by ShowStartText, which would otherwise delay the deactivation in
            // the next frame.
            waitTime_ = 0;
            return;
        default: object().SetActive(false); return;
    }
}

void StartBattleAnimation::ShowArenaInfo() {
    if (const ProfileInstance* profile = Mirror()) {
        const auto& arenas = Database::Components::Instance().First<Database::ArenaSettings>();
        const uint32_t rating = profile->Rating().current();
        Database::BinaryBattlefields battlefield;
        // Without a profile or a battlefield for the rating the texts stay as they are, but the
        // banner is still shown and played.
        if (arenas.RatingBattlefield(rating, battlefield)) {
            if (ArenaName) ArenaName->SetText(Database::Locales::Get(battlefield.title));
            const Database::EventArenaData arena = arenas.GetArenaData(static_cast<uint16_t>(rating));
            // Arena numbers count from 0 in the data and from 1 on screen, so arena 0 is shown as
            // 1.
            if (ArenaNumber) ArenaNumber->SetText(Database::Locales::Get("locale:1360", int32_t{arena.number} + 1));
        }
    }
    if (!ArenaViewer) return;
    ArenaViewer->SetActive(true);
    if (Ref<Animator> animator = ArenaViewer->Get<Animator>()) {
        animator->SetEnabled(true);
        animator->Play("start");
    }
}

void StartBattleAnimation::ShowUpPanel() {
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayBattleMusic(false);
    Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    if (root) root->ShowUpPanel();
    StartZoomCamera(kPrepareCameraSeconds, kPrepareCameraPercent);
    // The music, the panel and the camera come before this exit, so they also run in the first
    // tutorial battle; only the ready button and the deck are left out.
    if (HardTutorialState() == 0 || !root) return;
    root->SetReadyButtonVisible(true);
    root->SetDeckVisible(true);
}

// Runs once in an opening, since `NextState` follows it. A rejoin straight into the fight bypasses
// it and so sends neither the tutorial event nor the battle start to analytics.
void StartBattleAnimation::HidePrepareInterface() {
    Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    if (root) DestroyUnusedCards(root->deck);
    if (root) {
        SetTimerVisible(root->TimerText, false);
        root->SetReadyButtonVisible(false);
        root->SetDeckVisible(false);
    }
    SetSideHighlights(false);
    if (ClientWorld* world = World()) world->TutorialTapEvent();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->BattleStart();
}

}  // namespace Tarvex::Client
