/*
 * Reads elapsed time from the steady clock, which changes to the system time do not move, and
 * calendar time from the system clock.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace Tarvex::Engine {

TimeSpan SystemClock::Elapsed() const {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::steady_clock::now() - start_);
}

UtcTime SystemClock::UtcNow() const {
    return UtcTime::FromUnix(std::chrono::duration_cast<TimeSpan>(std::chrono::system_clock::now().time_since_epoch()));
}

// Seconds east of UTC, including daylight saving, worked out afresh on each call.
TimeSpan SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace Tarvex::Engine
