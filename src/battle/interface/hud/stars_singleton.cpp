/*
 * Records the stars of each side for the battle and passes a new count on to the field flags and
 * the top panel. Flags and panel are looked up on each call and skipped when absent, so the stored
 * count is right even with no battle screen.
 */
#include "battle/interface/hud/stars_singleton.h"

#include "battle/interface/hud/battle_flags_behaviour.h"
#include "battle/interface/hud/up_stars_view.h"
#include "battle/presentation/field/battle_screen.h"
#include "battle/presentation/field/static_colliders.h"

namespace Tarvex::Client {

StarsSingleton& StarsSingleton::Instance() { return Database::BattleLifetime().Of<StarsSingleton>(); }

void StarsSingleton::SetStarsAndFlags(int starsCount, bool isEnemy) {
    if (isEnemy) {
        SetEnemyStarsCount(starsCount);
    } else {
        SetPlayerStarsCount(starsCount);
    }
    if (Engine::Ref<StaticColliders> colliders = StaticColliders::Instance()) {
        // The flags belong to the side that lost the stage, hence the negated isEnemy; the counter
        // further down belongs to the winner.
        if (BattleFlagsBehaviour* flags = colliders->GetFlags(!isEnemy)) flags->DisableFlag(starsCount);
    }
    if (BattleScreen* screen = BattleScreen::Current()) {
        if (UpStarsView* stars = isEnemy ? screen->EnemyStarsView() : screen->PlayerStarsView()) {
            stars->SetStars(starsCount, isEnemy);
        }
    }
}

void StarsSingleton::ResetCount() {
    BattleScreen* screen = BattleScreen::Current();
    if (!screen) return;
    if (UpStarsView* stars = screen->EnemyStarsView()) stars->ResetCount();
    if (UpStarsView* stars = screen->PlayerStarsView()) stars->ResetCount();
}

}  // namespace Tarvex::Client
