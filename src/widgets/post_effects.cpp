/*
 * Switches the loot box finish's rays and stars together, skipping whichever is not set.
 */
#include "widgets/post_effects.h"

namespace Tarvex::Client {

void PostEffectsBehaviour::LootBoxWindowFinish(bool enable) {
    if (CenterRaysRounded) CenterRaysRounded->SetActive(enable);
    if (FullScreenStasrs) FullScreenStasrs->SetActive(enable);
}

}  // namespace Tarvex::Client
