#pragma once

#include <exception>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// Logs a programming error that the frame survives. Tests fail on any fault.
void ReportFault(std::string_view context, std::string_view what);

/// The faults reported since the last call.
int TakeFaultCount();

/// Runs `action`; an exception ends it alone and is reported as a fault. Returns whether it finished.
template <class Action>
bool Guarded(std::string_view context, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ReportFault(context, error.what());
        return false;
    }
}

}  // namespace Tarvex::Engine
