/*
 * Shows the profile's name, level and experience, with the shown level kept apart from the
 * profile's own. Name and profile events repaint the name and the bar. The level moves on only
 * through ChangeLevel, which ParticlesCame calls once the profile is ahead of _previousLevel or of
 * the text. Init comes first, since it takes the starting level and subscribes the handlers.
 */
#include "economy/top_panel/account_behaviour.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "data/database/levels.h"
#include "engine/scene/object.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

// Asked for anew in each method instead of being stored; null while there is no client world, and
// the callers then do nothing.
ProfileInstance* Mirror() {
    ClientWorld* world = ClientWorld::Instance();
    return world ? &world->Profile() : nullptr;
}

int32_t AccountLevel(const ProfileInstance& profile) { return profile.Level().level(); }

}  // namespace

void AccountBehaviour::Describe(Schema<AccountBehaviour>& s) {
    s.Field("playerName", &AccountBehaviour::playerName);
    s.Field("levelText", &AccountBehaviour::levelText);
    s.Field("AccountFade", &AccountBehaviour::AccountFade);
    s.Field("progressBarBeh", &AccountBehaviour::progressBarBeh);
}

// The range check guards the cast to uint8_t: level 256 would wrap to 0 and fetch the wrong row.
// Use `cost` only when the result is true.
bool AccountBehaviour::CostOfLevel(int32_t level, uint32_t& cost) {
    if (level < 0 || level > 255) return false;
    return Database::Levels::Instance().GetCountFromLevel(static_cast<uint8_t>(level),
                                                          Database::UpgradeCostType::ExpAccount, cost);
}

void AccountBehaviour::Init() {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    // Taken only while nothing has been recorded. The panel calls Init on every configuration
    // change, and copying the level each time would swallow a level-up still waiting to be shown.
    if (_previousLevel <= 0) _previousLevel = AccountLevel(*profile);
    if (levelText) levelText->SetText(std::to_string(_previousLevel));
    SetName();
    SetLevelProgressBar();
    if (subscribed_) return;
    subscribed_ = true;
    Listen(profile->NameUpdateEvent, [this] { SetName(); });
    Listen(profile->PlayerProfileUpdated, [this] { SetLevelProgressBar(); });
    if (Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance()) {
        Listen(particles->OnParticleCame, [this] { ParticlesCame(); });
    }
}

void AccountBehaviour::Enable(bool v) {
    if (AccountFade) AccountFade->Enable(v);
}

void AccountBehaviour::SetName() {
    if (ProfileInstance* profile = Mirror(); profile && playerName) playerName->SetText(profile->name());
}

void AccountBehaviour::SetLevelProgressBar() {
    ProfileInstance* profile = Mirror();
    if (!profile || !progressBarBeh) return;
    const int32_t level = AccountLevel(*profile);
    uint32_t cost = 0;
    if (_previousLevel < level) {
        // A level-up not yet presented: the bar stays full at the old level.
        if (CostOfLevel(_previousLevel + 1, cost)) progressBarBeh->Set(cost, true, cost);
        return;
    }
    // At the last level there is no next cost, and the bar keeps what it shows.
    if (CostOfLevel(level + 1, cost)) progressBarBeh->Set(profile->Level().exp(), true, cost);
}

void AccountBehaviour::SetHoldValueForParticlesCame(uint32_t value) {
    ProfileInstance* profile = Mirror();
    if (!profile || !progressBarBeh) return;
    uint32_t cost = 0;
    // An unsigned difference, as the experience past the cost wraps it: the smaller of the two wins.
    const uint32_t rest = CostOfLevel(_previousLevel + 1, cost) ? cost - profile->Level().exp() : 0;
    // With cost 100 and experience 80, a value of 30 holds 20. With experience 120 the difference
    // wraps to 4294967276, so the 30 is held. Without a next cost the hold is 0.
    progressBarBeh->SetHoldValue(std::min(rest, value));
}

void AccountBehaviour::ParticlesCame() {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    const int32_t level = AccountLevel(*profile);
    // Compares the text itself, so a label that differs from the profile's level counts even when
    // _previousLevel already matches.
    const bool textBehind = levelText && levelText->text != std::to_string(level);
    // The menu has no hero level-up presentation to wait for, so the level changes at once.
    if (_previousLevel < level || textBehind) ChangeLevel();
}

void AccountBehaviour::ChangeLevel() {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    if (Ref<WindowManager> manager = WindowManager::Instance()) {
        manager->IsCliCkBack = false;
        manager->LevelUpPlayerWindow();
    }
    // Moved after the window call, so previousLevel() still gives the old level while that call
    // runs. It jumps straight to the profile's level: going from 4 to 6 opens one window, not two.
    _previousLevel = AccountLevel(*profile);
    if (levelText) levelText->SetText(std::to_string(_previousLevel));
}

}  // namespace Tarvex::Client
