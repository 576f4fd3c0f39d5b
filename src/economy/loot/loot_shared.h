#pragma once

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

/// The profile mirror once the first profile has built it; null before then, or without a client world.
inline ProfileInstance* BuiltProfile() {
    ClientWorld* world = ClientWorld::Instance();
    return world && world->Profile().IsBuilt() ? &world->Profile() : nullptr;
}

/// Shows or hides a scene object that the scene may leave out.
inline void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Shows or hides the object of a behaviour that the scene may leave out.
template <class T>
void Show(const Engine::Ref<T>& behaviour, bool shown) {
    if (behaviour) behaviour->object().SetActive(shown);
}

}  // namespace Tarvex::Client
