#pragma once

#include "engine/ecs/entity.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Names the entity that its scene object stands for.
class EntityProxyBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EntityProxyBehaviour>&) {}
    Engine::Entity Entity;
};

}  // namespace Tarvex::Client
