/*
 * Adds the shared widget behaviours to the registry it is handed, one Add call per type, with no
 * condition and no state of its own.
 */
#include "widgets/register_widgets.h"

#include "engine/scene/schema.h"
#include "widgets/arena_button.h"
#include "widgets/battle_result_analytics.h"
#include "widgets/card_view.h"
#include "widgets/change_value.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/hero_icon.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"
#include "widgets/picture.h"
#include "widgets/post_effects.h"
#include "widgets/progress_bar_change_value.h"
#include "widgets/rating_position.h"
#include "widgets/reward_card.h"
#include "widgets/reward_decorations.h"
#include "widgets/reward_particles.h"
#include "widgets/reward_view.h"

namespace Tarvex::Client {

// A new widget needs a line here and the include of the header that defines it, because its type
// is the template argument of Add.
void RegisterWidgets(Engine::Registry& registry) {
    registry.Add<DelayedRewardTargetBehaviour>();
    registry.Add<ChangeValueBehaviour>();
    registry.Add<ProgressBarChangeValueBehaviour>();
    registry.Add<TargetParticlesBehaviour>();
    registry.Add<ParticleToTargetBehaviour>();
    registry.Add<RewardParticlesBehaviour>();
    registry.Add<PostEffectsBehaviour>();
    registry.Add<GrayScaleEffect>();
    registry.Add<UpgradeGlowTweeningBehaviour>();
    registry.Add<CardProgressBarBehaviour>();
    registry.Add<CardTextDataBehaviour>();
    registry.Add<CardViewBehaviour>();
    // This type declares no Describe of its own, so its view and CountText are plain public
    // members for code to set.
    registry.Add<CurrencyCardBehaviour>();
    registry.Add<RewardCardBehaviour>();
    registry.Add<HeroIconBehaviour>();
    registry.Add<HeroNameColorBehaviour>();
    registry.Add<SilhuetteBehaviour>();
    registry.Add<RewardParticlesTargetBehaviour>();
    registry.Add<RewardParticleRotationBehaviour>();
    registry.Add<RectPositionToBehaviour>();
    registry.Add<RectScaleToBehaviour>();
    registry.Add<RewardGlowRotateTween>();
    registry.Add<RewardReadyPunchBehaviour>();
    registry.Add<RewardPointsViewBehaviour>();
    registry.Add<SimpleRewardItem>();
    registry.Add<RewardViewBehaviour>();
    // The slider and RatingPositionBehaviour refer to each other, so no order of these lines could
    // put both after the type they point to.
    registry.Add<ArenaProgressBarSliderBehaviour>();
    registry.Add<RatingUpdateBehaviour>();
    // This one declares no reference to its label either; PaintText looks the label up among the
    // children at each call.
    registry.Add<RatingTextBehavior>();
    registry.Add<RatingPositionBehaviour>();
    registry.Add<ArenaButtonBehaviour>();
    registry.Add<NextRewardBehaviour>();
    registry.Add<NextRewardData>();
    registry.Add<BasicOfferBehaviour>();
    registry.Add<ButtonWithPriceViewBehaviour>();
    registry.Add<EventButtonGraySetter>();
    registry.Add<LootBoxViewBehaviour>();
    registry.Add<LootBoxOfferBehaviour>();
    registry.Add<BattleResultAnalytics>();
}

}  // namespace Tarvex::Client
