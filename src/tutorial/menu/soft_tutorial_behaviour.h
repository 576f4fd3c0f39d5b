#pragma once

#include <cstdint>
#include <string>

#include "data/profile/menu_state.h"
#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {
class Transform;
}

namespace Tarvex::Client {

class ProfileInstance;
class SoftTutorialManager;
class MenuTutorialPointerBehaviour;
class TarvexButton;

/// One step of the menu tutorial: a component on the object of the window it belongs to. When that window is
/// current, the manager asks its steps in ascending `Priority` whether they can start and starts the first that can.
/// A step points the manager's hand at one control, or acts on its window, and ends when the player has done it.
class SoftTutorialBehaviour : public Engine::Behaviour {
public:
    /// The main window's steps, in the order the manager asks them.
    enum class MainWindowPriority : int32_t {
        EnterName = 0,
        OpenTutorialLootbox = 1,
        UpgradeCard = 5,
        UpgradeHero = 6,
        UnlockTutorialLootbox = 10,
        UpgradeYourTroops = 99,
        StartBattle = 100,
    };

    /// The bit the manager sets when the step reports completion (OnTutotorComplite); 0 sets none.
    virtual uint16_t TutorialState() const { return 0; }
    /// Lower numbers are asked first.
    virtual int32_t Priority() const = 0;
    virtual bool CanBeRestarted() const { return false; }
    /// Whether the step can start now; a step may remember what it found for StartTutorial.
    virtual bool CanStartTutorial() = 0;
    virtual void StartTutorial() = 0;
    /// Releases the hand; a step that listens to events also ends its subscriptions.
    virtual void StopTutorial();

    /// The class name, as the log writes it.
    std::string Name() const;

protected:
    void Awake() override;

    /// The profile mirror: taken when the step is created, or on first use when the client world made it later;
    /// null without a client world.
    ProfileInstance* Profile();

    /// The manager and its hand; null outside a menu scene.
    static SoftTutorialManager* Manager();
    static MenuTutorialPointerBehaviour* Pointer();
    /// Points the shared hand at `target` with `button`; nothing without a hand.
    static void PointAt(Engine::Transform& target, TarvexButton* button);
    /// The same with the button on the target's own object, if any.
    static void PointAtButton(Engine::Transform& target);
    /// Reports completion (or a self-stop) to the manager, when there is one.
    void ReportComplete(bool runTutorCheck);
    void ReportSelfStopped();

    /// Whether the bit is set; false without a profile.
    bool Has(Database::SoftTutorialState state);

private:
    ProfileInstance* profile_ = nullptr;
};

/// A step's priority from the main window's list.
constexpr int32_t PriorityOf(SoftTutorialBehaviour::MainWindowPriority priority) {
    return static_cast<int32_t>(priority);
}

}  // namespace Tarvex::Client
