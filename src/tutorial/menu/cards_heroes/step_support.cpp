#include "tutorial/menu/cards_heroes/step_support.h"

#include "services/analytics/analytics_manager.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/soft_tutorial_manager.h"

namespace Tarvex::Client {

void PointAt(Engine::Transform& target, TarvexButton* button) {
    const Engine::Ref<SoftTutorialManager> manager = SoftTutorialManager::Instance();
    if (manager && manager->MenuTutorialPointer) manager->MenuTutorialPointer->PointerToRect(target, button);
}

void ReportOnBoardingStep(Database::AnalyticOnBoardingStep step) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendOnBoardingStep(step);
}

}  // namespace Tarvex::Client
