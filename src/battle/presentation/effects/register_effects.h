#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// The binding of effects to their objects.
void RegisterEffectSystems(SystemTypeList& types);
/// Projectiles, hit, damage, death and start effects, and the effects' lifetime views.
void RegisterEffectBehaviours(Engine::Registry& registry);

}  // namespace Tarvex::Client
