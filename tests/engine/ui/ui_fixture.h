#pragma once

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine::Testing {

/// A runtime with the UI on a 1280 x 720 screen and an overlay canvas designed for 1920 x 1080.
class UiTest : public testing::Test {
protected:
    UiTest() {
        RegisterUi(runtime.registry());
        ui.SetScreenSize({1280, 720});
        canvasObject.Add<CanvasScaler>();
        canvas = &canvasObject.Add<Canvas>();
    }

    /// A child rectangle: anchors and pivot at `anchor`, placed `at` from there.
    Object& Rectangle(Object& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size) {
        Object& object = parent.CreateChild(std::move(name));
        RectTransform& rect = object.transform().MakeRect();
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return object;
    }

    /// One frame of pointer input, in screen pixels.
    void Touch(Vec2 at, PointerPhase phase) {
        ui.LayoutNow();
        ui.pointers().Process({{.id = 1, .position = at, .phase = phase}});
    }
    void Tap(Vec2 at) {
        Touch(at, PointerPhase::Began);
        Touch(at, PointerPhase::Ended);
    }
    /// Canvas units (1920 x 1080) to screen pixels.
    static Vec2 Screen(Vec2 canvasPoint) { return canvasPoint * (2 / 3.f); }

    Ref<Object> Load(std::string_view yaml, Object* parent) {
        return runtime.templates().Instantiate(ContentNode::Parse(yaml, "test.yaml"), parent);
    }

    VirtualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.CreateScene("Test");
    UiSystem ui{runtime};
    Object& canvasObject = scene.CreateObject("Canvas");
    Canvas* canvas = nullptr;
};

}  // namespace Tarvex::Engine::Testing
