#include "bench/samples.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace Tarvex::Bench {

double Samples::Percentile(double fraction) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double PeakResidentMegabytes() {
    // VmHWM: the high-water mark of the resident set, in kB.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        std::string rest;
        std::getline(status, rest);
    }
    return 0;
}

}  // namespace Tarvex::Bench
