#pragma once

#include <memory>

#include "data/profile/player_profile.h"
#include "engine/platform/input.h"
#include "engine/scene/catalogue.h"
#include "engine/ui/ui_system.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {

/// The battle world with the shipped content and every registered class, a UI and an overlay canvas to build the
/// screens' templates on, and a profile past the battle tutorial.
class ScreensFixture : public BattleWorldFixture {
protected:
    ScreensFixture();
    ~ScreensFixture() override;

    /// The template at `address`, built on the canvas.
    Engine::Object& Build(std::string_view address);
    /// Runs the runtime for `seconds`.
    void Run(float seconds);

    Engine::Catalogue catalogue;
    /// The keys and touches the interface reads; push to it, then NewFrame, before running a step.
    Engine::Input keys;
    Engine::UiSystem ui{runtime, &keys};
    Engine::Object* canvas = nullptr;
    std::shared_ptr<Database::PlayerProfileInstance> player;
};

}  // namespace Tarvex::Testing
