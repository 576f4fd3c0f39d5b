/*
 * Refreshes holdValue from the battle result where the type has a figure there, then returns it.
 * The figure is stored, so it still counts when no battle container exists.
 */
#include "widgets/delayed_reward_target.h"

#include "client/battle_result/battle_data_container.h"

namespace Tarvex::Client {

int32_t DelayedRewardTargetBehaviour::CheckHold() {
    const Engine::Ref<BattleDataContainer> battle = BattleDataContainer::Instance();
    if (!battle) return holdValue;
    switch (type) {
        case RewardType::Soft:
            if (battle->Soft() != 0) holdValue = battle->Soft();
            break;
        case RewardType::Rating:
            // A lost or unchanged rating holds nothing new back.
            if (battle->RatingDelta() > 0) holdValue = battle->RatingDelta();
            break;
        case RewardType::Stars:
            if (battle->starsWeGot != 0) holdValue = battle->starsWeGot;
            break;
        case RewardType::Victory:
            if (battle->isVictory()) holdValue = 1;
            break;
        // These types use only the amount written into holdValue.
        case RewardType::Hard:
        case RewardType::AccountExp: break;
    }
    return holdValue;
}

}  // namespace Tarvex::Client
