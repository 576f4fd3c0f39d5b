#pragma once

#include <array>
#include <string>

#include "services/analytics/analytics_sender.h"
#include "services/analytics/client_call_log.h"

namespace Tarvex::Client {

class ClientWorld;

/// The six-character tokens that the attribution service issued for the tracked events; settings of the sender.
struct AttributionTokens {
    std::string tutorialStart = "t1xk4a";
    std::string tutorialFinished = "t16m9q";
    std::string realPayment = "pay7rz";
    std::string firstPayment = "fp3w8d";
    std::array<std::string, 3> arenaReached = {"ar1b5n", "ar2c6p", "ar3d7s"};
    std::string login = "lg0e2v";
    std::string registration = "rg4h1u";
};

/// Maps the events onto the event-analytics service: sessions, levels, currencies, payments and named events.
class EventAnalyticsSender : public AnalyticsSender {
public:
    EventAnalyticsSender(ClientWorld& world, ClientCallLog client) : world_(world), client_(std::move(client)) {}
    void Init() override;
    void SendEvent(CustomEventTypes eventType, const EventData& eventData) override;

private:
    void Send(CustomEventTypes eventType, const EventData& eventData);
    ClientWorld& world_;
    ClientCallLog client_;
};

/// Tracks the key moments with the attribution service's tokens.
class AttributionSender : public AnalyticsSender {
public:
    /// Sets the client's environment to production.
    AttributionSender(ClientCallLog client, AttributionTokens tokens);
    void SendEvent(CustomEventTypes eventType, const EventData& eventData) override;

private:
    void Track(const std::string& token, std::string_view extraJson = {}) const;
    ClientCallLog client_;
    AttributionTokens tokens_;
};

/// Reports activations, the finished tutorial, payments and arenas to the social network's app events.
class SocialEventsSender : public AnalyticsSender {
public:
    explicit SocialEventsSender(ClientCallLog client) : client_(std::move(client)) {}
    /// Also run when the application resumes from a pause.
    void Init() override;
    void SendEvent(CustomEventTypes eventType, const EventData& eventData) override;

private:
    ClientCallLog client_;
    bool initialised_ = false;
};

/// Reports the tutorial steps and payments to the analytics and crash-reporting service.
class CrashAnalyticsSender : public AnalyticsSender {
public:
    CrashAnalyticsSender(ClientWorld& world, ClientCallLog client) : world_(world), client_(std::move(client)) {}
    void Init() override;
    void SendEvent(CustomEventTypes eventType, const EventData& eventData) override;

private:
    ClientWorld& world_;
    ClientCallLog client_;
};

}  // namespace Tarvex::Client
