#pragma once

#include <cstdint>

#include "data/database/loot_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {

/// The base of what a battle pass cell shows: it changes its look with the cell's state.
class BattlePassRewardItemBasicBehaviour : public Engine::Behaviour {
public:
    virtual void ScaleToCurrentState() {}
    virtual void ScaleToRegularState() {}
    virtual void ScaleToCollectedState() { ScaleToRegularState(); }
};

/// Coins, gems or shards: an amount, drawn larger in the current look.
class BattlePassCurrencyRewardItemBehaviour : public BattlePassRewardItemBasicBehaviour {
public:
    static void Describe(Engine::Schema<BattlePassCurrencyRewardItemBehaviour>& s);

    void Init(uint32_t amount);
    void ScaleToCurrentState() override;
    void ScaleToRegularState() override;

    Engine::Ref<Engine::Text> count;
    Engine::Ref<Engine::Object> regularItem, scaledItem;
};

/// A card tile with its count.
class BattlePassCardRewardItemBehaviour : public BattlePassRewardItemBasicBehaviour {
public:
    static constexpr float kCurrentScale = 0.42f;

    static void Describe(Engine::Schema<BattlePassCardRewardItemBehaviour>& s);

    void Init(const Database::BinaryCardsReward& reward);
    void ScaleToCurrentState() override;
    void ScaleToRegularState() override;

    Engine::Ref<CardViewBehaviour> card;
    Engine::Ref<Engine::Text> count;
    float currentScale = kCurrentScale;

private:
    Vec3 regularScale{1};
    bool scaled_ = false;
};

/// A chest, loaded from its loot record's template; until it has loaded, the state operations only record what it
/// will start with.
class BattlePassLootBoxItemBehaviour : public BattlePassRewardItemBasicBehaviour {
public:
    static constexpr float kRegularScale = 0.5f;
    static constexpr float kCurrentScale = 0.6f;
    static constexpr Vec2 kTargetPosition{-15, 5};

    static void Describe(Engine::Schema<BattlePassLootBoxItemBehaviour>& s);

    void Init(uint16_t lootIndex);
    void SetAvailableState();
    void SetClosedState();
    void SetCollectedState();
    Engine::Ref<LootBoxViewBehaviour> GetLootBox() const { return boxView; }
    /// The chest handed to the opening window is gone: a closed one is made again.
    void ResetAfterOpening();
    void ScaleToCurrentState() override;
    void ScaleToRegularState() override;

    Engine::Ref<Engine::Object> lootBoxHolder;
    Engine::Ref<LootBoxViewBehaviour> boxView;
    float regularScale = kRegularScale;
    float currentScale = kCurrentScale;
    float initScale = kRegularScale;
    BoxState initState = BoxState::SlotsFull;
    Database::BinaryLoot loot;
    bool hasLoot = false;
    bool isCollected = false;

private:
    void LoadChest();
    void ChangeState(BoxState state);
};

}  // namespace Tarvex::Client
