/*
 * Helpers for senders: a lookup that throws on a missing key, and a wrapper that logs exceptions.
 * Used inside the wrapper, the lookup makes a missing key cost one log line and skips the rest of
 * that work.
 */
#include "services/analytics/analytics_sender.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

const EventValue& AnalyticsSender::GetEventParam(std::string_view key, const EventData& eventData) {
    if (const EventValue* value = eventData.Find(key)) return *value;
    throw std::runtime_error(fmt::format("No needed key in EventData: {}", key));
}

void AnalyticsSender::Guarded(std::string_view label, CustomEventTypes eventType, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error("{} Error [{}] - {}", label, Engine::EnumName(eventType), error.what());
    }
}

}  // namespace Tarvex::Client
