#include "bench/samples.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include <time.h>
#include <unistd.h>

namespace Tarvex::Bench {

double Samples::Percentile(double fraction) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

namespace {

/// A figure in kB of /proc/self/status, in megabytes.
double StatusMegabytes(std::string_view wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        std::string rest;
        std::getline(status, rest);
    }
    return 0;
}

}  // namespace

// VmHWM: the high-water mark of the resident set; VmRSS: the resident set now.
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }
double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

std::optional<double> ProcessAgeMs() {
    // The 22nd field of /proc/self/stat is the start time in clock ticks after boot; the command, the second
    // field, is in parentheses and may hold spaces, so the count starts after its closing one.
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int index = 3; index < 22 && fields >> field; ++index) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

}  // namespace Tarvex::Bench
