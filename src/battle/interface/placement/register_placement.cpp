/*
 * Hands the scene registry the placement behaviour classes, one Add call per class, and keeps
 * nothing itself.
 */
#include "battle/interface/placement/register_placement.h"

#include "battle/interface/placement/battle_card.h"
#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/interface/placement/battle_card_titles.h"
#include "battle/interface/placement/battle_card_view_behaviour.h"
#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/field_highlights.h"
#include "battle/interface/placement/hand_leftovers.h"
#include "battle/interface/placement/hand_row_fit.h"
#include "battle/interface/placement/interface_effects.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/placement/older_mana_widgets.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

// A new placement behaviour needs its own Add line here, and the header that declares it among the
// includes above, because the class is passed as a template argument. There are more classes than
// headers, so look inside the existing headers before adding an include. The function does not
// remember having run: a second call would pass every class to the registry again.
void RegisterPlacement(Engine::Registry& registry) {
    registry.Add<BattleDeckBehaviour>();
    registry.Add<BattleCard>();
    registry.Add<BattleCardViewBehaviour>();
    registry.Add<BattleCardManaBehaviour>();
    registry.Add<HandRowFit>();
    registry.Add<NarrowScreenLift>();
    registry.Add<BattleCardMinionsDragBehaviour>();
    registry.Add<BattleCardTitleBehaviour>();
    registry.Add<BattleCardManaTitleBehaviour>();
    registry.Add<BattleManaLeftBehaviour>();
    registry.Add<FightButtonBlickBehaviour>();
    registry.Add<FightShineBehaviour>();
    registry.Add<UnderUnitCircle>();
    registry.Add<ShowEnemyHighlightBehaviour>();
    registry.Add<EnemyHighlightBehaviour>();
    registry.Add<DragMinionsColliderViewBehaviour>();
    registry.Add<DebugNavigationScript>();
    registry.Add<ColliderDebugBehaviour>();
    registry.Add<SkillChargeEffectBehaviour>();
    registry.Add<RaysActivateEffect>();
    registry.Add<ArrowRotatingBehaviour>();
    registry.Add<UnexpectedPoonk>();
    registry.Add<SimplyRotator>();
    registry.Add<Pendulum>();
    registry.Add<FaceRotate>();
    registry.Add<MeshTransparency>();
    registry.Add<ParticleRewardBehaviour>();
    // The template argument has to match the class declaration letter for letter, so a rename must
    // change both together.
    registry.Add<FluidScriptContorller>();
    registry.Add<RadialSkillApplyEffect>();
    registry.Add<ManaBottleBehaviour>();
    registry.Add<BottleBlickBehaviour>();
    registry.Add<BottleManaToUseBehaviour>();
    registry.Add<SpendManaBehaviour>();
    registry.Add<ManaSelectorBehaviour>();
    registry.Add<OneManaBehaviour>();
    registry.Add<ManaSliderBehaviour>();
    registry.Add<ModifiedManaScript>();
    registry.Add<HandBehaviour>();
    registry.Add<BattleEnemyCardBehaviour>();
}

}  // namespace Tarvex::Client
