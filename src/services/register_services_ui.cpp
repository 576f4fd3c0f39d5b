/*
 * Keeps no state of its own: one function hands the services' three screen types to whichever
 * registry its caller passes in.
 */
#include "services/register_services_ui.h"

#include "services/adverts/advert_placeholder_view.h"
#include "services/game_services/rate_us_window.h"
#include "services/store/test_store_dialog.h"

namespace Tarvex::Client {

void RegisterServicesUi(Engine::Registry& registry) {
    registry.Add<TestStoreDialogBehaviour>();
    registry.Add<AdvertPlaceholderBehaviour>();
    registry.Add<RateUsWindow>();
}

}  // namespace Tarvex::Client
