/*
 * Passes each number raised through ArenaOpenReported on to the analytics manager, and drops it
 * while there is no manager instance.
 */
#include "widgets/battle_result_analytics.h"

#include "client/battle_result/battle_data_container.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {

void BattleResultAnalytics::Awake() {
    Listen(BattleDataContainer::ArenaOpenReported, [](int32_t number) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ArenaOpen(number);
    });
}

}  // namespace Tarvex::Client
