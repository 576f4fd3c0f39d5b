#pragma once

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"
#include "engine/scene/show.h"

namespace Tarvex::Client {

/// The profile mirror once the first profile has built it; null before then, or without a client world.
inline ProfileInstance* BuiltProfile() {
    ClientWorld* world = ClientWorld::Instance();
    return world && world->Profile().IsBuilt() ? &world->Profile() : nullptr;
}

using Engine::Show;

/// Shows or hides the object of a behaviour that the scene may leave out.
template <class T>
void Show(const Engine::Ref<T>& behaviour, bool shown) {
    if (behaviour) behaviour->object().SetActive(shown);
}

}  // namespace Tarvex::Client
