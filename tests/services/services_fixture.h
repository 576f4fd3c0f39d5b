#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "services/analytics/analytics_manager.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {

/// Keeps every event it is handed, with a copy of its dictionary.
class RecordingSender : public AnalyticsSender {
public:
    struct Sent {
        CustomEventTypes type;
        EventData data;
    };
    void SendEvent(CustomEventTypes type, const EventData& data) override { sent->push_back({type, data}); }
    void Init() override { ++*inits; }

    std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();
    std::shared_ptr<int> inits = std::make_shared<int>(0);
};

/// A client world with a built profile mirror and an analytics manager whose one sender records.
class ServicesFixture : public ClientFixture {
protected:
    ServicesFixture() {
        world.Home().Simulation(true);
        player = NewProfile();
        Rebuild();
        auto sender = std::make_unique<RecordingSender>();
        sent = sender->sent;
        inits = sender->inits;
        analytics.AddSender(std::move(sender));
        TakeObserverMessages();
    }

    /// The mirror takes `player` again, as from a new profile message.
    void Rebuild() {
        player = std::make_shared<Database::PlayerProfileInstance>(*player);
        ASSERT_TRUE(world.Profile().BuildFromObserverInstance(player, false));
    }

    std::vector<CustomEventTypes> SentTypes() const {
        std::vector<CustomEventTypes> types;
        for (const auto& each : *sent) types.push_back(each.type);
        return types;
    }

    std::shared_ptr<Database::PlayerProfileInstance> player;
    AnalyticsManager analytics{world};
    std::shared_ptr<std::vector<RecordingSender::Sent>> sent;
    std::shared_ptr<int> inits;
};

}  // namespace Tarvex::Client
