/*
 * Gives UI tests one display and renderer per suite, and a new runtime, virtual clock, UI system
 * and canvas per test. A test places templates under the canvas, by address or from YAML, moves
 * time on with Run, then checks the objects or calls Draw. The clock stands still between calls to
 * Run, so results do not depend on the speed of the machine.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>

#include "app/app/register_all.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/core/content_node.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/ui_system.h"
#include "tests/support/overlay_drawing.h"

namespace Tarvex::Client::Testing {

/// A runtime with every registered class and the real content, an overlay canvas designed for 1920 x 1080 on a
/// 1280 x 720 screen, and a way to draw it.
class ClientUiTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<Engine::Display>(Engine::DisplaySettings{.size = {1280, 720}, .vsync = false});
        renderer_ = std::make_unique<Engine::Renderer>(*display_);
    }
    static void TearDownTestSuite() {
        // The renderer was made from the display, so it is released first.
        renderer_.reset();
        display_.reset();
    }

    ClientUiTest() : catalogue(Engine::Catalogue::Load(Engine::ProjectFolder() / "content")) {
        // Derived fixtures can call Place in their own constructors because the classes, content
        // source, sorting layers and sprites are all set up here, before those constructors run.
        Engine::SetPalette(catalogue.Read("palette"));
        App::RegisterAll(runtime.registry());
        runtime.templates().SetSource(&catalogue);
        Engine::LoadSortingLayers(ui, catalogue, "ui/sorting_layers");
        Engine::LoadSpriteSheet(ui, catalogue, "sprites");
        ui.SetScreenSize({1280, 720});
        canvasObject.Add<Engine::CanvasScaler>().match = 1;
        canvas = &canvasObject.Add<Engine::Canvas>();
    }

    Engine::Object& Place(std::string_view address) { return *runtime.templates().Instantiate(address, &canvasObject); }
    Engine::Object& PlaceYaml(std::string_view yaml) {
        return *runtime.templates().Instantiate(Engine::ContentNode::Parse(yaml, "test.yaml"), &canvasObject);
    }

    /// Steps the runtime and its clock together.
    void Run(float seconds) {
        // Adding a half rounds to the nearest step, so a product of 4.9999 gives 5 steps and not
        // 4. A span under half a step runs none.
        const int steps = static_cast<int>(seconds * Engine::GameTime::kStepsPerSecond + 0.5f);
        for (int i = 0; i < steps; ++i) {
            clock.Advance(Engine::Runtime::kStepSpan);
            runtime.Tick();
        }
    }

    /// Draws the canvas; with TARVEX_UI_SHOT_DIR set, keeps the picture there as `name`.png.
    Engine::Image Draw(std::string_view name) {
        ui.LayoutNow();
        runtime.RunSteps(1);
        Engine::Image picture = Tarvex::Testing::DrawOverlay(*renderer_, ui, {1280, 720});
        if (const char* folder = std::getenv("TARVEX_UI_SHOT_DIR")) {
            Engine::SavePng(picture, std::filesystem::path(folder) / (std::string(name) + ".png"));
        }
        return picture;
    }

    // The order of these members matters: the runtime takes the clock, the scene and the UI system
    // take the runtime, and the canvas object comes from the scene. The catalogue stands first so
    // that it outlives the runtime, whose templates hold a pointer to it.
    Engine::Catalogue catalogue;
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Test");
    Engine::UiSystem ui{runtime};
    Engine::Object& canvasObject = scene.CreateObject("Canvas");
    Engine::Canvas* canvas = nullptr;

    static inline std::unique_ptr<Engine::Display> display_;
    static inline std::unique_ptr<Engine::Renderer> renderer_;
};

}  // namespace Tarvex::Client::Testing
