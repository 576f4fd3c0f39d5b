#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The kind of gain a hold stands for.
enum class RewardType : int32_t { Soft = 0, Rating = 1, Stars = 2, Hard = 3, AccountExp = 4, Victory = 5 };

/// The part of a gain that a counter or bar holds back until its reward particles arrive: the gain of the battle
/// just played (read from the battle result on every check) or an amount a screen writes before its drop.
class DelayedRewardTargetBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DelayedRewardTargetBehaviour>& s) {
        s.Field("type", &DelayedRewardTargetBehaviour::type);
        s.Field("holdValue", &DelayedRewardTargetBehaviour::holdValue);
    }

    /// The held amount; a non-zero battle value of this type overwrites it first, a zero one leaves it.
    int32_t CheckHold();
    void SetDelayed(uint32_t count) { holdValue = static_cast<int32_t>(count); }
    void DropHoldValue() { holdValue = 0; }

    int32_t holdValue = 0;
    RewardType type = RewardType::Soft;
};

}  // namespace Tarvex::Client
