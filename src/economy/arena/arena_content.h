#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/database/arena_tables.h"
#include "economy/arena/arena_parts.h"
#include "economy/arena/arena_rating.h"
#include "economy/arena/arena_reward.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

class ArenaListBehaviour;
class ArenaWindowBehaviour;
class ProfileInstance;

/// One arena of the arena path: the heroes and cards it unlocks, its track of start, reward and end islands with
/// a marker at each rating, the rating slider along the track, and its title, which floats in the window's titles
/// layer. Positions along the track are x in the arena's own coordinates.
class ArenaContentBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ArenaContentBehaviour>& s);

    /// Fills the arena from its record; `number` is its place in the queue, from 0.
    void InitData(ArenaWindowBehaviour& window, ArenaListBehaviour& list, int32_t number, uint32_t startRating,
                  bool fisrtNotReachedArena, const Database::BinaryBattlefields& arena);

    bool IsLocked() const { return isLocked_; }
    void SetLocked(bool locked) { isLocked_ = locked; }
    float RatingPosition() const { return ratingPosition_; }
    /// The anchored x of the arena inside the list.
    float PositionInArenasList() const;
    float NewHeroesWidth() const;
    float ArenaCardsAndHeroesWidth() const;
    float ArenaWidth() const;
    Engine::Transform* RewardContainer() const { return rewardContainer.Get(); }
    const Database::BinaryBattlefields& BinaryData() const { return binaryData_; }
    uint32_t StartRating() const { return startRating_; }
    uint16_t newHeroesCount() const { return newHeroesCount_; }
    const std::vector<Engine::Ref<ArenaRewardBehaviour>>& Rewards() const { return rewards; }

    void UpdateLocalContants();
    void SetMyRating(const ArenaRating& rating);
    void SetMaxRating(const ArenaRating& rating);
    void SetRatingPosition(const ArenaRating& rating);
    /// Track x of an absolute rating, between the markers around it, held at the end markers outside them; none
    /// without markers (an arena without rewards).
    std::optional<float> GetPosition(uint32_t rating) const;
    bool IsArenaOnScreen(float position) const;
    void SetTitleToPanelPosition(float position);
    void StartAnimationInVisibleRewards(float position);
    void SetPanelPositionForArenaInView(float position);
    void HideArena(bool value);
    void ShowNewHeroesEffect();
    void SetSliderMovingState(bool moving);
    void MoveSliderToEnd();
    void TutorialArenaSizeFix();
    void SetClickedReward(ArenaRewardBehaviour& reward);

    // The claims (see the reward island).
    void TakeArenaReward(uint8_t rewardNumber);
    void ClickReward(uint8_t rewardNumber, Vec3 pos);
    void CollectRewardParticles(ArenaRewardType type, Vec3 pos, uint8_t count, CardRarity rarity);

    ArenaWindowBehaviour* Window() const { return arenaWindow.Get(); }

    std::string startIslandPrefab, endIslandPrefab, rewardPrefab;
    Engine::Ref<Engine::Transform> rewardContainer, arenaContentRect, newHeroesRect;
    Engine::Ref<ArenaNewCardsBehaviour> newCards;
    Engine::Ref<ArenaNewHeroesViewBehaviour> newHeroes;
    Engine::Ref<ArenaTitleContentBehaviour> titleContent;
    Engine::Ref<ArenaSliderBehaviour> slider;
    Engine::Ref<Engine::UiImage> LeftColorGradient, RightColorGradient;
    Engine::Ref<Engine::Object> layoutElement;
    /// Everything the arena shows; switched off while the arena is off screen.
    Engine::Ref<Engine::Object> content;

private:
    /// Track x of a marker: its own x and its island's.
    static float TrackX(const Engine::Transform& marker);
    /// An island under the track, named `name`, its marker kept under the rating offset `key`.
    Engine::Ref<ArenaRewardIsland> MakeIsland(const std::string& prefab, int32_t key, const std::string& name);

    Database::BinaryBattlefields binaryData_;
    uint32_t startRating_ = 0;
    uint32_t maxRating_ = 0;
    uint16_t newHeroesCount_ = 0;
    std::vector<Engine::Ref<ArenaRewardBehaviour>> rewards;
    Engine::Ref<ArenaWindowBehaviour> arenaWindow;
    Engine::Ref<ArenaListBehaviour> listBehaviour;
    int32_t arenaNumber = 0;
    uint16_t index = 0;
    std::map<int32_t, Engine::Ref<Engine::Transform>> rewardMarkers;
    bool isLocked_ = false;
    float ratingPosition_ = 0;
    float halfWindowWidth = 0;
};

}  // namespace Tarvex::Client
