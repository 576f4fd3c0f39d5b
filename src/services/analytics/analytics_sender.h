#pragma once

#include <functional>
#include <string_view>

#include "services/analytics/custom_event_types.h"
#include "services/analytics/event_data.h"

namespace Tarvex::Client {

/// Passes the analytics manager's events on to one service. The manager hands every sender the same dictionary,
/// which a sender only reads.
class AnalyticsSender {
public:
    virtual ~AnalyticsSender() = default;

    /// Handles one event; kinds the sender has no use for are ignored. Never throws: a failure is logged by the
    /// sender and costs only its own handling of this event.
    virtual void SendEvent(CustomEventTypes eventType, const EventData& eventData) = 0;
    /// Prepares the sender; the manager calls it at each of its own Init.
    virtual void Init() {}

    /// The value under `key`; throws std::runtime_error "No needed key in EventData: <key>" when it is absent.
    static const EventValue& GetEventParam(std::string_view key, const EventData& eventData);

protected:
    /// Runs `work`, catching every failure and logging "<label> Error [<event>] - <message>".
    static void Guarded(std::string_view label, CustomEventTypes eventType, const std::function<void()>& work);
};

}  // namespace Tarvex::Client
