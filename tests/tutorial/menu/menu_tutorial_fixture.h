#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "engine/scene/object.h"
#include "tests/menu/menu_fixture.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"
#include "tutorial/menu/soft_tutorial_manager.h"

namespace Tarvex::Client::Testing {

/// A step whose answers a test sets, and which counts what the manager asks of it.
class ScriptedStep : public SoftTutorialBehaviour {
public:
    int32_t Priority() const override { return priority; }
    uint16_t TutorialState() const override { return bit; }
    bool CanStartTutorial() override {
        ++asked;
        if (fails) throw std::runtime_error("the step broke");
        return startable;
    }
    void StartTutorial() override { ++started; }
    void StopTutorial() override {
        ++stopped;
        SoftTutorialBehaviour::StopTutorial();
    }
    void Complete(bool check) { ReportComplete(check); }

    int32_t priority = 0;
    uint16_t bit = 0;
    bool startable = true;
    bool fails = false;
    int asked = 0;
    int started = 0;
    int stopped = 0;
};

/// The menu with a window manager, the tutorial manager on its own object and the real hand from content.
class MenuTutorialFixture : public MenuFixture {
protected:
    MenuTutorialFixture() {
        tutorial.MenuTutorialPointer = pointer;
        TakeObserverMessages();
    }

    /// The menu tutorial masks sent to the observer (message 70) since the last call.
    std::vector<int32_t> SentMasks() {
        std::vector<int32_t> masks;
        for (const auto& message : TakeObserverMessages()) {
            // 70, hard u16, soft u16, menu i32, little-endian.
            if (message.size() < 9 || message[0] != 70) continue;
            masks.push_back(static_cast<int32_t>(message[5] | message[6] << 8 | message[7] << 16 | message[8] << 24));
        }
        return masks;
    }

    ScriptedStep& StepOn(WindowBehaviour& window, int32_t priority) {
        ScriptedStep& step = window.object().Add<ScriptedStep>();
        step.priority = priority;
        return step;
    }

    SoftTutorialManager& tutorial = scene.CreateObject("MenuTutorial").Add<SoftTutorialManager>();
    MenuTutorialPointerBehaviour& pointer =
        *PlaceYaml("use: tutorial/menu/pointer").Get<MenuTutorialPointerBehaviour>();
};

}  // namespace Tarvex::Client::Testing
