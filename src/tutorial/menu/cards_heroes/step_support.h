#pragma once

#include "client/ui/window_manager.h"
#include "data/database/tutorial_tables.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

class TarvexButton;

/// Points the menu tutorial's hand at `target`, pressing `button` on its beat; nothing without a manager or hand.
void PointAt(Engine::Transform& target, TarvexButton* button = nullptr);

/// Reports an onboarding step to the analytics, when there are analytics.
void ReportOnBoardingStep(Database::AnalyticOnBoardingStep step);

/// The window manager's current window when it is a `T`, else null.
template <class T>
T* CurrentWindowAs() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    return manager ? dynamic_cast<T*>(manager->CurrentWindow()) : nullptr;
}

}  // namespace Tarvex::Client
