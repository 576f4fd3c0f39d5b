/*
 * Runs one level of the battle pass strip: a free and a premium cell that show a reward, follow
 * its state and let it be claimed. The level gets both cells' states from PassProgress, and each
 * cell builds its item and makes its state visible through SwitchState. The ChangeTo methods only
 * store a state, so their caller has to run SwitchState afterwards. The end of a countdown travels
 * from timer to cell to level to window. A claim goes to the profile first, then to the cell, and
 * ends in the opening window or in particles. Cells read the premium purchase from the profile
 * each time they need it.
 */
#include "economy/pass/battle_pass_level.h"

#include <chrono>
#include <string>

#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "economy/pass/battle_pass_window.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;
using State = BattlePassRewardState;

namespace {

constexpr const char* kReachLevelFirst = "locale:880";
constexpr const char* kNeedsPremium = "locale:883";
// The animator flag written by both SetCollectable and PlayAnimationOnFirstAppearance; sharing the
// name keeps the two on the same parameter.
constexpr const char* kCollectable = "Collectable";
constexpr std::chrono::hours kDay{24};

// The default covers Soft, and also LootBox and Empty, which have no particle type of their own
// here.
LootCardType ParticleType(BattlePassRewardType type) {
    switch (type) {
        case BattlePassRewardType::Hard: return LootCardType::Hard;
        case BattlePassRewardType::Shards: return LootCardType::Shards;
        case BattlePassRewardType::Cards: return LootCardType::Cards;
        default: return LootCardType::Soft;
    }
}

}  // namespace

// ---- The free cell ----

template <class T>
void BattlePassBasicRewardBehaviour::DescribeCell(Engine::Schema<T>& s) {
    // Going through T lets the premium cell list the inherited fields in its own schema before it
    // adds lockImage, so a field meant for both cells belongs here. The template body is in this
    // source file, where both Describe methods instantiate it.
    s.Field("lockedState", &T::lockedState);
    s.Field("currentState", &T::currentState);
    s.Field("collectedState", &T::collectedState);
    s.Field("CollectEffect", &T::CollectEffect);
    s.Field("checkImage", &T::checkImage);
    s.Field("button", &T::button);
    s.Field("timer", &T::timer);
    s.Field("rewardHolder", &T::rewardHolder);
    s.Field("rewardForScale", &T::rewardForScale);
    s.Field("rewardAnim", &T::rewardAnim);
    s.Field("cardRewardPrefab", &T::cardRewardPrefab);
    s.Field("lootBoxRewardPrefab", &T::lootBoxRewardPrefab);
    s.Field("coinsRewardPrefab", &T::coinsRewardPrefab);
    s.Field("gemsRewardPrefab", &T::gemsRewardPrefab);
    s.Field("shardsRewardPrefab", &T::shardsRewardPrefab);
}

void BattlePassBasicRewardBehaviour::Describe(Engine::Schema<BattlePassBasicRewardBehaviour>& s) { DescribeCell(s); }

// The state, time and premium flag have to be stored before the item is made: MakeItem picks the
// chest's look from rewardState, and SwitchState reads levelTime for the countdown and
// isPremiumReward for the alert text. Either pointer may be null and then gives an empty
// reference.
void BattlePassBasicRewardBehaviour::Init(uint16_t index, BattlePassRewardState state, Engine::UtcTime timeForLevel,
                                          bool premiumReward, BattlePassWindowBehaviour* bpw,
                                          BattlePassLevelBehaviour* bpsl) {
    battlePassWindow = bpw ? Ref<BattlePassWindowBehaviour>(*bpw) : Ref<BattlePassWindowBehaviour>{};
    battlePassLevel = bpsl ? Ref<BattlePassLevelBehaviour>(*bpsl) : Ref<BattlePassLevelBehaviour>{};
    rewardState = state;
    levelTime = timeForLevel;
    isPremiumReward = premiumReward;
    // An index missing from the table leaves the type Empty and the cell without an item, but its
    // state is still applied below.
    if (const Database::BinaryReward* reward = Database::Rewards::Instance().Find(index)) {
        binaryReward = *reward;
        MakeItem();
    }
    // From here on OnEnable may reapply the state; before this there is nothing set up to show.
    built_ = true;
    SwitchState();
}

// Works in two passes over the type: the first picks the template, the second fills the behaviour
// found on the new object. An Empty reward returns between them with no item, so users of
// currentItem and lootBoxItemBehaviour check them first.
void BattlePassBasicRewardBehaviour::MakeItem() {
    _type = PassProgress::RewardType(binaryReward);
    const std::string* prefab = nullptr;
    switch (_type) {
        case BattlePassRewardType::Soft: prefab = &coinsRewardPrefab; break;
        case BattlePassRewardType::Hard: prefab = &gemsRewardPrefab; break;
        case BattlePassRewardType::Shards: prefab = &shardsRewardPrefab; break;
        case BattlePassRewardType::LootBox: prefab = &lootBoxRewardPrefab; break;
        case BattlePassRewardType::Cards: prefab = &cardRewardPrefab; break;
        case BattlePassRewardType::Empty: return;
    }
    Object* holder = rewardHolder ? rewardHolder.Get() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(*prefab, holder);
    if (!made) return;
    // Held through the base class so that SwitchState can scale the item without knowing its type.
    // A chest gets a second, typed reference below for its open and closed states.
    currentItem = made->Get<BattlePassRewardItemBasicBehaviour>();
    switch (_type) {
        case BattlePassRewardType::Soft:
        case BattlePassRewardType::Hard:
        case BattlePassRewardType::Shards:
            if (const auto item = made->Get<BattlePassCurrencyRewardItemBehaviour>()) {
                // The amount comes from the field that matches the type: a Hard reward with hard =
                // 50 shows 50, whatever soft and shard hold.
                item->Init(_type == BattlePassRewardType::Soft   ? binaryReward.soft
                           : _type == BattlePassRewardType::Hard ? binaryReward.hard
                                                                 : binaryReward.shard);
            }
            break;
        case BattlePassRewardType::Cards:
            // Only the first card entry is shown. Calling front() requires the list to have at
            // least one.
            if (const auto item = made->Get<BattlePassCardRewardItemBehaviour>())
                item->Init(binaryReward.cards.front());
            break;
        case BattlePassRewardType::LootBox:
            lootBoxItemBehaviour = made->Get<BattlePassLootBoxItemBehaviour>();
            if (!lootBoxItemBehaviour) break;
            lootBoxItemBehaviour->Init(binaryReward.lootbox);
            // SwitchState leaves the chest's look alone except when a premium lock is lifted, so
            // the starting look is chosen here. LockedPremium needs no call, because a new item
            // already starts as SlotsFull, the state SetClosedState would give.
            switch (rewardState) {
                case State::Locked:
                case State::ActiveTimer:
                case State::CurrentTimer: lootBoxItemBehaviour->SetClosedState(); break;
                case State::Collected:
                case State::CurrentCollected: lootBoxItemBehaviour->SetCollectedState(); break;
                case State::Active:
                case State::Current: lootBoxItemBehaviour->SetAvailableState(); break;
                case State::LockedPremium: break;
            }
            break;
        case BattlePassRewardType::Empty: break;
    }
}

// Reapplying the state also sets the animator flag that SetCollectable skips while the animator is
// inactive.
void BattlePassBasicRewardBehaviour::OnEnable() {
    if (built_) SwitchState();
}

// The handler added in StartCountdown captures this cell, so it must not outlive it on the timer.
void BattlePassBasicRewardBehaviour::OnDestroy() {
    if (timer) timer->TimerFinished.Remove(*this);
}

// Without a profile the pass counts as not bought.
bool BattlePassBasicRewardBehaviour::PremiumBought() const {
    const ProfileInstance* profile = ProfileOrNull();
    return profile && profile->battlePass().isPremiumBought();
}

// Turns rewardState into visible parts, and may be run again for the same state. The collect
// effect is hidden first and only the Active case shows it again, so no other state can inherit
// it.
void BattlePassBasicRewardBehaviour::SwitchState() {
    Show(CollectEffect, false);
    const bool collected = rewardState == State::Collected || rewardState == State::CurrentCollected;
    Show(checkImage, collected);
    switch (rewardState) {
        case State::Locked:
        case State::LockedPremium:
            SetClickable(false);
            SetLockedState();
            ShowTimer(false);
            SetLockedAlert();
            SetCollectable(false);
            // The pass may have been bought since the state was stored. The state becomes Active
            // before the nested call, so that call takes the Active case and the recursion ends
            // after one step.
            if (rewardState == State::LockedPremium && isPremiumReward && PremiumBought()) {
                rewardState = State::Active;
                if (lootBoxItemBehaviour) lootBoxItemBehaviour->SetAvailableState();
                SwitchState();
            }
            break;
        case State::Collected:
            SetClickable(false);
            SetCollectable(false);
            SetCollectedState();
            ShowTimer(false);
            // Unless an item overrides it, the collected look is the regular scale, so an item
            // enlarged earlier shrinks back.
            if (currentItem) currentItem->ScaleToCollectedState();
            break;
        case State::CurrentCollected:
            SetClickable(false);
            SetCollectable(false);
            ShowTimer(false);
            if (currentItem) currentItem->ScaleToCurrentState();
            SetCurrentState();
            break;
        case State::Active:
            // A cell that turns collectable (its pass bought, its day come) leaves the locked look behind.
            Show(lockedState, false);
            // ButtonClickable needs both interactable and an unlocked button, so the lock left by
            // SetLockedAlert has to be cleared as well.
            if (button) button->isLocked = false;
            SetClickable(true);
            ShowTimer(false);
            Show(CollectEffect, true);
            SetCollectable(true);
            break;
        case State::ActiveTimer:
        case State::CurrentTimer:
            // While the countdown runs the button stays locked with its alert, just as on a level
            // not yet reached.
            SetLockedAlert();
            ShowTimer(true);
            SetClickable(false);
            SetCollectable(false);
            StartCountdown();
            // CurrentTimer is ActiveTimer plus the enlarged item and the current look.
            if (rewardState == State::CurrentTimer) {
                if (currentItem) currentItem->ScaleToCurrentState();
                SetCurrentState();
            }
            break;
        case State::Current:
            ShowTimer(false);
            if (currentItem) currentItem->ScaleToCurrentState();
            SetCurrentState();
            break;
    }
}

void BattlePassBasicRewardBehaviour::SetClickable(bool clickable) {
    if (button) button->interactable = clickable;
}

void BattlePassBasicRewardBehaviour::SetCollectable(bool collectable) {
    // The flag is skipped while the animator is off, as it is after SetInitialScale;
    // PlayAnimationOnFirstAppearance writes it when it turns the animator on.
    if (rewardAnim && rewardAnim->isActiveAndEnabled()) rewardAnim->SetBool(kCollectable, collectable);
}

void BattlePassBasicRewardBehaviour::ShowTimer(bool shown) {
    if (timer) timer->object().SetActive(shown);
}

void BattlePassBasicRewardBehaviour::SetLockedAlert() {
    if (!button) return;
    button->isLocked = true;
    if (lootBoxItemBehaviour) {
        // The button keeps this callback, so it holds a reference and tests it before use instead
        // of relying on the cell still being there. ShowLockedLootBox is virtual, which sends a
        // premium cell to its own preview.
        button->LoockedOnClick = [cell = Ref<BattlePassBasicRewardBehaviour>(*this)] {
            if (cell) cell->ShowLockedLootBox();
        };
    } else {
        // Clears any callback set earlier, since a cell without a chest has nothing to preview.
        button->LoockedOnClick = {};
    }
    // The missing pass takes precedence: a premium cell on an unreached level names the pass while
    // it is not bought, and the level only afterwards.
    button->localeAlert =
        Database::Locales::Get(isPremiumReward && !PremiumBought() ? kNeedsPremium : kReachLevelFirst);
}

void BattlePassBasicRewardBehaviour::StartCountdown() {
    if (!timer) return;
    // SwitchState can come here repeatedly, for example on each OnEnable, so the old subscription
    // is removed first and one countdown end gives one call.
    timer->TimerFinished.Remove(*this);
    timer->TimerFinished.Add(*this, [this] { OnCountdownEnd(); });
    timer->SetFinishedTime(levelTime);
}

// Tells the listeners, then moves the cell out of its timer state.
void BattlePassBasicRewardBehaviour::OnCountdownEnd() {
    if (timer) timer->TimerFinished.Remove(*this);
    TimerUp.Invoke();
    // A listener of TimerUp may already have given the cell another state, which must not be
    // overwritten.
    if (rewardState != State::ActiveTimer && rewardState != State::CurrentTimer) return;
    // The level's day has come: the cell becomes what it would be if it were built now.
    rewardState = isPremiumReward && !PremiumBought() ? State::LockedPremium : State::Active;
    // The chest opens up only if the reward can be claimed; under LockedPremium it keeps its
    // closed look.
    if (rewardState == State::Active && lootBoxItemBehaviour) lootBoxItemBehaviour->SetAvailableState();
    SwitchState();
}

void BattlePassBasicRewardBehaviour::SetCollected() {
    rewardState = State::Collected;
    SwitchState();
}

void BattlePassBasicRewardBehaviour::Reach(BattlePassRewardState state) {
    rewardState = state;
    // The chest is adjusted here because SwitchState does not do it for these states. Locked and
    // collected states leave it as it is.
    if (lootBoxItemBehaviour) {
        if (state == State::Active) {
            lootBoxItemBehaviour->SetAvailableState();
        } else if (state == State::ActiveTimer || state == State::CurrentTimer) {
            lootBoxItemBehaviour->SetClosedState();
        }
    }
    SwitchState();
}

// Stores what the cell becomes when its level is no longer the current one and its day has come. A
// collected reward stays collected, a premium one without the pass is locked, and anything else
// can be claimed.
void BattlePassBasicRewardBehaviour::ChangeToPreviousState() {
    if (rewardState == State::Collected || rewardState == State::CurrentCollected) {
        rewardState = State::Collected;
    } else if (isPremiumReward && !PremiumBought()) {
        rewardState = State::LockedPremium;
    } else {
        rewardState = State::Active;
        if (lootBoxItemBehaviour) lootBoxItemBehaviour->SetAvailableState();
    }
}

void BattlePassBasicRewardBehaviour::ChangeToPreviousStateWithTimer(Engine::UtcTime timerTime) {
    // StartCountdown reads levelTime, so it has to be in place before the caller runs SwitchState.
    levelTime = timerTime;
    rewardState = State::ActiveTimer;
}

void BattlePassBasicRewardBehaviour::ChangeToCurrentState() { rewardState = State::Current; }

void BattlePassBasicRewardBehaviour::ChangeToCurrentStateWithTimer(Engine::UtcTime timerTime) {
    levelTime = timerTime;
    rewardState = State::CurrentTimer;
}

void BattlePassBasicRewardBehaviour::DropRewardParticles() {
    const uint8_t count = PassProgress::ParticleCount(_type, binaryReward);
    // A reward type or amount that yields no particles ends here, before the shared particle
    // behaviour is looked up.
    if (count == 0) return;
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    if (!particles) return;
    // The particles start at the scaled reward if there is one, otherwise at the cell itself.
    const Vec3 from = rewardForScale ? rewardForScale->position() : transform().position();
    particles->Drop(from, count, ParticleType(_type), CardRarity::Common);
}

// Hides the reward until its first appearance. The animator is switched off too, so that it cannot
// drive the scale away from 0 before PlayAnimationOnFirstAppearance.
void BattlePassBasicRewardBehaviour::SetInitialScale() {
    if (rewardForScale) rewardForScale->SetLocalScale(Vec3(0));
    if (rewardAnim) rewardAnim->SetEnabled(false);
}

void BattlePassBasicRewardBehaviour::SetInitialNoAnimation() {
    if (rewardForScale) rewardForScale->SetLocalScale(Vec3(1));
    if (rewardAnim) rewardAnim->SetEnabled(false);
}

// Ends the hidden phase begun by SetInitialScale. Without an animator nothing would bring the
// scale back from 0, so it is set to 1 directly.
void BattlePassBasicRewardBehaviour::PlayAnimationOnFirstAppearance() {
    if (!rewardAnim) {
        if (rewardForScale) rewardForScale->SetLocalScale(Vec3(1));
        return;
    }
    rewardAnim->SetEnabled(true);
    rewardAnim->SetBool(kCollectable, rewardState == State::Active);
}

void BattlePassBasicRewardBehaviour::ShowLockedLootBox() {
    if (battlePassLevel) battlePassLevel->onFreeShow();
}

// The premium cell overrides this and the two methods below with versions that leave
// collectedState and the collect effect alone.
void BattlePassBasicRewardBehaviour::SetLockedState() {
    Show(lockedState, true);
    Show(currentState, false);
    Show(collectedState, false);
    SetCollectable(false);
    Show(CollectEffect, false);
}

// lockedState is left as it was, whereas the premium override turns it on for a collected reward.
void BattlePassBasicRewardBehaviour::SetCollectedState() {
    Show(currentState, false);
    Show(collectedState, false);
    SetCollectable(false);
    Show(CollectEffect, false);
}

void BattlePassBasicRewardBehaviour::SetCurrentState() {
    Show(lockedState, false);
    Show(collectedState, false);
    Show(currentState, true);
}

// ---- The premium cell ----

void BattlePassPremiumRewardBehaviour::Describe(Engine::Schema<BattlePassPremiumRewardBehaviour>& s) {
    DescribeCell(s);
    s.Field("lockImage", &BattlePassPremiumRewardBehaviour::lockImage);
}

// SwitchState goes first because it may lift the lock and make the button interactable; the lines
// after it then have the last word. It reads the purchase from the profile, not from the argument,
// so the two have to agree when this is called.
void BattlePassPremiumRewardBehaviour::SetPremiumLockedState(bool isPremiumBought) {
    SwitchState();
    Show(lockImage, !isPremiumBought);
    if (!isPremiumBought && button) button->interactable = false;
    // Only a timer that SwitchState has just shown is touched. Without the pass it is hidden
    // again, and a hidden one is never turned on here.
    if (timer && timer->object().activeSelf()) timer->object().SetActive(isPremiumBought);
}

void BattlePassPremiumRewardBehaviour::EnablePremiumReward() {
    // Changes only interactable; a lock set by SetLockedAlert stays in force.
    if (button) button->interactable = true;
}

void BattlePassPremiumRewardBehaviour::ShowLockedLootBox() {
    if (battlePassLevel) battlePassLevel->onPremShow();
}

void BattlePassPremiumRewardBehaviour::SetLockedState() {
    Show(lockedState, true);
    Show(currentState, false);
}

void BattlePassPremiumRewardBehaviour::SetCollectedState() {
    Show(lockedState, true);
    Show(currentState, false);
}

void BattlePassPremiumRewardBehaviour::SetCurrentState() {
    Show(lockedState, false);
    Show(currentState, true);
}

// ---- The level ----

void BattlePassLevelBehaviour::Describe(Engine::Schema<BattlePassLevelBehaviour>& s) {
    s.Field("levelTexts", &BattlePassLevelBehaviour::levelTexts);
    s.Field("currentLevel", &BattlePassLevelBehaviour::currentLevel);
    s.Field("lockedLevel", &BattlePassLevelBehaviour::lockedLevel);
    s.Field("firstLevel", &BattlePassLevelBehaviour::firstLevel);
    s.Field("previousLevel", &BattlePassLevelBehaviour::previousLevel);
    s.Field("premiumRewardContent", &BattlePassLevelBehaviour::premiumRewardContent);
    s.Field("freeRewardContent", &BattlePassLevelBehaviour::freeRewardContent);
    s.Operation("FreeButtonClick", &BattlePassLevelBehaviour::FreeButtonClick);
    s.Operation("PremiumButtonClick", &BattlePassLevelBehaviour::PremiumButtonClick);
}

// Sets up the level and then both cells. The identifiers, the day and the markers come first,
// because DayAhead and SetMarkers work from timeForLevel and levelID.
void BattlePassLevelBehaviour::Init(const Database::BinaryBattlePassTreasure& data, int32_t level, int32_t playerLevel,
                                    Engine::UtcTime timeStart, BattlePassWindowBehaviour& battlePassWindowBehaviour,
                                    const Database::BinaryBattlePass& binaryBattlePass) {
    battlePassData = data;
    battlePassWindow = Ref<BattlePassWindowBehaviour>(battlePassWindowBehaviour);
    seasonIndex = binaryBattlePass.index;
    levelID = level;
    // Each level opens one day after the one before: level 0 at timeStart, level 3 after 72 hours.
    timeForLevel = timeStart + kDay * level;
    SetMarkers(playerLevel);
    // Level 0 carries no number, only the firstLevel marker set by SetMarkers.
    const std::string number = level == 0 ? std::string() : std::to_string(level);
    for (const Ref<Engine::Text>& text : levelTexts) {
        if (text) text->SetText(number);
    }
    const ProfileInstance* profile = ProfileOrNull();
    // This is a copy of the profile's pass, or a default one when there is no profile, so it does
    // not follow later changes.
    Database::PlayerProfileBattlePass pass = profile ? profile->battlePass() : Database::PlayerProfileBattlePass{};
    const PassProgress::LevelStates states = PassProgress::BuildStates(
        level, playerLevel, pass.HasFreeReward(static_cast<uint16_t>(level)),
        pass.HasPremiumReward(static_cast<uint16_t>(level)), pass.isPremiumBought(), DayAhead());
    freeState = states.free;
    premiumState = states.premium;
    // Both cells count down to the same time, so listening to the free one is enough for the
    // window to hear of it once. The subscription goes in before the cell's Init can start the
    // countdown.
    if (states.counting && freeRewardContent) {
        freeRewardContent->TimerUp.Add(*this, [this] { OnTimerUp(); });
    }
    if (premiumRewardContent) {
        premiumRewardContent->Init(data.pay, premiumState, timeForLevel, true, &battlePassWindowBehaviour, this);
    }
    if (freeRewardContent) {
        freeRewardContent->Init(data.free, freeState, timeForLevel, false, &battlePassWindowBehaviour, this);
    }
    // Has to follow the premium cell's Init, whose own SwitchState knows nothing of the padlock.
    if (premiumRewardContent) premiumRewardContent->SetPremiumLockedState(pass.isPremiumBought());
}

// With playerLevel 4, level 5 is the current one, 6 and up are locked, 1 to 4 are previous, and
// level 0 shows the first marker.
void BattlePassLevelBehaviour::SetMarkers(int32_t playerLevel) {
    Show(currentLevel, levelID == playerLevel + 1);
    Show(lockedLevel, levelID > playerLevel + 1);
    Show(previousLevel, levelID > 0 && levelID <= playerLevel);
    Show(firstLevel, levelID == 0);
}

// The comparison is strict, so at the exact opening time the day counts as come.
bool BattlePassLevelBehaviour::DayAhead() const { return timeForLevel > runtime().clock().UtcNow(); }

void BattlePassLevelBehaviour::Reach(int32_t playerLevel) {
    SetMarkers(playerLevel);
    // A level still ahead of the player changes nothing but its markers.
    if (levelID > playerLevel) return;
    const ProfileInstance* profile = ProfileOrNull();
    Database::PlayerProfileBattlePass pass = profile ? profile->battlePass() : Database::PlayerProfileBattlePass{};
    const PassProgress::LevelStates states = PassProgress::BuildStates(
        levelID, playerLevel, pass.HasFreeReward(static_cast<uint16_t>(levelID)),
        pass.HasPremiumReward(static_cast<uint16_t>(levelID)), pass.isPremiumBought(), DayAhead());
    if (states.counting && freeRewardContent) {
        // Init or an earlier Reach may have subscribed already; removing first keeps it to one
        // call per countdown.
        freeRewardContent->TimerUp.Remove(*this);
        freeRewardContent->TimerUp.Add(*this, [this] { OnTimerUp(); });
    }
    if (freeRewardContent) freeRewardContent->Reach(states.free);
    if (premiumRewardContent) {
        premiumRewardContent->Reach(states.premium);
        premiumRewardContent->SetPremiumLockedState(pass.isPremiumBought());
    }
}

// The profile takes the claim before the cell changes, so whatever the cell reads while switching
// already includes it. The cell turns collected before the window gets the chest, and a reward
// without a chest drops particles instead.
void BattlePassLevelBehaviour::Claim(BattlePassBasicRewardBehaviour& cell, bool free) {
    SendBPAnalytics(!free);
    if (ProfileInstance* profile = ProfileOrNull()) profile->ClaimBattlePassReward(free, levelID);
    cell.SetCollected();
    if (BattlePassLootBoxItemBehaviour* box = cell.LootBoxItem()) {
        if (battlePassWindow) battlePassWindow->OpenLootBox(*box);
    } else {
        cell.DropRewardParticles();
    }
}

void BattlePassLevelBehaviour::FreeButtonClick() {
    if (freeRewardContent) Claim(*freeRewardContent, true);
}

void BattlePassLevelBehaviour::PremiumButtonClick() {
    if (premiumRewardContent) Claim(*premiumRewardContent, false);
}

void BattlePassLevelBehaviour::SetPreviousState() {
    Show(currentLevel, false);
    Show(previousLevel, true);
    for (BattlePassBasicRewardBehaviour* cell : Cells()) {
        // Before the level's day the cells get a countdown to it instead of a reward that can be
        // claimed.
        if (DayAhead()) {
            cell->ChangeToPreviousStateWithTimer(timeForLevel);
        } else {
            cell->ChangeToPreviousState();
        }
        cell->SwitchState();
    }
}

// The counterpart of SetPreviousState. lockedLevel is hidden as well, since the level may have
// been locked until now.
void BattlePassLevelBehaviour::SetCurrentState() {
    Show(currentLevel, true);
    Show(lockedLevel, false);
    for (BattlePassBasicRewardBehaviour* cell : Cells()) {
        if (DayAhead()) {
            cell->ChangeToCurrentStateWithTimer(timeForLevel);
        } else {
            cell->ChangeToCurrentState();
        }
        cell->SwitchState();
    }
}

// Gives the cells that are set, free before premium, so callers can loop without null checks. The
// pointers do not own the cells and are meant for immediate use.
std::vector<BattlePassBasicRewardBehaviour*> BattlePassLevelBehaviour::Cells() const {
    std::vector<BattlePassBasicRewardBehaviour*> cells;
    if (freeRewardContent) cells.push_back(freeRewardContent.Get());
    if (premiumRewardContent) cells.push_back(premiumRewardContent.Get());
    return cells;
}

void BattlePassLevelBehaviour::ActivatePremiumReward() {
    // The purchase must already be in the profile, because the cell checks it there before it
    // leaves LockedPremium.
    if (premiumRewardContent) premiumRewardContent->SetPremiumLockedState(true);
}

void BattlePassLevelBehaviour::EnablePremiumReward() {
    if (!premiumRewardContent) return;
    const State state = premiumRewardContent->State();
    // Locked, counting and collected cells keep their button as it is.
    if (state == State::Active || state == State::Current) premiumRewardContent->EnablePremiumReward();
}

void BattlePassLevelBehaviour::SetInitialScale() {
    isSeen = false;
    for (BattlePassBasicRewardBehaviour* cell : Cells()) cell->SetInitialScale();
}

void BattlePassLevelBehaviour::SetInitialNoAnimation() {
    // Marked as seen at once, so HadFirstAppearance reports true for a level that is to show
    // without an entrance.
    isSeen = true;
    for (BattlePassBasicRewardBehaviour* cell : Cells()) cell->SetInitialNoAnimation();
}

void BattlePassLevelBehaviour::PlayAnimationOnFirstAppearance() {
    isSeen = true;
    for (BattlePassBasicRewardBehaviour* cell : Cells()) cell->PlayAnimationOnFirstAppearance();
}

bool BattlePassLevelBehaviour::IsActiveToCollected() const {
    return freeState == State::Active || premiumState == State::Active;
}

void BattlePassLevelBehaviour::ShowBox(BattlePassBasicRewardBehaviour* cell) {
    // The cell may be null, because callers pass whatever their reference holds; a reward without
    // a chest has no preview.
    if (!cell || !battlePassWindow) return;
    if (BattlePassLootBoxItemBehaviour* box = cell->LootBoxItem()) battlePassWindow->ShowLootBox(*box);
}

void BattlePassLevelBehaviour::onFreeShow() { ShowBox(freeRewardContent.Get()); }

void BattlePassLevelBehaviour::onPremShow() { ShowBox(premiumRewardContent.Get()); }

void BattlePassLevelBehaviour::OnTimerUp() {
    // Unsubscribes before telling the window, so that a subscription made during that call, for
    // instance by Reach, is not removed afterwards.
    if (freeRewardContent) freeRewardContent->TimerUp.Remove(*this);
    if (battlePassWindow) battlePassWindow->OnRewardTimerUp();
}

void BattlePassLevelBehaviour::OnDestroy() {
    // The handler on the free cell captures this level, so it has to go before the level does.
    if (freeRewardContent) freeRewardContent->TimerUp.Remove(*this);
}

void BattlePassLevelBehaviour::SendBPAnalytics(bool isPremium) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    // Reports the reward index of the claimed side: pay for premium, free otherwise. Claim passes
    // the inverse of its own free flag to get this.
    analytics->BattlePassReward(seasonIndex, isPremium ? battlePassData.pay : battlePassData.free, levelID, isPremium);
}

}  // namespace Tarvex::Client
