#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "client/app/client_world.h"
#include "client/app/register_app.h"
#include "client/app/system_groups.h"
#include "client/net/network_message_helper.h"
#include "client/net/register_net.h"
#include "data/database/design_data.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/net/transport.h"
#include "engine/platform/fake_platform.h"
#include "tests/harness/stand_in_database.h"

namespace Tarvex::Testing {

/// The client world with every system of the framework, on a virtual clock that the transport follows, with a fake
/// device. Its design database comes from the stand-in's design folder.
class ClientWorldFixture : public testing::Test {
protected:
    static constexpr int64_t kFrameMilliseconds = 16;

    ClientWorldFixture() { Engine::Transport::FollowClock(&clock); }
    ~ClientWorldFixture() override { Engine::Transport::FollowClock(nullptr); }

    /// Makes the world aimed at an observer on this loopback port.
    void MakeWorld(uint16_t observerPort) {
        Client::ClientEnvironment environment{
            &platform, &clock, {"prod.tarvex.localhost", observerPort}, StandInDatabase()};
        world = std::make_unique<Client::ClientWorld>(std::string(Client::ClientWorld::kName), environment);
        Client::SystemTypeList types;
        Client::RegisterAppSystems(types);
        Client::RegisterNetSystems(types);
        world->AddSystems(types);
    }

    /// One frame: the clock moves, then `before` (the servers) runs, then the world.
    void Frame(int64_t milliseconds = kFrameMilliseconds) {
        clock.Advance(std::chrono::milliseconds(milliseconds));
        if (servers) servers();
        world->Update();
    }
    /// Frames until `done` holds; false when it did not within `limit` milliseconds of the clock.
    bool RunUntil(const std::function<bool()>& done, int64_t limit = 2000) {
        for (int64_t spent = 0; spent <= limit; spent += kFrameMilliseconds) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunFor(int64_t milliseconds) {
        for (int64_t spent = 0; spent < milliseconds; spent += kFrameMilliseconds) Frame();
    }

    /// The incoming messages of this type, in arrival order.
    std::vector<Engine::Entity> Incoming(uint8_t protocol) {
        std::vector<Engine::Entity> found;
        world->With<Client::NetworkMessageHelper>().Each(
            [&](Engine::Entity entity, Client::NetworkMessageHelper& message) {
                if (message.protocol == protocol) found.push_back(entity);
            });
        return found;
    }

    Engine::VirtualClock clock;
    Engine::FakePlatform platform;
    std::unique_ptr<Client::ClientWorld> world;
    std::function<void()> servers;
};

}  // namespace Tarvex::Testing
