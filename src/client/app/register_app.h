#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Client {

/// Adds the battle root and the menu root.
void RegisterAppSystems(SystemTypeList& types);
/// Adds the flow, which takes every incoming message entity: a world without it leaves them to whoever reads them.
void RegisterFlowSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
