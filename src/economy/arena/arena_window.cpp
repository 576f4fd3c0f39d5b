/*
 * Runs the arena window: it scrolls the path to the player's rating, presents a newly reached
 * arena and passes loot to the reward that was tapped. SelfOpen normally starts ScrollRoutine,
 * which goes straight to FinishScroll or first through PromotionShow. After a loot box was opened,
 * openingLootBox makes SelfOpen renew the box instead of scrolling. TutorialReady holds back the
 * steps that must wait until the tutorial's message has been read.
 */
#include "economy/arena/arena_window.h"

#include "client/battle_result/battle_data_container.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/database/settings.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "widgets/arena_button.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Ref;

void ArenaWindowBehaviour::Describe(Engine::Schema<ArenaWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("arenasList", &ArenaWindowBehaviour::arenasList);
    s.Field("durationNewHeroShow", &ArenaWindowBehaviour::durationNewHeroShow);
    s.Field("TitlesContainer", &ArenaWindowBehaviour::TitlesContainer);
    s.Field("TutorialReady", &ArenaWindowBehaviour::TutorialReady);
    s.Field("onTutorialOpen", &ArenaWindowBehaviour::onTutorialOpen);
    s.Operation("StartScroll", &ArenaWindowBehaviour::StartScroll);
    s.Operation("OpenArenaInfo", &ArenaWindowBehaviour::OpenArenaInfo);
}

void ArenaWindowBehaviour::Init(std::function<void()> callback) {
    if (arenasList) arenasList->Init();
    // The callback runs even when no list is set.
    if (callback) callback();
}

void ArenaWindowBehaviour::SelfOpen() {
    object().SetActive(true);
    if (arenasList) arenasList->SetArenasPositions();
    // The flag serves one return from the box: it is cleared here, so the next ordinary opening
    // scrolls again.
    if (openingLootBox) {
        if (lootBoxReward) lootBoxReward->ResetAfterOpening();
        openingLootBox = false;
        if (arenasList) arenasList->AfterOpenLootBox();
    } else {
        StartScroll();
    }
    ArenaButtonBehaviour::ArenaRewardOpened() = true;
}

void ArenaWindowBehaviour::SelfClose() {
    // Stopped before the window is hidden, so a routine waiting midway does not go on moving the
    // list.
    scroll_.Stop();
    object().SetActive(false);
}

// Also registered as an operation, so it can be called while a scroll is running; stopping the old
// one keeps two routines from moving the same list.
void ArenaWindowBehaviour::StartScroll() {
    scroll_.Stop();
    scroll_ = StartRoutine(ScrollRoutine());
}

void ArenaWindowBehaviour::OpenLootBox(ArenaRewardLootBehaviour& reward) {
    lootBoxReward = Ref<ArenaRewardLootBehaviour>(reward);
    // The model may not have loaded yet, in which case the reference is left empty.
    BoxToOpen = reward.GetBox() ? Ref<LootBoxViewBehaviour>(reward.GetBox()) : Ref<LootBoxViewBehaviour>{};
    openingLootBox = true;
    const Ref<WindowManager> manager = WindowManager::Instance();
    // The size is tested before the slot is read, so a shorter list is never indexed past its end.
    if (!manager || childs_windows.size() <= kLootOpening || !childs_windows[kLootOpening]) return;
    // The claim's own tap opened nothing, but a window opened in the last half second would hold this one up.
    manager->NotWait();
    manager->OpenWindow(*childs_windows[kLootOpening]);
}

void ArenaWindowBehaviour::SendClickedReward(const Database::PlayerUpdateLootEvent& loot) {
    if (IsClickedReward()) clickedReward->ClickReward(loot);
}

// The result tells the caller whether a tapped reward took the loot. The reward is cleared
// afterwards, so a second event without a new tap returns false.
bool ArenaWindowBehaviour::TakeLoot(const Database::PlayerUpdateLootEvent& loot) {
    if (!IsClickedReward()) return false;
    SendClickedReward(loot);
    ClearClickedReward();
    return true;
}

// ---- The scroll ----

Engine::Routine ArenaWindowBehaviour::ScrollRoutine() {
    const ProfileInstance* profile = ProfileOrNull();
    // The menu tutorial's arena step runs on the first open.
    const bool tutorialOpen = profile && !profile->HasSoftTutorialState(Database::SoftTutorialState::OpenArena);
    if (tutorialOpen) {
        if (const Ref<SoftTutorialLink> tutorial = SoftTutorialLink::Instance()) {
            tutorial->CompliteTutorial(Database::SoftTutorialState::OpenArena);
        }
        // Without a message in the scene nothing is to be read.
        TutorialReady = onTutorialOpen.empty();
    }
    if (arenasList) arenasList->StartScrolling();
    const Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    if (!result || !result->CheckForNewArena()) {
        // The scroll is started before the message, because TutorialMessage waits for the glide to
        // end.
        FinishScroll(false);
        if (tutorialOpen) co_await TutorialMessage();
        co_return;
    }
    // The promotion waits for the player to have read the tutorial's message.
    if (tutorialOpen) onTutorialOpen.Invoke();
    co_await PromotionShow(tutorialOpen);
}

Engine::Routine ArenaWindowBehaviour::PromotionShow(bool tutorialOpen) {
    // Reported before the first wait and every early exit, so closing the window midway cannot
    // skip it.
    if (const Ref<BattleDataContainer> result = BattleDataContainer::Instance()) result->NewArenaShown();
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile || !arenasList) co_return;
    const uint32_t current = profile->Rating().current();
    Database::BinaryBattlefields reached;
    if (!Database::Settings::Get<Database::ArenaSettings>().RatingBattlefield(current, reached)) {
        Engine::Log::Error("Cant find arena for rating {}", current);
        co_return;
    }
    arenasList->SetArenasPositions();
    while (!TutorialReady && tutorialOpen) co_await Engine::NextFrame();
    // Stays on through the whole show; FinishScroll takes it off again.
    arenasList->SetClickBlockerEnabled(true);
    if (arenasList->RatingData().rating == 0) co_await Engine::Seconds(WaitBeforeScrolling);
    co_await Engine::NextFrame();
    arenasList->ScrollToNextArena();
    // The pause grows with the heroes of the reached arena: at 1.5 seconds each, two heroes take 3
    // seconds and none takes no time.
    co_await Engine::Seconds(durationNewHeroShow * static_cast<float>(reached.heroes.size()));
    // Fetched again because the profile and its rating may have changed during the waits.
    // ArenaRating::Of caps both values, so 70000 becomes 65535.
    const ProfileInstance* now = ProfileOrNull();
    if (now) arenasList->SetNewRating(ArenaRating::Of(now->Rating().current(), now->Rating().max()));
    FinishScroll(true);
}

Engine::Routine ArenaWindowBehaviour::TutorialMessage() {
    if (onTutorialOpen.empty()) co_return;
    // A touch would stop the glide: the message waits until the path has come to rest.
    const Ref<ArenaListBehaviour> list = arenasList;
    // A list that is gone counts as at rest; otherwise this wait would never end.
    co_await Engine::WaitUntil([list] { return !list || list->GlideDone(); });
    onTutorialOpen.Invoke();
    co_await Engine::WaitUntil([this] { return TutorialReady; });
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ShowBack(true);
}

// The shared end of both scroll paths. The blocker is switched off even where it was never on, and
// the back button returns even without a list.
void ArenaWindowBehaviour::FinishScroll(bool scrollFromNewArena) {
    if (arenasList) {
        arenasList->ScrollToMyRating(scrollFromNewArena);
        arenasList->SetClickBlockerEnabled(false);
        arenasList->SetArenasProgressFader();
    }
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ShowBack(true);
}

}  // namespace Tarvex::Client
