/*
 * Builds a client world on settings held in memory and the design files of StandInDatabase, and
 * takes it down again. The settings source is set through static calls, so the two functions
 * belong in pairs.
 */
#include "tests/harness/test_client_world.h"

#include <string>

#include "client/app/app_init_settings.h"
#include "tests/harness/stand_in_database.h"

namespace Tarvex::Testing {

std::unique_ptr<Client::ClientWorld> MakeTestClientWorld(MemoryContent& content, Engine::FakePlatform& platform,
                                                         Engine::VirtualClock& clock, Engine::Assets* assets) {
    // Content and source are in place before the world is constructed.
    content.Add(std::string(Client::AppInitSettings::kResource),
                "observerIPs: [{connectionID: Prod, IPv4: 127.0.0.1, Port: 5000, BinaryDomain: prod}]\n"
                "serviceDomain: tarvex.localhost\nsnapshotExpireTime: 300\nsnapshotDiffTime: 150\n");
    Client::AppInitSettings::UseResources(&content);
    return std::make_unique<Client::ClientWorld>(
        std::string(Client::ClientWorld::kName),
        Client::ClientEnvironment{
            .platform = &platform, .clock = &clock, .database = StandInDatabase(), .assets = assets});
}

void ForgetTestClientWorld(std::unique_ptr<Client::ClientWorld>& world) {
    // The world goes first, while its settings are still there. Clearing the source last leaves no
    // pointer to the test's content behind.
    world.reset();
    Client::AppInitSettings::Unload();
    Client::AppInitSettings::UseResources(nullptr);
}

}  // namespace Tarvex::Testing
