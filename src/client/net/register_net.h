#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Client {

/// Adds the systems of both server connections and of the battle-message send.
void RegisterNetSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
