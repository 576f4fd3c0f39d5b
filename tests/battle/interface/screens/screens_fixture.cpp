/*
 * Brings up what a screen needs: content, palette, English texts, registered classes, a canvas and
 * a default profile mirrored into the world. Tests then build templates onto that canvas and
 * advance time at 60 steps a second. The locale texts are static, so the destructor clears them
 * for the next test.
 */
#include "tests/battle/interface/screens/screens_fixture.h"

#include "app/app/game_host.h"
#include "app/app/register_all.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Testing {

ScreensFixture::ScreensFixture() : catalogue(Engine::Catalogue::Load(App::DefaultContentFolder())) {
    Engine::SetPalette(catalogue.Read("palette"));
    // An unreadable file counts as empty text and does not stop the setup.
    Database::Locales::Fill(Database::Language::en,
                            Engine::ReadFile(Engine::ProjectFolder() / "devserver/design/locales/en.csv").value_or(""));
    App::RegisterAll(runtime.registry());
    runtime.templates().SetSource(&catalogue);
    canvas = &scene.CreateObject("Canvas");
    canvas->Add<Engine::CanvasScaler>();
    canvas->Add<Engine::Canvas>();
    player = std::make_shared<Database::PlayerProfileInstance>();
    player->SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
    player->tutorial.hard_tutorial_state(5);
    world->Home().Simulation(true);  // makes the profile mirror
    // ASSERT cannot be used in a constructor, so a failure here is recorded and the test body
    // still runs.
    EXPECT_TRUE(world->Profile().BuildFromObserverInstance(player, false));
}

ScreensFixture::~ScreensFixture() { Database::Locales::Clear(); }

Engine::Object& ScreensFixture::Build(std::string_view address) {
    Engine::Ref<Engine::Object> built = runtime.templates().Instantiate(address, canvas);
    if (!built) throw std::logic_error("the template did not build");
    return *built;
}

// Rounds to the nearest step: 0.26 s is 15.6 steps, plus 0.5 is 16.1, cut to 16.
void ScreensFixture::Run(float seconds) { runtime.RunSteps(static_cast<int>(seconds * 60 + 0.5f)); }

}  // namespace Tarvex::Testing
