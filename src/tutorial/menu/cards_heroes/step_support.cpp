/*
 * Passes onboarding steps to the analytics manager and drops them silently when there is none.
 */
#include "tutorial/menu/cards_heroes/step_support.h"

#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

void ReportOnBoardingStep(Database::AnalyticOnBoardingStep step) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendOnBoardingStep(step);
}

}  // namespace Tarvex::Client
