/*
 * Joins the battle screens to the HUD, field, result and widget classes through small free
 * functions, so that the concrete headers are included here and not by each caller. The calls
 * mostly forward to a passed reference or to a singleton, and an absent target generally means
 * that nothing happens. Where a caller waits for a completion callback, the absent widget is stood
 * in for by running it directly, so the sequence can go on. The result functions share one
 * BattleDataContainer: a result is stored first, read as facts by the result screens, and cleared
 * at the end.
 */
#include "battle/interface/screens/neighbour_views.h"

#include "battle/interface/hud/battle_flags_behaviour.h"
#include "battle/interface/hud/battle_prepare_message_behaviour.h"
#include "battle/interface/hud/simple_timer_behaviour.h"
#include "battle/interface/hud/stars_singleton.h"
#include "battle/interface/hud/up_stars_view.h"
#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/interface/screens/finish_window_parts.h"
#include "battle/interface/screens/start_battle_animation.h"
#include "battle/presentation/field/camera_position.h"
#include "battle/presentation/field/hero_damage_bar.h"
#include "battle/presentation/field/static_colliders.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "client/battle_result/battle_data_container.h"
#include "data/database/loot_tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "widgets/arena_button.h"
#include "widgets/card_view.h"
#include "widgets/hero_icon.h"
#include "widgets/loot_box_view.h"
#include "widgets/progress_bar_change_value.h"
#include "widgets/rating_position.h"
#include "widgets/reward_card.h"
#include "widgets/reward_particles.h"
#include "widgets/reward_view.h"

namespace Tarvex::Client {

using namespace Engine;

void DescribeNeighbours(Schema<BattleInstanceInterface>& s) {
    s.Field("PlayerStars", &BattleInstanceInterface::PlayerStars);
    s.Field("EnemyStars", &BattleInstanceInterface::EnemyStars);
    s.Field("TimerText", &BattleInstanceInterface::TimerText);
    s.Field("deck", &BattleInstanceInterface::deck);
    s.Field("manaBottle", &BattleInstanceInterface::manaBottle);
}
void DescribePrepareMessage(Schema<StartBattleAnimation>& s) {
    s.Field("prepareMessage", &StartBattleAnimation::prepareMessage);
}
void DescribeSilhouette(Schema<BattleStartWindowBehaviour>& s) {
    s.Field("SilhuatteChanger", &BattleStartWindowBehaviour::SilhuatteChanger);
}
// These two field types are only forward-declared in the header of VictoriesBehaviour; the fields
// are registered here, where the widget headers are included.
void DescribeVictoriesBar(Schema<VictoriesBehaviour>& s) {
    s.Field("ProgressBar", &VictoriesBehaviour::ProgressBar);
    s.Field("CurrentBoxView", &VictoriesBehaviour::CurrentBoxView);
}
void DescribeFinishWidgets(Schema<BattleFinishWindowBehaviour>& s) {
    s.Field("ArenaProgress", &BattleFinishWindowBehaviour::ArenaProgress);
    // The registered name differs from the member's: this string, not RatingUpdate, is the field's
    // name in the schema.
    s.Field("RatingUpdateBehaviour", &BattleFinishWindowBehaviour::RatingUpdate);
    s.Field("RatingPosition", &BattleFinishWindowBehaviour::RatingPosition);
}
// Starting only sets a flag on the cycler, while stopping goes through the cycler's own method, so
// the two are not plain opposites of one switch.
void StartSilhouette(const Ref<SilhuetteBehaviour>& cycler) {
    if (cycler) cycler->Enabled = true;
}
void StopSilhouette(const Ref<SilhuetteBehaviour>& cycler) {
    if (cycler) cycler->DisableSilhuatte();
}

void StartZoomCamera(float seconds, float percent) {
    // Without a camera behaviour in place, the zoom is skipped and not kept for later.
    if (Ref<MainCameraMoveBehaviour> camera = MainCameraMoveBehaviour::Instance())
        camera->StartZoomCamera(seconds, percent);
}

void MoveToBattlePos(float seconds) {
    if (Ref<MainCameraMoveBehaviour> camera = MainCameraMoveBehaviour::Instance()) camera->MoveToBattlePos(seconds);
}

void SetSideHighlights(bool on) {
    const Ref<StaticColliders> field = StaticColliders::Instance();
    if (!field) return;
    // The sides are tested separately, so a field with only one highlight still switches that one.
    if (field->PlayerSideHighlight) field->PlayerSideHighlight->SetActive(on);
    if (field->EnemySideHighlight) field->EnemySideHighlight->SetActive(on);
}

void SetupDeck(const Ref<BattleDeckBehaviour>& deck, const Database::BattlePlayerHand& hand,
               const Database::BattleMinionStartPositions& positions) {
    if (deck) deck->SetupDeck(hand, positions);
}

void SetupCards(const Ref<BattleDeckBehaviour>& deck) {
    if (deck) deck->SetupCards();
}

void DestroyUnusedCards(const Ref<BattleDeckBehaviour>& deck) {
    if (deck) deck->DestroyUnusedCards();
}

// Null stands both for an unset timer and for one whose object has no parent, so the caller must
// test the result.
Object* TimerParent(const Ref<SimpleTimerBehaviour>& timer) { return timer ? timer->object().parent() : nullptr; }

void SetTimerVisible(const Ref<SimpleTimerBehaviour>& timer, bool visible) {
    if (timer) timer->SetTimerVisible(visible);
}

void ShowCountdown(const Ref<BattlePrepareMessageBehaviour>& message) {
    if (message) message->ShowTimer();
}

void HideCountdown(const Ref<BattlePrepareMessageBehaviour>& message) {
    if (message) message->HideTimer();
}

void ShowPrepareAndBattleText(const Ref<BattlePrepareMessageBehaviour>& message) {
    if (message) message->ShowPrepareAndBattleText({});
}

void ScaleInitHpBars(Object& canvas) {
    for (Ref<HeroDamageBar>& bar : canvas.GetAllInChildren<HeroDamageBar>()) bar->ScaleInitHpBar();
}

// Calls back with the animator of each unit found under the active scene's roots, and with whether
// the unit is a hero. No active scene means no calls, and a unit without an animator in its object
// or children is passed over.
void ForEachActiveUnit(Runtime& runtime, const std::function<void(Animator&, bool)>& each) {
    Scene* scene = runtime.activeScene();
    if (!scene) return;
    // The units are gathered before the first callback, so a callback that adds or removes objects
    // does not disturb the walk through the scene.
    std::vector<Ref<MinionInitBehaviour>> units;
    for (const auto& root : scene->roots()) {
        for (Ref<MinionInitBehaviour>& unit : root->GetAllInChildren<MinionInitBehaviour>()) units.push_back(unit);
    }
    for (const Ref<MinionInitBehaviour>& unit : units) {
        // A callback for an earlier unit may have destroyed this one since it was gathered.
        if (!unit) continue;
        if (Ref<Animator> animator = unit->object().GetInChildren<Animator>()) each(*animator, unit->IsHero());
    }
}

void ClearMinionsPool() {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->ClearMinionsPool();
}

void ResetStarCounts() { StarsSingleton::ResetCount(); }

// Gathers the stored result into one value, calling the container for the rating change and the
// victory test at the moment of reading. Without a container the caller gets default facts, which
// look the same as a result with nothing in it.
ResultFacts ReadResultFacts() {
    const Ref<BattleDataContainer> data = BattleDataContainer::Instance();
    if (!data) return {};
    // Designated initialisers must keep the order in which ResultFacts declares its members, so a
    // new one goes in at its declared place.
    return {.starsWeGotInBattle = data->starsWeGotInBattle,
            .battleResult = data->battleResult,
            .isNewArena = data->isNewArena,
            .reward = data->battleRatingResultReward,
            .PreviousRating = data->PreviousRating,
            .RatingDelta = data->RatingDelta(),
            .isVictory = data->isVictory(),
            .starsWeGot = data->starsWeGot};
}

void ClearResultFacts() {
    if (const Ref<BattleDataContainer> data = BattleDataContainer::Instance()) data->Clear();
}

void ArenaSetRating(const Ref<ArenaButtonBehaviour>& arena) {
    if (arena) arena->SetRating();
}

void ArenaAppear(const Ref<ArenaButtonBehaviour>& arena, std::function<void()> appeared) {
    if (arena) {
        // With a button, the callback is handed over for the button to run; without one it runs at
        // once below, since the caller's next step may depend on it. An empty callback is simply
        // skipped in that case.
        arena->Appear(std::move(appeared));
    } else if (appeared) {
        appeared();
    }
}

uint8_t ArenaCollectableRewards(const Ref<ArenaButtonBehaviour>& arena) {
    uint8_t count = 0;
    // The count is filled through the argument and used only when the button reports rewards;
    // otherwise the answer is 0, whatever was written to it.
    if (arena && arena->HasCollectableRewards(count)) return count;
    return 0;
}

void RatingSetAdditionalValue(const Ref<RatingUpdateBehaviour>& rating, int32_t value) {
    if (rating) rating->SetAdditionalValue(value);
}

void RatingAdd(const Ref<RatingUpdateBehaviour>& rating, int32_t delta) {
    if (rating) rating->Add(delta);
}

void RatingPositionCalculate(const Ref<RatingPositionBehaviour>& position) {
    if (position) position->Calculate();
}

void ProgressSet(const Ref<ProgressBarChangeValueBehaviour>& bar, uint32_t value, uint32_t maxValue,
                 std::function<void()> full) {
    if (!bar) {
        // With no bar to fill, the callback runs directly, but only for a value that would fill
        // it: 3 of 3 runs it, 2 of 3 does not.
        if (full && value >= maxValue) full();
        return;
    }
    // Added before Set, so that a bar that is full already during that call is still heard. The
    // callback is moved, so it must not be used after this line.
    if (full) bar->FullBarEvent.Add(*bar, std::move(full));
    bar->Set(value, true, maxValue);
}

void SetBoxView(const Ref<RewardViewBehaviour>& view, uint16_t box) {
    if (view) view->SetBoxView(box);
}

void InitRewardCard(Object& card, uint16_t index, uint32_t count, LootCardType type) {
    // A card prefab without this behaviour stays as it was made, with no index, count or type
    // applied.
    if (Ref<RewardCardBehaviour> reward = card.Get<RewardCardBehaviour>()) {
        reward->Init(index, count, type);
    }
}

void InitLootBoxView(Object& box, uint16_t lootIndex, float scaleMultiplier) {
    Ref<LootBoxViewBehaviour> view = box.Get<LootBoxViewBehaviour>();
    Database::BinaryLoot loot;
    // The box is left as it was made when it has no view or the table lacks its record. The view
    // is tested first, which spares the lookup when there is nothing to set up.
    if (!view || !Database::Loots::Instance().Get(lootIndex, loot)) return;
    view->Init(BoxState::JumpToSlot, loot);
    // Comes after Init, so the multiplier is set on a view that already has its state and loot.
    view->SetScaleMultiplier(scaleMultiplier);
}

void DropStar(Vec3 from) {
    // The result window brings its own emitters into the battle scene; without them no star flies.
    if (Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance()) {
        // One call drops a single star from the given point, so several stars need several calls.
        particles->Drop(from, 1, LootCardType::Star, Database::CardRarity::Common);
    }
}

// Must come before the result screens read their facts. Without a container the result is dropped,
// and ReadResultFacts then returns defaults.
void StoreBattleResult(const Database::BattleRatingResultReward& result) {
    if (const Ref<BattleDataContainer> data = BattleDataContainer::Instance()) data->SetBattleData(result);
}

bool StoredResultIsVictory() {
    const Ref<BattleDataContainer> data = BattleDataContainer::Instance();
    // False also covers a missing container, so it does not prove that a battle was lost.
    return data && data->isVictory();
}
void RestoreFieldFlags() {
    const Ref<StaticColliders> field = StaticColliders::Instance();
    if (!field) return;
    // The argument picks the side, true for the enemy's flags and false for the player's own. Each
    // is tested alone, so one missing set does not keep the other from being restored.
    if (BattleFlagsBehaviour* enemy = field->GetFlags(true)) enemy->RestoreFlags();
    if (BattleFlagsBehaviour* own = field->GetFlags(false)) own->RestoreFlags();
}

}  // namespace Tarvex::Client
