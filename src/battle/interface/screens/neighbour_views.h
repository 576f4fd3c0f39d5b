#pragma once

#include <functional>

#include "client/app/settings_assets.h"
#include "client/battle_result/battle_data_container.h"
#include "data/battle/battle_records.h"
#include "data/wire/observer_records.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class Object;
class Runtime;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class BattleDeckBehaviour;
class BattleInstanceInterface;
class BattlePrepareMessageBehaviour;
class BattleStartWindowBehaviour;
class SilhuetteBehaviour;
class SimpleTimerBehaviour;
class StartBattleAnimation;

// The screens' calls into the views that the field, placement, heads-up and unit folders own. Each call does
// nothing when its view is absent, so that the screens run in a scene that lacks one.

/// The root's fields of the neighbours' types: stars, timer, deck and mana bottle.
void DescribeNeighbours(Engine::Schema<BattleInstanceInterface>& s);

/// The opening's field of the countdown view.
void DescribePrepareMessage(Engine::Schema<StartBattleAnimation>& s);
/// The start window's field of the silhouette cycler, and its switch.
class VictoriesBehaviour;
class BattleFinishWindowBehaviour;
/// The finish window's fields of the arena, rating and position widgets.
void DescribeFinishWidgets(Engine::Schema<BattleFinishWindowBehaviour>& s);
void DescribeVictoriesBar(Engine::Schema<VictoriesBehaviour>& s);
void DescribeSilhouette(Engine::Schema<BattleStartWindowBehaviour>& s);
void StartSilhouette(const Engine::Ref<SilhuetteBehaviour>& cycler);
void StopSilhouette(const Engine::Ref<SilhuetteBehaviour>& cycler);

/// The battle camera's moves (the field's camera holder): back towards its start, `percent` of the way, over
/// `seconds`; and to its battle place.
void StartZoomCamera(float seconds, float percent);
void MoveToBattlePos(float seconds);
/// Both halves' highlights of the field on or off.
void SetSideHighlights(bool on);

/// The hand and its squads from the own player's hand and start positions.
void SetupDeck(const Engine::Ref<BattleDeckBehaviour>& deck, const Database::BattlePlayerHand& hand,
               const Database::BattleMinionStartPositions& positions);
/// The card views freed from their row.
void SetupCards(const Engine::Ref<BattleDeckBehaviour>& deck);
/// The cards left in the hand at the end of the preparation, and their squads, go.
void DestroyUnusedCards(const Engine::Ref<BattleDeckBehaviour>& deck);

/// The parent object of the battle timer's view, or null.
Engine::Object* TimerParent(const Engine::Ref<SimpleTimerBehaviour>& timer);
void SetTimerVisible(const Engine::Ref<SimpleTimerBehaviour>& timer, bool visible);
/// The 3-2-1 countdown, its end, and the prepare and battle texts of the preparation's end.
void ShowCountdown(const Engine::Ref<BattlePrepareMessageBehaviour>& message);
void HideCountdown(const Engine::Ref<BattlePrepareMessageBehaviour>& message);
void ShowPrepareAndBattleText(const Engine::Ref<BattlePrepareMessageBehaviour>& message);
/// Every hero health bar under the canvas grows in.
void ScaleInitHpBars(Engine::Object& canvas);

/// Calls `each` with the animator of every active unit object under the roots of the runtime's active scene, and
/// whether the unit is a hero.
void ForEachActiveUnit(Engine::Runtime& runtime, const std::function<void(Engine::Animator&, bool hero)>& each);
/// What the finish window reads of the last battle's result data, taken at once.
struct ResultFacts {
    uint8_t starsWeGotInBattle = 0;
    BattleResult battleResult = BattleResult::None;
    bool isNewArena = false;
    Database::BattleRatingResultReward reward;
    uint32_t PreviousRating = 0;
    int32_t RatingDelta = 0;
    bool isVictory = false;
    /// Stars that fly into a current battle pass.
    uint8_t starsWeGot = 0;
};
ResultFacts ReadResultFacts();
/// Forgets the last reward, the stars won and the previous rating.
void ClearResultFacts();

/// The battle result data (kept across scenes): the observer's result in, whether it is a victory, and cleared.
void StoreBattleResult(const Database::BattleRatingResultReward& result);
bool StoredResultIsVictory();
/// The field's flag rows back up: the enemy's, then the own side's.
void RestoreFieldFlags();

/// The finish window's widgets: the arena button and its rating, the rating position bar, the victories bar,
/// the next box's icon, the reward card and the loot-box view, and the reward particles.
class ArenaButtonBehaviour;
class RatingUpdateBehaviour;
class RatingPositionBehaviour;
class ProgressBarChangeValueBehaviour;
class RewardViewBehaviour;
void ArenaSetRating(const Engine::Ref<ArenaButtonBehaviour>& arena);
void ArenaAppear(const Engine::Ref<ArenaButtonBehaviour>& arena, std::function<void()> appeared);
/// The arena rewards ready to collect; 0 without the button.
uint8_t ArenaCollectableRewards(const Engine::Ref<ArenaButtonBehaviour>& arena);
void RatingSetAdditionalValue(const Engine::Ref<RatingUpdateBehaviour>& rating, int32_t value);
void RatingAdd(const Engine::Ref<RatingUpdateBehaviour>& rating, int32_t delta);
void RatingPositionCalculate(const Engine::Ref<RatingPositionBehaviour>& position);
/// The bar towards `value` of `maxValue`; `full` runs each time it fills.
void ProgressSet(const Engine::Ref<ProgressBarChangeValueBehaviour>& bar, uint32_t value, uint32_t maxValue,
                 std::function<void()> full);
void SetBoxView(const Engine::Ref<RewardViewBehaviour>& view, uint16_t box);
/// Fills a reward card made from its template.
void InitRewardCard(Engine::Object& card, uint16_t index, uint32_t count, LootCardType type);
/// Fills a loot-box view made from its template.
void InitLootBoxView(Engine::Object& box, uint16_t lootIndex, float scaleMultiplier);
/// One star flies from a world position; nothing without a particle emitter in the scene.
void DropStar(Vec3 from);

/// The unit pool emptied, for a next battle or the way home.
void ClearMinionsPool();
/// Both sides' star counts back to 0.
void ResetStarCounts();

}  // namespace Tarvex::Client
