#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "data/database/loot_tables.h"
#include "data/database/shop_tables.h"
#include "economy/pass/battle_pass_items.h"
#include "economy/pass/pass_progress.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattlePassLevelBehaviour;
class BattlePassWindowBehaviour;

/// The free reward cell of a battle pass level, and the base of the premium one: the reward item, the look of its
/// state, a countdown while the level's day has not come, and the claim button.
class BattlePassBasicRewardBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassBasicRewardBehaviour>& s);
    template <class T>
    static void DescribeCell(Engine::Schema<T>& s);

    void Init(uint16_t index, BattlePassRewardState state, Engine::UtcTime timeForLevel, bool premiumReward,
              BattlePassWindowBehaviour* bpw, BattlePassLevelBehaviour* bpsl);
    /// Applies `rewardState`.
    void SwitchState();
    void UpdateSwitchState() { SwitchState(); }
    void SetCollected();
    /// The level was reached while the window shows: the cell takes `state`, as building it now would give.
    void Reach(BattlePassRewardState state);
    void ChangeToPreviousState();
    void ChangeToPreviousStateWithTimer(Engine::UtcTime timerTime);
    void ChangeToCurrentState();
    void ChangeToCurrentStateWithTimer(Engine::UtcTime timerTime);
    BattlePassRewardItemBasicBehaviour* GetItem() const { return currentItem.Get(); }
    BattlePassLootBoxItemBehaviour* LootBoxItem() const { return lootBoxItemBehaviour.Get(); }
    void DropRewardParticles();
    void SetInitialScale();
    void SetInitialNoAnimation();
    void PlayAnimationOnFirstAppearance();
    /// Shows the locked loot box as a preview.
    virtual void ShowLockedLootBox();

    BattlePassRewardState State() const { return rewardState; }
    BattlePassRewardType Type() const { return _type; }
    bool ButtonClickable() const { return button && button->interactable && !button->isLocked; }
    const Database::BinaryReward& Reward() const { return binaryReward; }

    Engine::Event<> TimerUp;
    Engine::Ref<Engine::Object> lockedState, currentState, collectedState, CollectEffect, checkImage;
    Engine::Ref<TarvexButton> button;
    Engine::Ref<UITimerBehaviour> timer;
    Engine::Ref<Engine::Object> rewardHolder;
    Engine::Ref<Engine::Transform> rewardForScale;
    Engine::Ref<Engine::Animator> rewardAnim;
    std::string cardRewardPrefab, lootBoxRewardPrefab, coinsRewardPrefab, gemsRewardPrefab, shardsRewardPrefab;

protected:
    virtual void SetCollectedState();
    virtual void SetLockedState();
    virtual void SetCurrentState();
    void OnEnable() override;
    void OnDestroy() override;
    /// The button may be pressed; a premium cell without the pass keeps it shut.
    virtual bool MayClick() const { return true; }
    bool PremiumBought() const;

    Engine::Ref<BattlePassRewardItemBasicBehaviour> currentItem;
    Engine::Ref<BattlePassLootBoxItemBehaviour> lootBoxItemBehaviour;
    BattlePassRewardState rewardState = BattlePassRewardState::Locked;
    Engine::UtcTime levelTime;
    BattlePassRewardType _type = BattlePassRewardType::Empty;
    Database::BinaryReward binaryReward;
    bool isPremiumReward = false;
    Engine::Ref<BattlePassWindowBehaviour> battlePassWindow;
    Engine::Ref<BattlePassLevelBehaviour> battlePassLevel;

private:
    void MakeItem();
    void SetClickable(bool clickable);
    void SetLockedAlert();
    void StartCountdown();
    void OnCountdownEnd();
    void ShowTimer(bool shown);
    void SetCollectable(bool collectable);
    bool built_ = false;
};

/// The premium cell: a padlock while the premium pass is not bought.
class BattlePassPremiumRewardBehaviour : public BattlePassBasicRewardBehaviour {
public:
    static void Describe(Engine::Schema<BattlePassPremiumRewardBehaviour>& s);

    void SetPremiumLockedState(bool isPremiumBought);
    void EnablePremiumReward();
    void ShowLockedLootBox() override;

    Engine::Ref<Engine::Object> lockImage;

protected:
    void SetCollectedState() override;
    void SetLockedState() override;
    void SetCurrentState() override;
    bool MayClick() const override { return PremiumBought(); }
};

/// One level of the strip: its number, its markers and its free and premium cells.
class BattlePassLevelBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassLevelBehaviour>& s);

    void Init(const Database::BinaryBattlePassTreasure& data, int32_t level, int32_t playerLevel,
              Engine::UtcTime timeStart, BattlePassWindowBehaviour& battlePassWindowBehaviour,
              const Database::BinaryBattlePass& binaryBattlePass);
    void FreeButtonClick();
    void PremiumButtonClick();
    void SetPreviousState();
    void SetCurrentState();
    void ActivatePremiumReward();
    void EnablePremiumReward();
    void SetInitialScale();
    void SetInitialNoAnimation();
    void PlayAnimationOnFirstAppearance();
    bool HadFirstAppearance() const { return isSeen; }
    void SetPosition(float pos) { positionX = pos; }
    float GetPosition() const { return positionX; }
    bool IsActiveToCollected() const;
    void onFreeShow();
    void onPremShow();
    void OnTimerUp();
    void SendBPAnalytics(bool isPremium);
    /// The player's level moved to `playerLevel` while the window shows: the markers follow, and a level it has
    /// newly reached takes the states that building it now would give.
    void Reach(int32_t playerLevel);

    BattlePassRewardState FreeState() const { return freeState; }
    BattlePassRewardState PremiumState() const { return premiumState; }
    int32_t LevelID() const { return levelID; }
    Engine::UtcTime TimeForLevel() const { return timeForLevel; }

    std::vector<Engine::Ref<Engine::Text>> levelTexts;
    Engine::Ref<Engine::Object> currentLevel, lockedLevel, firstLevel, previousLevel;
    Engine::Ref<BattlePassPremiumRewardBehaviour> premiumRewardContent;
    Engine::Ref<BattlePassBasicRewardBehaviour> freeRewardContent;

protected:
    void OnDestroy() override;

private:
    void Claim(BattlePassBasicRewardBehaviour& cell, bool free);
    void ShowBox(BattlePassBasicRewardBehaviour* cell);
    bool DayAhead() const;
    void SetMarkers(int32_t playerLevel);
    std::vector<BattlePassBasicRewardBehaviour*> Cells() const;

    Database::BinaryBattlePassTreasure battlePassData;
    Engine::Ref<BattlePassWindowBehaviour> battlePassWindow;
    uint16_t seasonIndex = 0;
    int32_t levelID = 0;
    Engine::UtcTime timeForLevel;
    float positionX = 0;
    bool isSeen = false;
    BattlePassRewardState freeState = BattlePassRewardState::Locked;
    BattlePassRewardState premiumState = BattlePassRewardState::Locked;
};

}  // namespace Tarvex::Client
