/*
 * A single function hands the seven behaviour types of the top panel to the registry it is given,
 * holding no state of its own.
 */
#include "economy/top_panel/register_top_panel.h"

#include "economy/top_panel/up_panel_behaviour.h"

namespace Tarvex::Client {

void RegisterTopPanel(Engine::Registry& registry) {
    registry.Add<UpPanelBehaviour>();
    registry.Add<UpPanelElementBehaviour>();
    registry.Add<AccountBehaviour>();
    registry.Add<CurrenciesBehaviour>();
    registry.Add<CurrencyBehaviour>();
    registry.Add<PlayerProfileInfoView>();
    registry.Add<ProfileUpdatedValueDelayBehavior>();
}

}  // namespace Tarvex::Client
