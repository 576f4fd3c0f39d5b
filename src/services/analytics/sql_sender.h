#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "services/analytics/analytics_sender.h"

namespace Tarvex::Engine {
class HttpsClient;
class Platform;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class ClientWorld;

/// The base addresses of the game's analytics endpoint, each ending in "/".
struct AnalyticsEndpointSettings {
    std::string production = "https://analytics.prod.tarvex.localhost/";
    std::string test = "https://analytics.test.tarvex.localhost/";
};

/// Reports install, login, the tutorial's start and end, account level 2, adverts and payments to the game's own
/// endpoint: one POST of a flat JSON object a moment, sent and forgotten. The answer is only logged; a dead or slow
/// endpoint costs nothing but its log line, since the transfer runs beside the frame.
class SqlSender : public AnalyticsSender, public Engine::Tracked {
public:
    static constexpr int32_t GAME = 3, GOOGLE = 1, APPSTORE = 2, targetLevelToSendEvent = 2;

    /// The user id is the profile's player index; the version is the loaded design database's.
    SqlSender(ClientWorld& world, Engine::HttpsClient& https, AnalyticsEndpointSettings settings);

    void Init() override;
    void SendEvent(CustomEventTypes eventType, const EventData& eventData) override;

    const std::string& AdressToUse() const { return address_; }
    int32_t Platform() const { return platform_; }

private:
    std::string CreateObligatoryFields() const;
    void SQLanaliticsRequest(std::string body, std::string_view endPoint);
    void SendAdvert(std::string fields);

    ClientWorld& world_;
    Engine::HttpsClient& https_;
    AnalyticsEndpointSettings settings_;
    std::string address_;
    int32_t platform_ = 0;
};

}  // namespace Tarvex::Client
