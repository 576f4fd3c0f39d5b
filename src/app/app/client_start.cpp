#include "app/app/client_start.h"

#include "app/app/game_host.h"

namespace Tarvex::App {

void StartClient(GameHost&, const ServiceOverrides&) {
    // The client's flow is wired here once it exists: until then the game opens on an empty window.
}

}  // namespace Tarvex::App
