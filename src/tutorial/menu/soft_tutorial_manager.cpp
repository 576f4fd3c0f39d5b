/*
 * Runs the menu tutorial as a series of delayed checks. An event or a request starts a CheckLater
 * routine, which waits and then calls CheckSoftTutorial; that asks the current window's steps and
 * passes the first willing one to StartStep. `currentTutorial_` holds the running step until it
 * completes, stops itself, is replaced or a battle begins.
 */
#include "tutorial/menu/soft_tutorial_manager.h"

#include <algorithm>
#include <exception>

#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Database::SoftTutorialState;

void SoftTutorialManager::Describe(Engine::Schema<SoftTutorialManager>& s) {
    s.Field("MenuTutorialPointer", &SoftTutorialManager::MenuTutorialPointer);
}

void SoftTutorialManager::Awake() {
    profile_ = ProfileOrNull();
    if (profile_) Listen(profile_->PlayerProfileUpdated, [this] { CheckTutorialsForCurrentWindowFast(); });
    Listen(WindowManager::TutorialCheckRequested, [this] { CheckTutorialsForCurrentWindow(); });
}

void SoftTutorialManager::CheckTutorialsForCurrentWindow() {
    Engine::Log::Info("CheckTutorialsForCurrentWindow");
    StartRoutine(CheckLater(false));
}

void SoftTutorialManager::CheckTutorialsForCurrentWindowFast() {
    Engine::Log::Info("CheckTutorialsForCurrentWindowFast");
    StartRoutine(CheckLater(true));
}

// Each request starts its own routine and cancels no earlier one, so several checks can be pending
// together. A later check that finds the same step still first in line leaves it alone, unless the
// step can be restarted.
Engine::Routine SoftTutorialManager::CheckLater(bool immediately) {
    if (immediately) {
        co_await Engine::NextFrame();
    } else {
        co_await Engine::Seconds(kWindowCheckDelay);
    }
    CheckSoftTutorial();
}

std::vector<Engine::Ref<SoftTutorialBehaviour>> SoftTutorialManager::StepsOfCurrentWindow() const {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    WindowBehaviour* window = manager ? manager->CurrentWindow() : nullptr;
    if (!window) return {};
    std::vector<Engine::Ref<SoftTutorialBehaviour>> attached = window->object().GetAll<SoftTutorialBehaviour>();
    std::erase_if(attached, [](const Engine::Ref<SoftTutorialBehaviour>& step) { return !step; });
    // By priority; steps of equal priority in the order they were attached.
    std::vector<std::pair<int32_t, size_t>> order;
    // The index breaks ties: priorities 100, 1, 1 become (100,0), (1,1), (1,2) and sort to the
    // indices 1, 2, 0.
    for (size_t k = 0; k < attached.size(); ++k) order.emplace_back(attached[k]->Priority(), k);
    std::ranges::sort(order);
    std::vector<Engine::Ref<SoftTutorialBehaviour>> steps;
    for (const auto& [priority, k] : order) steps.push_back(attached[k]);
    return steps;
}

void SoftTutorialManager::CheckSoftTutorial() {
    try {
        for (const Engine::Ref<SoftTutorialBehaviour>& step : StepsOfCurrentWindow()) {
            // The list was filtered when it was built, but an earlier step's CanStartTutorial may
            // have destroyed a later one since.
            if (!step) continue;
            Engine::Log::Info("Is CanStartTutorial {}", step->Name());
            if (!step->CanStartTutorial()) continue;
            // This returns instead of continuing, so a step further down the list cannot displace
            // the running one. A step asked earlier can.
            if (currentTutorial_.Get() == step.Get() && !step->CanBeRestarted()) return;
            StartStep(*step);
            return;
        }
    } catch (const std::exception& error) {
        // A failing step ends this check; the menu and the next checks go on.
        Engine::Log::Error("the menu tutorial's check failed: {}", error.what());
    }
}

void SoftTutorialManager::StartStep(SoftTutorialBehaviour& step) {
    // The old step stops before the new one starts because they share one hand: the base
    // StopTutorial releases it, and in the other order it would be taken from the new step.
    if (SoftTutorialBehaviour* running = currentTutorial()) {
        Engine::Log::Info("StopTutorial {}", running->Name());
        running->StopTutorial();
    }
    Engine::Log::Info("StartTutorial {}", step.Name());
    // Stored before StartTutorial, so a step that completes or stops itself inside its own start
    // clears the reference. Stored afterwards, a finished step would count as running.
    currentTutorial_ = Engine::Ref<SoftTutorialBehaviour>(step);
    step.StartTutorial();
}

void SoftTutorialManager::CompliteTutorial(SoftTutorialState state) {
    if (!profile_) profile_ = ProfileOrNull();
    if (profile_) profile_->CompliteTutorial(state);
}

void SoftTutorialManager::CompliteLootboxTutorial() {
    if (!profile_) profile_ = ProfileOrNull();
    if (!profile_) return;
    // Sets one bit per call: with OpenFirstLootbox already set, the call sets OpenSecondLootbox
    // and returns. With all three set it does nothing.
    for (const SoftTutorialState bit : {SoftTutorialState::OpenFirstLootbox, SoftTutorialState::OpenSecondLootbox,
                                        SoftTutorialState::OpenThirdLootbox}) {
        if (!profile_->HasSoftTutorialState(bit)) {
            CompliteTutorial(bit);
            return;
        }
    }
}

void SoftTutorialManager::OnTutotorComplite(SoftTutorialBehaviour& step, bool runTutorCheck) {
    // Cleared first, so that the next check does not take the finished step for a running one.
    currentTutorial_ = {};
    CompliteTutorial(static_cast<SoftTutorialState>(step.TutorialState()));
    if (runTutorCheck) CheckTutorialsForCurrentWindowFast();
}

void SoftTutorialManager::TutorialSelfStoped(SoftTutorialBehaviour& step) {
    // A late report from a step that has been replaced must not clear its successor.
    if (currentTutorial() == &step) currentTutorial_ = {};
}

void SoftTutorialManager::OnGoToBattle() { currentTutorial_ = {}; }

MenuTutorialHand* SoftTutorialManager::Hand() const { return MenuTutorialPointer.Get(); }

}  // namespace Tarvex::Client
