#pragma once

#include "client/ui/menu_tutorial_link.h"
#include "data/profile/menu_state.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class MenuTutorialPointerBehaviour;
class ProfileInstance;
class SoftTutorialBehaviour;

/// Decides which menu-tutorial step runs. After every window opening and pop-up closing (0.3 s later) and after
/// every updated profile (on the next frame) it asks the steps of the current window, in ascending priority, and
/// starts the first that can start; at most one step runs at a time. It owns the running step's reference for the
/// life of the menu scene; its `Instance` reads as absent once that scene has gone.
class SoftTutorialManager : public SoftTutorialLink {
public:
    /// A check waits this long after a window has opened or a pop-up has closed.
    static constexpr float kWindowCheckDelay = 0.3f;

    static void Describe(Engine::Schema<SoftTutorialManager>& s);
    static Engine::Ref<SoftTutorialManager> Instance() {
        return SoftTutorialLink::Instance().As<SoftTutorialManager>();
    }

    /// The hand that every step points with.
    Engine::Ref<MenuTutorialPointerBehaviour> MenuTutorialPointer;

    /// The running step; empty when none runs or it has been destroyed.
    SoftTutorialBehaviour* currentTutorial() const { return currentTutorial_.Get(); }
    bool IsAnyTutorActive() const { return currentTutorial() != nullptr; }

    /// Runs the check 0.3 s from now.
    void CheckTutorialsForCurrentWindow();
    /// Runs the check on the next frame.
    void CheckTutorialsForCurrentWindowFast();
    /// Chooses and starts a step of the current window, now. An error inside a step ends this check alone.
    void CheckSoftTutorial();

    void CompliteTutorial(Database::SoftTutorialState state) override;
    void CompliteLootboxTutorial() override;
    void OnGoToBattle() override;
    MenuTutorialHand* Hand() const override;

    /// A step is done: none runs any more, the step's own bit is set, and the window is checked again on request.
    void OnTutotorComplite(SoftTutorialBehaviour& step, bool runTutorCheck);
    /// A step has stopped by itself: none runs any more if it was the running one.
    void TutorialSelfStoped(SoftTutorialBehaviour& step);

protected:
    void Awake() override;

private:
    Engine::Routine CheckLater(bool immediately);
    /// The steps on the current window's own object, in the order the check asks them.
    std::vector<Engine::Ref<SoftTutorialBehaviour>> StepsOfCurrentWindow() const;
    void StartStep(SoftTutorialBehaviour& step);

    ProfileInstance* profile_ = nullptr;
    Engine::Ref<SoftTutorialBehaviour> currentTutorial_;
};

}  // namespace Tarvex::Client
