#pragma once

#include <cstdint>
#include <string>

#include "client/ui/tarvex_button.h"
#include "data/database/loot_tables.h"
#include "data/wire/observer_records.h"
#include "economy/arena/arena_reward_tiles.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class ArenaContentBehaviour;

/// A start, reward or end island of an arena's track: its picture from the arena's look, its rating and the
/// marker at that rating, blue while the rating is not reached.
class ArenaRewardIsland : public Engine::Behaviour {
public:
    enum class IslandType : int32_t { Start = 0, Reward = 1, End = 2 };

    static void Describe(Engine::Schema<ArenaRewardIsland>& s);

    /// `arenaIndex` is the battlefield index; a rating of 0 shows no number.
    void Init(uint16_t arenaIndex, uint32_t rating, bool achieved);
    Engine::Transform* RatingMarker() const { return marker.Get(); }

    IslandType type = IslandType::Reward;
    Engine::Ref<Engine::Transform> marker;
    Engine::Ref<Engine::Text> ratingText;
    Engine::Ref<Engine::UiImage> islandImage;
    std::string BlueMarker;
};

/// One reward island of an arena: the reward's object, a flag with its title and a claim button. Locked until the
/// player's best rating reaches it, then claimable, then completed for good; the profile records the claims.
class ArenaRewardBehaviour : public Engine::Behaviour {
public:
    /// The random card's reveal: the card shows after the first, the island completes after the second.
    static constexpr float kRevealShowSeconds = 1.4f;
    static constexpr float kRevealEndSeconds = 1.8f;

    static void Describe(Engine::Schema<ArenaRewardBehaviour>& s);

    /// `index` is the reward record; `rating` the absolute rating; `arenaIndex` the battlefield index.
    void Init(uint16_t index, uint32_t rating, uint16_t arenaIndex, uint8_t numberInArena,
              ArenaContentBehaviour& arenaContent);
    /// The claim button.
    void Click();
    /// The server named the random card: it is revealed, then the island completes.
    void ClickReward(const Database::PlayerUpdateLootEvent& loot);
    void SetComplete() { Completed(); }
    uint8_t GetNumberInArena() const { return NumberInArena; }
    Engine::Transform* GetRect() const { return RewardTransform.Get(); }
    ArenaBasicRewardBehaviour* GetRewardObject() const { return rewardObject.Get(); }
    /// Builds only the reward object of record `index`, shrunk for its first appearance.
    void InitNewReward(uint16_t index, const ProfileInstance& profile);
    void SetPosition(float panelPosition);

    ArenaRewardType Type() const { return type_; }
    ArenaRewardState state() const { return state_; }
    uint32_t RewardRatingValue() const { return rewardRatingValue_; }
    uint16_t ArenaIndex() const { return arenaIndex_; }

    void Locked();
    void Active();
    void Completed();

    Engine::Ref<Engine::Object> ReadyEffect, GetEffect, CardOpenEffect;
    Engine::Ref<Engine::Transform> RewardTransform;
    Engine::Ref<Engine::Object> Flag, FlagObject, CompleteCheck, CollectButtonObject;
    Engine::Ref<Engine::Text> FlagText;
    Engine::Ref<TarvexButton> rewardButton;
    std::string CoinsPrefab, GemsPrefab, CardsPrefab, LootPrefab;

protected:
    void OnEnable() override;

private:
    void UpdateState();
    /// Makes the reward object of the record's first kind among cards, soft, hard and loot box; none else.
    Engine::Ref<ArenaBasicRewardBehaviour> MakeRewardObject(const Database::BinaryReward& reward,
                                                            const ProfileInstance& profile);
    Engine::Routine Reveal();
    void SetButton(bool interactable);
    Vec3 ParticlesFrom() const;

    ArenaRewardType type_ = ArenaRewardType::Empty;
    ArenaRewardState state_ = ArenaRewardState::Locked;
    Engine::Ref<ArenaContentBehaviour> arenaContent;
    Engine::Ref<ArenaBasicRewardBehaviour> rewardObject;
    Database::BinaryReward _binaryReward;
    uint32_t rewardRatingValue_ = 0;
    uint16_t arenaIndex_ = 0;
    uint8_t NumberInArena = 0;
    /// The server's loot result for this random card has come: the island waits for nothing more.
    bool lootArrived_ = false;
};

}  // namespace Tarvex::Client
