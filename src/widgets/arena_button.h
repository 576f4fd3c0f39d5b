#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/ui/popups.h"
#include "data/database/arena_tables.h"
#include "data/lifetimes.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/text.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/particle_receiver.h"
#include "widgets/rating_position.h"
#include "widgets/reward_view.h"

namespace Tarvex::Client {

/// The main menu's rating widget, also the arena progress of the battle finish: the rating, the current and the
/// next arena's icons, the bar of the current arena's reward checkpoints, a badge counting the rewards to claim,
/// and a bubble announcing the next arena once every checkpoint is passed.
///
/// After a battle the rating gained is held back and counted up as its particles arrive; when the battle reached
/// a new checkpoint, the menu opens the arena path by itself.
class ArenaButtonBehaviour : public Engine::Behaviour, public IParticleReciever {
public:
    static constexpr float kArrivedShare = 0.999f;

    static void Describe(Engine::Schema<ArenaButtonBehaviour>& s);

    /// The rating text, the two arena icons and the bar for the profile's current rating.
    void SetRating();
    /// Scales the button in over `AppearScaleTime`, then calls back.
    void Appear(std::function<void()> callback);
    /// The checkpoints of the current arena that can be collected, as one byte; whether there are any.
    bool HasCollectableRewards(uint8_t& count) const;
    /// The highest reached checkpoint of the current arena is not claimed yet.
    bool HasReward() const;
    bool RatingParticlesCame() const { return ratingParticlesCame; }
    void ParticleCame(float percentageComplete) override;
    void ChangeWithParticles() override {}
    void OpenArena();
    /// The checkpoint bar of the current arena, rebuilt.
    void UpdateArenaPoints();
    void UpdateAlertBox();
    /// Whether the last battle reached a checkpoint of the current arena.
    bool HasNewReward() const;

    Engine::Ref<Engine::Text> RatingText;
    Engine::Ref<AlertBoxBehaviour> alertBox;
    Engine::Ref<Engine::UiImage> leftArenaIcon;
    Engine::Ref<Engine::UiImage> rightArenaIcon;
    Engine::Ref<Engine::Transform> nextArenaBubble;
    Engine::Ref<Engine::Transform> CheckpointList;
    /// The template of one checkpoint, which carries a RewardViewBehaviour.
    std::string Checkpoint;
    std::vector<Engine::Ref<RewardViewBehaviour>> rewardsViews;
    Engine::Ref<Engine::LayoutGroupBehaviour> progressBarLayout;
    float AppearScaleTime = 0.3f;
    Engine::Ease AppearEase = Engine::Ease::OutBack;
    Engine::Ref<RatingPositionBehaviour> ratingPosition;
    Engine::Ref<DelayedRewardTargetBehaviour> DelayedRewardTarget;

    Database::BinaryBattlefields binaryArena;
    bool ratingInited = false;
    bool hasReward = false;
    bool ratingParticlesCame = false;

    /// Set by the arena path each time it opens; cleared when an arena button is made. One for all the buttons of
    /// the running client.
    static bool& ArenaRewardOpened() {
        return Database::ClientLifetime().Of<Database::Held<ArenaButtonBehaviour, bool>>().value;
    }

protected:
    void Awake() override;

private:
    void InitTextOfRating();
    void CheckShowNextArenaReward();
    void UpdatePointsAndNextReward();
    int32_t Held();
    /// The absolute threshold of checkpoint `r` of the current arena.
    uint32_t Threshold(size_t r) const;
};

/// The next-reward bubble: the reward's icon, or the next arena's announcement.
class NextRewardBehaviour : public Engine::Behaviour {
public:
    static constexpr float kBubbleDelay = 2;
    static constexpr float kBubbleSeconds = 0.7f;
    static constexpr float kSmallBubble = 0.4f;
    static constexpr float kBigReward = 1.15f;

    static void Describe(Engine::Schema<NextRewardBehaviour>& s);

    void SetRewardView(int index);
    void ShowNextArena();
    void ShowFull();
    void ShowSmall();
    void OnClick();

    Engine::Ref<Engine::Transform> bubleRect;
    Engine::Ref<Engine::Transform> rewardRect;
    Engine::Ref<Engine::Object> nextText;
    Engine::Ref<Engine::Object> newArenaText;
    Engine::Ref<Engine::UiImage> img;

protected:
    void Awake() override;

private:
    Engine::Tween ScaleBubbleSmall();
};

/// A marker of the arena templates; its set-up does nothing.
class NextRewardData : public Engine::Behaviour {
public:
    void Init(uint16_t /*index*/) {}
    void InitReward(uint16_t /*index*/) {}
};

}  // namespace Tarvex::Client
