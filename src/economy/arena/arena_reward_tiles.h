#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/database/loot_tables.h"
#include "data/database/unit_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The kind of an arena reward, as its island shows it.
enum class ArenaRewardType : int32_t {
    Empty = 0,
    Hard = 1,
    Soft = 2,
    Shards = 3,
    Cards = 4,
    LootBox = 5,
    RandomRarityCards = 6
};
/// An arena reward's state: waiting for the rating, claimable, claimed.
enum class ArenaRewardState : int32_t { Locked = 0, Active = 1, Completed = 2 };

/// The object that an arena reward island shows (a pile of coins or gems, a card, a box): it scales in the first
/// time it comes near the screen and takes the island's three looks.
class ArenaBasicRewardBehaviour : public Engine::Behaviour {
public:
    static constexpr float kAppearSeconds = 0.6f;

    template <class T>
    static void DescribeBase(Engine::Schema<T>& s) {
        s.Field("amount", &ArenaBasicRewardBehaviour::amount);
    }

    virtual void SetActiveState() {}
    /// Hides the amount.
    virtual void SetCompleteState();
    virtual void SetLockedState() {}

    /// Shrunk to nothing until its first appearance.
    void SetInitialScale();
    void PlayAnimationOnFirstAppearance(bool value);
    bool HadFirstAppearance() const { return isSeen; }
    void SetPosition(float value) { position = value; }
    float GetPosition() const { return position; }
    /// "x" at half size before the number.
    void SetAmount(const std::string& text);

    Engine::Ref<Engine::Text> amount;
    bool isSeen = false;
    float position = 0;
};

/// A card reward: a named card, or the back of a card of some rarity until the claim names it.
class ArenaRewardCardsBehaviour : public ArenaBasicRewardBehaviour {
public:
    static void Describe(Engine::Schema<ArenaRewardCardsBehaviour>& s);

    /// `index` is the reward record's; a claimed random card shows the card that the profile says it gave.
    void Init(const Database::BinaryCardsReward& reward, const ProfileInstance& profile, uint16_t index);
    std::string GetTitle() const;
    ArenaRewardType GetCardsType() const { return _cardsType; }
    const Database::BinaryCardsReward& GetBinaryCardsReward() const { return _binaryCardsReward; }
    void SetIconSprite(const std::string& sprite);
    void SetRarityIconSprite(const std::string& sprite);
    Engine::Transform* CardViewTransform() const { return CardView ? &CardView->transform() : nullptr; }

    void SetActiveState() override;
    void SetCompleteState() override;

    Engine::Ref<CardViewBehaviour> CardView;

private:
    Database::BinaryCardsReward _binaryCardsReward;
    ArenaRewardType _cardsType = ArenaRewardType::Cards;
    uint16_t rewardIndex = 0;
};

/// A loot-box reward: the box's model, glowing while it can be claimed, still and closed otherwise.
class ArenaRewardLootBehaviour : public ArenaBasicRewardBehaviour {
public:
    static constexpr float kBoxScale = 0.7f;

    static void Describe(Engine::Schema<ArenaRewardLootBehaviour>& s);

    void Init(uint16_t lootbox, std::function<void()> onLoadCompleet = {});
    /// Loads the box model of that template name under `BoxHolder`, replacing the one shown.
    void SetChest(const std::string& name, std::function<void()> onLoadCompleet = {});
    LootBoxViewBehaviour* GetBox() const { return boxView.Get(); }
    const Database::BinaryLoot& Lootbox() const { return loot; }
    /// After the opening window took the box: a new one, claimed.
    void ResetAfterOpening();

    void SetActiveState() override;
    void SetCompleteState() override;
    void SetLockedState() override;

    Engine::Ref<Engine::Object> BoxHolder;
    ArenaRewardState state = ArenaRewardState::Locked;

private:
    void SetBoxState();
    void TakeLoaded(const Engine::Ref<Engine::Object>& made, uint32_t load, const std::function<void()>& done);

    Engine::Ref<LootBoxViewBehaviour> boxView;
    Database::BinaryLoot loot;
    /// Counts loads, so that a model arriving after a newer load began is dropped.
    uint32_t load_ = 0;
};

/// A coin or gem reward: greyed and stripped of its shine while locked.
class ArenaRewardMaterialBehaviour : public ArenaBasicRewardBehaviour {
public:
    static void Describe(Engine::Schema<ArenaRewardMaterialBehaviour>& s);

    void Init(uint32_t count);
    void MakeGray(bool toggle);
    void TurnOn(bool state);

    void SetActiveState() override;
    void SetCompleteState() override;
    void SetLockedState() override;

    std::vector<Engine::Ref<Engine::Object>> imagesForGrayOut;
    std::vector<Engine::Ref<Engine::Object>> objectsForTurnOff;
};

}  // namespace Tarvex::Client
