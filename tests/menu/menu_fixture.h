#pragma once

#include <string>

#include "app/app/register_all.h"
#include "client/app/setting_object.h"
#include "client/app/settings_assets.h"
#include "client/ui/window_manager.h"
#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_system.h"
#include "tests/client/support/test_doubles.h"
#include "tests/services/services_fixture.h"

namespace Tarvex::Client::Testing {

/// A client world with a built profile and analytics, and a menu runtime with every registered class, the real
/// content, graphics on a small display (models make their joints) and a window manager on its canvas.
class MenuFixture : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        ServicesFixture::SetUpTestSuite();
        display_ = std::make_unique<Engine::Display>(Engine::DisplaySettings{.size = {320, 180}, .vsync = false});
    }
    static void TearDownTestSuite() { display_.reset(); }

    MenuFixture() : catalogue(Engine::Catalogue::Load(Engine::ProjectFolder() / "content")) {
        Engine::SetPalette(catalogue.Read("palette"));
        App::RegisterAll(runtime.registry());
        runtime.templates().SetSource(&catalogue);
        Engine::LoadSortingLayers(ui, catalogue, "ui/sorting_layers");
        canvasObject.Add<Engine::Canvas>();
        manager = &canvasObject.Add<WindowManager>();
        visuals = SettingObject::Read(catalogue.Read("settings/visual_content"));
        visuals->Init();
    }

    /// An object from content under the canvas, built and awake.
    Engine::Object& PlaceYaml(std::string_view yaml) {
        return *runtime.templates().Instantiate(Engine::ContentNode::Parse(yaml, "test.yaml"), &canvasObject);
    }
    template <class T = CountingWindow>
    T& Window(std::string name, WindowType type = WindowType::FullScreen) {
        T& window = canvasObject.CreateChild(std::move(name)).Add<T>();
        window.type = type;
        return window;
    }

    /// Steps the runtime and its clock together.
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds * Engine::GameTime::kStepsPerSecond + 0.5f);
        for (int i = 0; i < steps; ++i) {
            clock.Advance(Engine::Runtime::kStepSpan);
            runtime.Tick();
        }
    }

    Engine::Catalogue catalogue;
    /// The game's visual content, published while the test runs.
    std::shared_ptr<SettingObject> visuals;
    Engine::Runtime runtime{clock};
    Engine::Graphics graphics{runtime, *display_, catalogue};
    Engine::Scene& scene = runtime.CreateScene("Home");
    Engine::UiSystem ui{runtime};
    Engine::Object& canvasObject = scene.CreateObject("Canvas");
    WindowManager* manager = nullptr;

    static inline std::unique_ptr<Engine::Display> display_;
};

}  // namespace Tarvex::Client::Testing
