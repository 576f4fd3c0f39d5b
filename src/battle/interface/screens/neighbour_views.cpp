#include "battle/interface/screens/neighbour_views.h"

#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/finish_window_parts.h"
#include "battle/interface/screens/start_battle_animation.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

using namespace Engine;

void DescribeNeighbours(Schema<BattleInstanceInterface>&) {}
void DescribePrepareMessage(Schema<StartBattleAnimation>&) {}
void DescribeSilhouette(Schema<BattleStartWindowBehaviour>&) {}
void DescribeVictoriesBar(Schema<VictoriesBehaviour>&) {}
void DescribeFinishWidgets(Schema<BattleFinishWindowBehaviour>&) {}
void StartSilhouette(const Ref<SilhuetteBehaviour>&) {}
void StopSilhouette(const Ref<SilhuetteBehaviour>&) {}

void StartZoomCamera(float, float) {}
void MoveToBattlePos(float) {}
void SetSideHighlights(bool) {}

void SetupDeck(const Ref<BattleDeckBehaviour>&, const Database::BattlePlayerHand&,
               const Database::BattleMinionStartPositions&) {}
void SetupCards(const Ref<BattleDeckBehaviour>&) {}
void DestroyUnusedCards() {}

Object* TimerParent(const Ref<SimpleTimerBehaviour>&) { return nullptr; }
void SetTimerVisible(const Ref<SimpleTimerBehaviour>&, bool) {}
void ShowCountdown(const Ref<BattlePrepareMessageBehaviour>&) {}
void HideCountdown(const Ref<BattlePrepareMessageBehaviour>&) {}
void ShowPrepareAndBattleText(const Ref<BattlePrepareMessageBehaviour>&) {}
void ScaleInitHpBars(Object&) {}

void ForEachActiveUnit(Runtime&, const std::function<void(Animator&, bool)>&) {}

void ClearMinionsPool() {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->ClearMinionsPool();
}

void ResetStarCounts() {}

ResultFacts ReadResultFacts() { return {}; }
void ClearResultFacts() {}

void ArenaSetRating(const Ref<ArenaButtonBehaviour>&) {}
void ArenaAppear(const Ref<ArenaButtonBehaviour>&, std::function<void()> appeared) {
    if (appeared) appeared();
}
uint8_t ArenaCollectableRewards(const Ref<ArenaButtonBehaviour>&) { return 0; }
void RatingSetAdditionalValue(const Ref<RatingUpdateBehaviour>&, int32_t) {}
void RatingAdd(const Ref<RatingUpdateBehaviour>&, int32_t) {}
void RatingPositionCalculate(const Ref<RatingPositionBehaviour>&) {}
void ProgressSet(const Ref<ProgressBarChangeValueBehaviour>&, uint32_t, uint32_t, std::function<void()>) {}
void SetBoxView(const Ref<RewardViewBehaviour>&, uint16_t) {}
void InitRewardCard(Object&, uint16_t, uint32_t, RewardKind) {}
void InitLootBoxView(Object&, uint16_t, float) {}
void DropStar(Vec3) {}

void StoreBattleResult(const Database::BattleRatingResultReward&) {}
bool StoredResultIsVictory() { return false; }
void RestoreFieldFlags() {}

}  // namespace Tarvex::Client
