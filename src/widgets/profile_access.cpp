/*
 * Looks the profile up afresh on each call and turns the world's logic_error into null, so callers
 * test a pointer instead.
 */
#include "widgets/profile_access.h"

#include <stdexcept>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"

namespace Tarvex::Client {

ProfileInstance* ProfileOrNull() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return nullptr;
    try {
        return &world->Profile();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

}  // namespace Tarvex::Client
