#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "widgets/reward_decorations.h"

namespace Tarvex::Client {

enum class RewardIconState : int32_t { Regular = 0, Collected = 1, Collectable = 2 };

/// A reward checkpoint's icon (the arena button's bar, the battle finish's victories): the reward's picture, a
/// check mark once collected, and a punch and glow while it can be collected.
class RewardViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RewardViewBehaviour>& s);

    /// Resets to Regular, then shows the reward's picture; a reward that is not in the table throws
    /// std::runtime_error "Can't find reward with id: {index}.".
    void SetRewardView(uint16_t index);
    void SetBoxView(uint16_t boxIndex);
    void SetCanCollect();
    void SetCollected(bool collected);
    void EnableCollectableEffects(bool on);
    RewardIconState state() const { return state_; }

    Engine::Ref<Engine::Object> CheckMart;
    Engine::Ref<Engine::UiImage> icon;
    Engine::Ref<RewardReadyPunchBehaviour> Punch;
    Engine::Ref<Engine::Object> CanCollectGlow;

private:
    RewardIconState state_ = RewardIconState::Regular;
};

}  // namespace Tarvex::Client
