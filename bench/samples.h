#pragma once

#include <optional>
#include <vector>

namespace Tarvex::Bench {

/// Durations in milliseconds, one a measured frame.
class Samples {
public:
    void Add(double ms) { values_.push_back(ms); }
    bool Empty() const { return values_.empty(); }
    /// The value below which `fraction` (0..1) of the samples lie, by the nearest rank; 0 without samples.
    double Percentile(double fraction) const;

private:
    std::vector<double> values_;
};

/// The most memory this process has held resident so far, in megabytes; 0 where the system does not say.
double PeakResidentMegabytes();
/// The memory this process holds resident now, in megabytes; 0 where the system does not say.
double ResidentMegabytes();
/// Wall-clock milliseconds since the system started this process (to the kernel's clock tick, 10 ms here);
/// none where the system does not say.
std::optional<double> ProcessAgeMs();

}  // namespace Tarvex::Bench
