#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Client {

/// Adds the state-tag and animator systems of the units.
void RegisterUnitSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
