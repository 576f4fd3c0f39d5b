#pragma once

#include "client/ui/window_manager.h"
#include "data/database/tutorial_tables.h"

namespace Tarvex::Client {

/// Reports an onboarding step to the analytics, when there are analytics.
void ReportOnBoardingStep(Database::AnalyticOnBoardingStep step);

/// The window manager's current window when it is a `T`, else null.
template <class T>
T* CurrentWindowAs() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    return manager ? dynamic_cast<T*>(manager->CurrentWindow()) : nullptr;
}

}  // namespace Tarvex::Client
