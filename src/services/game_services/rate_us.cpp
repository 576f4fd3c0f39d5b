/*
 * Carries out the rate-us decisions: making the flow records that the pop-up was shown, and either
 * action ends in CloseWindow, which raises Closing. The flag eventSent_ is shared by both actions,
 * so one flow reports a single outcome.
 */
#include "services/game_services/rate_us.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

RateUsFlow::RateUsFlow(ClientWorld& world) : world_(world) {
    ProfileInstance& profile = world_.Profile();
    profile.battleStatistic().rateUsWindowShown(true);
    profile.UpdateRateUsWindowInfo();
    // Level 5 leaves the player unrated; level 6 is the first to be marked here.
    if (profile.Level().level() > kRatedFromLevel) {
        profile.battleStatistic().rateUsWindowRated(true);
        profile.UpdateRateUsWindowInfo();
    }
}

std::string RateUsFlow::StorePage(ClientWorld& world) {
    return "market://details?id=" + world.platform().ApplicationId();
}

void RateUsFlow::RedirectToDownloadNewVersion() {
    const std::string page = StorePage(world_);
    if (!world_.platform().OpenLink(page)) Log::Info("The platform opens no store page for {}", page);
    ProfileInstance& profile = world_.Profile();
    profile.battleStatistic().rateUsWindowRated(true);
    profile.UpdateRateUsWindowInfo();
    // Reports true and sets the flag before CloseWindow runs, which would otherwise report false
    // for a player who accepted.
    if (!eventSent_) {
        if (auto* analytics = AnalyticsManager::Instance()) analytics->RateUsWindowOpened(true);
        eventSent_ = true;
    }
    CloseWindow();
}

void RateUsFlow::CloseWindow() {
    if (!eventSent_) {
        if (auto* analytics = AnalyticsManager::Instance()) analytics->RateUsWindowOpened(false);
        eventSent_ = true;
    }
    Closing.Invoke();
}

bool ShouldShowRateUs(uint32_t rating, int accountLevel, bool shown, bool rated) {
    constexpr uint32_t kFirstFrom = 200, kFirstUntil = 500, kSecondFrom = 1100;
    constexpr int kSecondLevel = 6;
    // Both limits of the first range are exclusive: ratings 201 to 499 qualify while the pop-up
    // has not been shown. The second case needs account level 7 and rating 1101 at least, and
    // looks at rated instead of shown.
    return (rating > kFirstFrom && rating < kFirstUntil && !shown) ||
           (!rated && accountLevel > kSecondLevel && rating > kSecondFrom);
}

}  // namespace Tarvex::Client
