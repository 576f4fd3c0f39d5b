#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/app/client_world.h"
#include "client/net/observer_components.h"
#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "devserver/design_compiler/design_compiler.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/platform/fake_platform.h"

namespace Tarvex::Client {

/// Reads the stand-in's design tables into the shared DesignData, once a test program.
inline void LoadStandInDesign() {
    static const bool loaded = [] {
        Server::ReadDesign(Engine::ProjectFolder() / "devserver/design", Engine::VirtualClock::kDefaultStart,
                           Database::DesignData::Instance());
        return true;
    }();
    (void)loaded;
}

/// A client world on a fake device and a virtual clock, over the stand-in's design tables.
class ClientFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { LoadStandInDesign(); }

    /// A new player's profile of the design tables.
    static std::shared_ptr<Database::PlayerProfileInstance> NewProfile() {
        auto profile = std::make_shared<Database::PlayerProfileInstance>();
        profile->SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
        return profile;
    }

    /// The observer messages posted since the last call, as their bytes; each is taken off the world.
    std::vector<std::vector<uint8_t>> TakeObserverMessages() {
        std::vector<std::vector<uint8_t>> messages;
        for (const auto entity : world.With<Database::NetworkMessageRaw, ObserverMessageTag>().Entities()) {
            const auto& raw = world.Get<Database::NetworkMessageRaw>(entity);
            messages.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
            world.Destroy(entity);
        }
        return messages;
    }

    Engine::FakePlatform platform;
    Engine::VirtualClock clock;
    ClientWorld world{std::string(ClientWorld::kName), ClientEnvironment{.platform = &platform, .clock = &clock}};
};

}  // namespace Tarvex::Client
