#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Client {

/// Adds the battle root and the menu root.
void RegisterAppSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
