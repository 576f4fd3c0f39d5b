#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/system_groups.h"
#include "client/battle_result/register_battle_result.h"
#include "client/profile/profile_instance.h"
#include "engine/animation/register_animation.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_system.h"
#include "tests/client/client_fixture.h"
#include "tests/engine/animation/animation_fixture.h"
#include "widgets/register_widgets.h"

namespace Tarvex::Client {

/// A client world with a built profile mirror, beside a runtime with one scene in which the widgets live. The
/// runtime steps on the world's virtual clock; templates come from `files`.
class WidgetTest : public ClientFixture {
protected:
    WidgetTest() {
        Engine::RegisterUi(runtime.registry());
        Engine::RegisterAnimation(runtime.registry());
        RegisterBattleResult(runtime.registry());
        RegisterWidgets(runtime.registry());
        runtime.templates().SetSource(&files);
        world.Home().Simulation(true);
        player = NewProfile();
        Rebuild();
    }

    /// The mirror takes `player` again, as from a new profile message.
    void Rebuild() {
        player = std::make_shared<Database::PlayerProfileInstance>(*player);
        ASSERT_TRUE(world.Profile().BuildFromObserverInstance(player, false));
    }
    ProfileInstance& Profile() { return world.Profile(); }

    void Frames(int count) { runtime.RunSteps(count); }
    void Seconds(float seconds) { runtime.RunSteps(Engine::RoundToInt(seconds * Engine::GameTime::kStepsPerSecond)); }

    template <class T>
    T& Make(std::string name, Engine::Object* parent = nullptr) {
        Engine::Object& object = parent ? parent->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
        object.transform().MakeRect();
        return object.Add<T>();
    }

    std::shared_ptr<Database::PlayerProfileInstance> player;
    Engine::Runtime runtime{clock};
    Engine::UiSystem ui{runtime};
    Engine::Scene& scene = runtime.CreateScene("Widgets");
    Tarvex::Testing::MemoryContent files;
};

}  // namespace Tarvex::Client
