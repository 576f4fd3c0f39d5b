/*
 * Appends the types of the observer, game-server and message systems to the caller's list, behind
 * whatever it already holds; rules of order between them, such as receive after connection, are
 * declared with UpdateAfter in the systems' own constructors.
 */
#include "client/net/register_net.h"

#include "client/net/battle_messages.h"
#include "client/net/observer_systems.h"
#include "client/net/server_systems.h"

namespace Tarvex::Client {

void RegisterNetSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<ObserverConnectionSystem>());
    types.push_back(SystemTypeOf<ObserverReceiveSystem>());
    types.push_back(SystemTypeOf<ObserverReachableSystem>());
    types.push_back(SystemTypeOf<ObserverDisconnectSystem>());
    types.push_back(SystemTypeOf<ObserverSendSystem>());
    types.push_back(SystemTypeOf<ServerConnectionSystem>());
    types.push_back(SystemTypeOf<ServerReceiveSystem>());
    types.push_back(SystemTypeOf<ServerReachableSystem>());
    types.push_back(SystemTypeOf<ServerDisconnectSystem>());
    types.push_back(SystemTypeOf<SendMessageSystem>());
    types.push_back(SystemTypeOf<SpawnMessageSystem>());
}

}  // namespace Tarvex::Client
