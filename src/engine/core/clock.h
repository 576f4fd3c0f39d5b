#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// 100 ns, the unit of every date on the wire.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/// An instant in UTC, counted from the first of January of the year 1.
struct UtcTime {
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;

    static UtcTime FromUnix(TimeSpan sinceEpoch) { return UtcTime{kUnixEpochTicks} + sinceEpoch; }
    TimeSpan SinceUnixEpoch() const { return *this - UtcTime{kUnixEpochTicks}; }

    // Dates come from outside, so the arithmetic stops at the type's limits.
    UtcTime operator+(TimeSpan span) const { return {__builtin_elementwise_add_sat(ticks, span.count())}; }
    UtcTime operator-(TimeSpan span) const { return {__builtin_elementwise_sub_sat(ticks, span.count())}; }
    TimeSpan operator-(UtcTime other) const { return TimeSpan(__builtin_elementwise_sub_sat(ticks, other.ticks)); }
    auto operator<=>(const UtcTime&) const = default;
};

/// The source of real time. Everything that needs the time is handed one, so that tests can run faster than it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since the clock was made; never goes back.
    virtual TimeSpan Elapsed() const = 0;
    virtual UtcTime UtcNow() const = 0;
    /// The device's local time minus UTC.
    virtual TimeSpan UtcOffset() const = 0;

    int64_t Milliseconds() const { return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count(); }
};

class SystemClock final : public Clock {
public:
    TimeSpan Elapsed() const override;
    UtcTime UtcNow() const override;
    TimeSpan UtcOffset() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Moves only when it is told to.
class VirtualClock final : public Clock {
public:
    /// Noon on the first of June 2026.
    static constexpr UtcTime kDefaultStart{UtcTime::kUnixEpochTicks + 1'780'315'200 * TimeSpan::period::den};

    explicit VirtualClock(UtcTime start = kDefaultStart, TimeSpan utcOffset = {}) : start_(start), offset_(utcOffset) {}

    void Advance(TimeSpan span) { elapsed_ += span; }

    TimeSpan Elapsed() const override { return elapsed_; }
    UtcTime UtcNow() const override { return start_ + elapsed_; }
    TimeSpan UtcOffset() const override { return offset_; }

private:
    UtcTime start_;
    TimeSpan offset_;
    TimeSpan elapsed_{};
};

}  // namespace Tarvex::Engine
