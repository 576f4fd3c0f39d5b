/*
 * Logs faults and counts them separately, so the count does not depend on the log level.
 */
#include "engine/core/fault.h"

#include <atomic>

#include "engine/core/log.h"

namespace Tarvex::Engine {
namespace {

std::atomic<int> faultCount = 0;

}  // namespace

void ReportFault(std::string_view context, std::string_view what) {
    ++faultCount;
    Log::Error("fault in {}: {}", context, what);
}

// Reads and resets in one atomic step, so a fault reported meanwhile falls into the next count.
int TakeFaultCount() { return faultCount.exchange(0); }

}  // namespace Tarvex::Engine
