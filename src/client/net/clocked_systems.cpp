/*
 * Stores the clock at creation and subtracts it later: created at 5000, Now() at 5200 gives 200.
 */
#include "client/net/clocked_systems.h"

#include "client/app/client_world.h"

namespace Tarvex::Client {

void SinceCreationSystem::OnCreate() { start_ = ClientOf(*this).clock().Milliseconds(); }

int64_t SinceCreationSystem::Now() const { return static_cast<ClientWorld&>(world()).clock().Milliseconds() - start_; }

}  // namespace Tarvex::Client
