/*
 * Plays the result window after a battle: Awake starts the timed sequence Show, which reveals
 * header, rating, reward and finally the buttons, and prepares a hidden opponent search window
 * beside it. The result facts are shared state that several methods read again, so they must stay
 * in place until ResetThings clears them. NextBattle opens the prepared search window and asks the
 * server for a fight, while GoHome leaves for the main menu; both end this window's use through
 * ResetThings.
 */
#include "battle/interface/screens/battle_finish_window_behaviour.h"

#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/interface/screens/screen_access.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/tutorial_tables.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

AnalyticsManager* Analytics() { return AnalyticsManager::Instance(); }

/// The search copy that the last result window prepared; the next one replaces it.
Ref<Object>& PreparedSearchWindow() {
    // A function static rather than a member, so the reference outlives the window that filled it
    // and the next result window can find and remove the old copy.
    static Ref<Object> window;
    return window;
}

}  // namespace

void BattleFinishWindowBehaviour::Describe(Schema<BattleFinishWindowBehaviour>& s) {
    s.Field("Header", &BattleFinishWindowBehaviour::Header);
    s.Field("MainReward", &BattleFinishWindowBehaviour::MainReward);
    s.Field("Victories", &BattleFinishWindowBehaviour::Victories);
    s.Field("AlertBox", &BattleFinishWindowBehaviour::AlertBox);
    s.Field("BattleButtonGroup", &BattleFinishWindowBehaviour::BattleButtonGroup);
    s.Field("MenuButtonGroup", &BattleFinishWindowBehaviour::MenuButtonGroup);
    s.Field("CollectRewardsButtonGroup", &BattleFinishWindowBehaviour::CollectRewardsButtonGroup);
    s.Field("BattleButton", &BattleFinishWindowBehaviour::BattleButton);
    s.Field("CollectRewardsButton", &BattleFinishWindowBehaviour::CollectRewardsButton);
    s.Field("CollectRewardsButtonText", &BattleFinishWindowBehaviour::CollectRewardsButtonText);
    s.Field("CollectRewardsVFX", &BattleFinishWindowBehaviour::CollectRewardsVFX);
    s.Field("UpgradesAlertText", &BattleFinishWindowBehaviour::UpgradesAlertText);
    s.Field("VictoriesBar", &BattleFinishWindowBehaviour::VictoriesBar);
    s.Field("JustTapOnFigth", &BattleFinishWindowBehaviour::JustTapOnFigth);
    s.Field("JustTapOnTakeReward", &BattleFinishWindowBehaviour::JustTapOnTakeReward);
    s.Field("opponentSearchingWindowPrefab", &BattleFinishWindowBehaviour::opponentSearchingWindowPrefab);
    s.Field("FadeInTime", &BattleFinishWindowBehaviour::FadeInTime);
    s.Field("BeforeHeaderAppear", &BattleFinishWindowBehaviour::BeforeHeaderAppear);
    s.Field("BeforeArenaProgressAppear", &BattleFinishWindowBehaviour::BeforeArenaProgressAppear);
    s.Field("BeforePositionChange", &BattleFinishWindowBehaviour::BeforePositionChange);
    s.Field("BeforeRewardAppear", &BattleFinishWindowBehaviour::BeforeRewardAppear);
    s.Field("BeforeButtonsAppear", &BattleFinishWindowBehaviour::BeforeButtonsAppear);
    DescribeFinishWidgets(s);
    s.Operation("NextBattle", &BattleFinishWindowBehaviour::NextBattle);
    s.Operation("GoHome", &BattleFinishWindowBehaviour::GoHome);
    s.Operation("CreateMainReward", &BattleFinishWindowBehaviour::CreateMainReward);
    s.Operation("ShowMenuButton", &BattleFinishWindowBehaviour::ShowMenuButton);
    s.Operation("DropVictoryStar", &BattleFinishWindowBehaviour::DropVictoryStar);
    s.Operation("ResetThings", &BattleFinishWindowBehaviour::ResetThings);
}

void BattleFinishWindowBehaviour::Awake() {
    // The badge shows one variant at a time, and none until the buttons say which.
    if (AlertBox) AlertBox->HideAll();
    StartRoutine(Show());
    // Prepared this early so that NextBattle and SetEnemies find a search window ready to use.
    CreateNewOpponentSearchWindow();
}

// The search copy is deliberately not removed here: SetEnemies destroys this window right after
// handing the opponents to that copy.
void BattleFinishWindowBehaviour::OnDestroy() {}

Routine BattleFinishWindowBehaviour::Show() {
    // The sequence works on its own copy of the facts, so its later stages agree with the earlier
    // ones. CreateMainReward and ShowButtons read the shared facts again.
    const ResultFacts facts = ReadResultFacts();
    if (Header) Header->Init(facts.starsWeGotInBattle, facts.battleResult);
    uint16_t box = 0;
    const bool isBox = IsBox(box);
    // Each wait counts from the end of the previous stage: with waits of 0.5 and 1 seconds, the
    // second stage comes at 1.5 seconds.
    co_await Seconds(BeforeHeaderAppear);

    ArenaSetRating(ArenaProgress);
    if (AnalyticsManager* analytics = Analytics()) {
        analytics->BattleEnd({.victory = facts.isVictory,
                              .stars = facts.starsWeGot,
                              .battleTime = facts.reward.result.battleLasting,
                              .ratingChange = facts.RatingDelta,
                              .soft = facts.reward.soft,
                              .rewardLoot = facts.reward.lootbox.index});
    }
    co_await Seconds(BeforeArenaProgressAppear);

    RatingPositionCalculate(RatingPosition);
    // Both ratings are made signed before subtracting, so falling from 1000 to 980 gives -20.
    const int32_t change = static_cast<int32_t>(facts.reward.rating) - static_cast<int32_t>(facts.PreviousRating);
    // The callback captures by value, so it needs none of this routine's locals when it is called.
    ArenaAppear(ArenaProgress, [rating = RatingUpdate, change] { RatingSetAdditionalValue(rating, change); });
    co_await Seconds(BeforePositionChange);

    RatingAdd(RatingUpdate, facts.RatingDelta);
    if (Victories) Victories->Init(isBox);
    co_await Seconds(BeforeRewardAppear);

    if (!isBox) CreateMainReward();
    if (Victories) Victories->Show();
    if (facts.isVictory) DropVictoryStar();
    co_await Seconds(BeforeButtonsAppear);

    ShowButtons(isBox);
}

// LootIndex is written in either case; index 0 means that the battle gave no box.
bool BattleFinishWindowBehaviour::IsBox(uint16_t& LootIndex) const {
    LootIndex = ReadResultFacts().reward.lootbox.index;
    return LootIndex != 0;
}

void BattleFinishWindowBehaviour::CreateMainReward() {
    // The reward can be asked for both by Show and through the operation registered in Describe;
    // the flag lets the first call alone fill it. Show calls only without a box, so the box branch
    // below serves the operation.
    if (rewardCreated_) return;
    rewardCreated_ = true;
    if (!MainReward) return;
    uint16_t box = 0;
    if (IsBox(box)) {
        MainReward->SetLootBox(box);
    } else {
        MainReward->Init(ReadResultFacts().reward.cards);
    }
}

// The group takes input from the first moment of the fade, not from its end. It is activated here
// because Hide switches the whole object off.
void BattleFinishWindowBehaviour::FadeIn(const Ref<CanvasGroup>& group) {
    if (!group) return;
    group->object().SetActive(true);
    group->interactable = true;
    group->blocksRaycasts = true;
    Tween::Fade(*group, 1, FadeInTime).Ease(Ease::OutSine);
}

void BattleFinishWindowBehaviour::Hide(const Ref<CanvasGroup>& group) {
    if (group) group->object().SetActive(false);
}

void BattleFinishWindowBehaviour::ShowHints(bool takeReward) {
    if (JustTapOnFigth) JustTapOnFigth->SetActive(!takeReward);
    if (JustTapOnTakeReward) JustTapOnTakeReward->SetActive(takeReward);
}

// Picks the buttons by priority. A new arena comes first and returns before the battle button is
// shown, leaving collecting as the way on. After a victory come arena rewards, then a box that can
// be opened, then the menu. Any other result offers card upgrades if there are some, otherwise the
// menu.
void BattleFinishWindowBehaviour::ShowButtons(bool isBox) {
    const ResultFacts facts = ReadResultFacts();
    if (facts.isNewArena) {
        ShowCollectRewardsButton(kNewArenaKey);
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->SendOnBoardingStep(Database::AnalyticOnBoardingStep::SecondArenaReached);
        }
        return;
    }
    FadeIn(BattleButtonGroup);
    ProfileInstance* mirror = Mirror();
    if (!mirror) return;
    ProfileInstance& profile = *mirror;
    if (facts.battleResult == BattleResult::Victory) {
        bool collect = true;
        if (const uint8_t count = ArenaCollectableRewards(ArenaProgress); count != 0) {
            ShowCollectRewardsButton("");
            // An empty key keeps the button's present text, and the badge carries the number:
            // three waiting rewards show "3".
            if (AlertBox) AlertBox->ShowRedAlert(std::to_string(count));
        } else if (isBox && profile.loot().CanOpenBox()) {
            ShowCollectRewardsButton(kOpenBoxKey);
        } else {
            ShowMenuButton();
            collect = false;
        }
        // Up to kHintWins victories a hand points at the button just chosen: the collect button
        // when something waits, otherwise the fight button.
        if (profile.battleStatistic().wins() <= kHintWins) ShowHints(collect);
        return;
    }
    const int32_t upgrades = profile.InHandUpgradesCount();
    if (upgrades <= 0) {
        ShowMenuButton();
        return;
    }
    ShowCollectRewardsButton(kUpgradesKey);
    if (CollectRewardsVFX) CollectRewardsVFX->SetActive(false);
    if (AlertBox) {
        if (UpgradesAlertText) AlertBox->SetAlertText(*UpgradesAlertText);
        AlertBox->ShowArrowAlert(std::to_string(upgrades), true);
    }
    if (profile.battleStatistic().battles() <= kHintBattles && JustTapOnTakeReward)
        JustTapOnTakeReward->SetActive(true);
}

// The collect and menu groups exclude each other: this method and ShowMenuButton each hide the
// other's group before fading in their own.
void BattleFinishWindowBehaviour::ShowCollectRewardsButton(std::string_view locale) {
    Hide(MenuButtonGroup);
    FadeIn(CollectRewardsButtonGroup);
    if (!locale.empty() && CollectRewardsButtonText) {
        CollectRewardsButtonText->SetText(Database::Locales::Get("locale:" + std::string(locale)));
    }
}

void BattleFinishWindowBehaviour::ShowMenuButton() {
    Hide(CollectRewardsButtonGroup);
    FadeIn(MenuButtonGroup);
}

void BattleFinishWindowBehaviour::DropVictoryStar() {
    if (Header) DropStar(Header->transform().position());
}

void BattleFinishWindowBehaviour::NextBattle() {
    if (AnalyticsManager* analytics = Analytics()) analytics->BattleNext();
    if (JustTapOnFigth) JustTapOnFigth->SetActive(false);
    if (JustTapOnTakeReward) JustTapOnTakeReward->SetActive(false);
    // Opened before the request goes out, so the search window is already there when opponents
    // arrive through SetEnemies.
    if (BattleStartWindowBehaviour* search = OpponentSearchingWindow()) search->OpenBattleStartWindow();
    ClientWorld* world = World();
    if (ProfileInstance* profile = Mirror(); world && profile) {
        const uint16_t stage = profile->HardTutorialState();
        // The stage counts finished tutorial battles against the table: with 5 in total, stage 2
        // requests tutorial 3, while stage 5 requests an ordinary one-on-one battle.
        if (stage < Database::Tutorial::Instance().TotalCount()) {
            if (FlowServices* services = world->environment().flow.services) services->InitBattleTriggerSystem();
            NetworkMessageHelper::Tutorial(*world, static_cast<uint16_t>(stage + 1));
        } else {
            NetworkMessageHelper::Battle1x1(*world);
        }
    }
    // Runs even when no request could be sent, and comes last because it clears the battle's data
    // and hides this window.
    ResetThings();
}

void BattleFinishWindowBehaviour::GoHome() {
    if (StateMachineSystem* flow = Flow()) flow->ForceExitBattle(ClientState::MainMenu);
    ResetThings();
    if (AnalyticsManager* analytics = Analytics()) analytics->BattleGoToMenu();
}

// Clears what the finished battle left in shared places, so the next one does not start with its
// minions, result or star counts. The window is switched off, not destroyed.
void BattleFinishWindowBehaviour::ResetThings() {
    ClearMinionsPool();
    if (ClientWorld* world = World()) world->DestroyAllMinionData();
    ClearResultFacts();
    ResetStarCounts();
    object().SetActive(false);
}

void BattleFinishWindowBehaviour::SetEnemies(const Opponents& enemies, Callback action) {
    // The action is handed on to the search window; without one it is dropped uncalled, and this
    // window is destroyed all the same.
    if (BattleStartWindowBehaviour* search = OpponentSearchingWindow()) search->SetEnemies(enemies, std::move(action));
    Destroy(object());
}

void BattleFinishWindowBehaviour::CreateNewOpponentSearchWindow() {
    // Done before the address is checked, so an older copy goes even when no new one can be built.
    DestroyNewOpponentSearchWindow();
    if (opponentSearchingWindowPrefab.empty()) return;
    Ref<Object> window =
        runtime().templates().Instantiate(opponentSearchingWindowPrefab, object().parent(), Activation::Inactive);
    if (!window) return;
    PreparedSearchWindow() = window;
    if (Ref<BattleStartWindowBehaviour> search = window->Get<BattleStartWindowBehaviour>()) {
        // Marked before Init and while still inactive, so the mark is in place before any of its
        // later work.
        search->resultCopy = true;
        search->Init([] {});
    }
}

void BattleFinishWindowBehaviour::DestroyNewOpponentSearchWindow() {
    if (Ref<Object>& window = PreparedSearchWindow(); window) {
        Destroy(*window);
        // The static reference is emptied along with the object, so OpponentSearchingWindow does
        // not hand out a destroyed window.
        window = {};
    }
}

// Null when no copy is prepared or its template has no such behaviour; callers check before use.
BattleStartWindowBehaviour* BattleFinishWindowBehaviour::OpponentSearchingWindow() const {
    const Ref<Object>& window = PreparedSearchWindow();
    if (!window) return nullptr;
    return window->Get<BattleStartWindowBehaviour>().Get();
}

}  // namespace Tarvex::Client
