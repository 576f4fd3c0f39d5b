#pragma once

#include <cstdint>

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "client/app/client_world.h"
#include "data/battle/battle_records.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

// What a scene object of the battle reads of the replicated state: the records of the entity it stands for, and
// the object of another unit by its replication index. Everything reads empty once the entity or the object is gone,
// so a view whose unit died in the meantime simply skips its step.
namespace Tarvex::Client {

/// The component `T` of the entity that the object stands for (through its proxy), or null.
template <class T>
const T* LinkedRecord(const Engine::Object& object) {
    auto proxy = object.Get<EntityProxyBehaviour>();
    ClientWorld* world = ClientWorld::Instance();
    if (!proxy || !world || !world->IsAlive(proxy->Entity)) return nullptr;
    return world->Find<T>(proxy->Entity);
}

/// The battle record of the battle under way, or null.
const Database::BattleInstance* CurrentBattle();

/// The scene object of the unit on that replication index, or null when there is none bound.
Engine::Ref<Engine::Object> UnitObject(uint8_t index);

}  // namespace Tarvex::Client
