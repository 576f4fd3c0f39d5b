#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// Adds the services' screens: the test store's dialog, the advert placeholder and the rate-us pop-up.
void RegisterServicesUi(Engine::Registry& registry);

}  // namespace Tarvex::Client
