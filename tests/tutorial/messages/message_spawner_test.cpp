/*
 * Runs the tutorial message spawner through whole engine ticks, on templates written to a
 * temporary folder, and checks that its loading slot is freed however a load ends. Show hands the
 * spawner an event, and Frames then advances the clock and ticks the runtime so that the pending
 * load can complete. Shown counts the message behaviours that ended up below the battle interface.
 * The scene, the assets and the client world share one runtime and one clock.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <memory>

#include "battle/interface/screens/battle_instance_interface.h"
#include "client/app/client_world.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/fake_platform.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "tests/harness/test_client_world.h"
#include "tests/support/memory_content.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/messages/tutorial_message_spawner.h"

namespace Tarvex::Testing {
namespace {

using Client::TutorialMessageBehaviour;
using Client::TutorialMessageSpawnSystem;

/// A battle interface in a scene, a catalogue of three message templates (a sound one, one that fails to build and
/// one without a message) and the spawner of a client world that loads them.
class MessageSpawnerTest : public testing::Test {
protected:
    // The order matters: the files must be on disk before the catalogue is loaded from their
    // folder, and the template source is set before the assets are made. NoSuchPart is never
    // registered, which is what makes the Broken template fail.
    MessageSpawnerTest() {
        Write("catalogue.yaml",
              "templates: {tutorial/Plain: plain.yaml, tutorial/Broken: broken.yaml, tutorial/Bare: bare.yaml}\n");
        Write("plain.yaml", "name: Plain\nwith: {TutorialMessageBehaviour: {}}\n");
        Write("broken.yaml", "name: Broken\nwith: {NoSuchPart: {}}\n");
        Write("bare.yaml", "name: Bare\n");
        catalogue = Engine::Catalogue::Load(folder.path());
        runtime.templates().SetSource(&catalogue);
        runtime.registry().Add<TutorialMessageBehaviour>();
        assets = std::make_unique<Engine::Assets>(runtime, catalogue);
        world = MakeTestClientWorld(content, platform, clock, assets.get());
        spawner = &world->GetOrCreateSystem<TutorialMessageSpawnSystem>();
        interfaceObject->Add<Client::BattleInstanceInterface>();
    }
    // The body runs before the members are destroyed, so the harness lets go of the world while
    // its assets, content and platform still exist.
    ~MessageSpawnerTest() override { ForgetTestClientWorld(world); }

    void Write(const char* name, const char* text) { std::ofstream(folder.path() / name) << text; }
    void Show(const char* message) {
        Database::BinaryTutorialEvent event;
        event.message = message;
        spawner->OnMessageSpawn(event);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // One step span per tick, so three frames are three steps of engine time.
            clock.Advance(Engine::Runtime::kStepSpan);
            runtime.Tick();
        }
    }
    // Inactive children count too, so a message that is hidden but still there cannot pass for a
    // missing one. A destroyed interface makes the reference false and gives 0.
    size_t Shown() const {
        return interfaceObject
                   ? interfaceObject->GetAllInChildren<TutorialMessageBehaviour>(Engine::Inactive::Include).size()
                   : 0;
    }

    // Later members are built from earlier ones: the runtime takes the clock, the scene comes from
    // the runtime and the interface from the scene.
    Engine::TemporaryFolder folder;
    Engine::Catalogue catalogue;
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
    Engine::Ref<Engine::Object> interfaceObject = Engine::Ref<Engine::Object>(scene.CreateObject("Interface"));
    std::unique_ptr<Engine::Assets> assets;
    MemoryContent content;
    Engine::FakePlatform platform;
    std::unique_ptr<Client::ClientWorld> world;
    TutorialMessageSpawnSystem* spawner = nullptr;
};

TEST_F(MessageSpawnerTest, AFailedOrUselessLoadFreesTheSlotSoThatTheNextMessageShows) {
    // A name that the catalogue does not list is no load at all.
    Show("Missing");
    // No frame runs before this check, so the refusal has to happen within the call itself.
    EXPECT_FALSE(spawner->IsLoading());
    // A template that fails to build, and one that carries no message: each frees the slot when it completes.
    for (const char* failing : {"Broken", "Bare"}) {
        Show(failing);
        EXPECT_TRUE(spawner->IsLoading()) << failing;
        Frames(3);
        EXPECT_FALSE(spawner->IsLoading()) << failing;
        EXPECT_EQ(Shown(), 0u) << failing;
        // The Bare template builds an object without a message behaviour, which Shown cannot see;
        // the child count catches it.
        EXPECT_EQ(interfaceObject->childCount(), 0u) << "nothing is left of " << failing;
    }
    Show("Plain");
    Frames(3);
    EXPECT_FALSE(spawner->IsLoading());
    EXPECT_EQ(Shown(), 1u) << "the next message loads as ever";
}

TEST_F(MessageSpawnerTest, AMessageThatLoadsWhileItsBattleInterfaceGoesIsDiscardedAndFreesTheSlot) {
    Show("Plain");
    // The interface has to go in the middle of a load; if nothing were loading here, the rest
    // would prove nothing.
    ASSERT_TRUE(spawner->IsLoading());
    Engine::Destroy(*interfaceObject);
    Frames(3);
    EXPECT_FALSE(spawner->IsLoading());
    // Shown gives 0 anyway once the interface is gone, so the scene itself is searched by the name
    // the template gives its object.
    EXPECT_FALSE(scene.FindObject("Plain")) << "the loaded message is destroyed, not left without a parent";

    // A new battle's interface shows its messages.
    interfaceObject = Engine::Ref<Engine::Object>(scene.CreateObject("Interface"));
    // The same spawner serves the second interface, so it must not hold on to the destroyed one.
    interfaceObject->Add<Client::BattleInstanceInterface>();
    Show("Plain");
    Frames(3);
    EXPECT_EQ(Shown(), 1u);
}

}  // namespace
}  // namespace Tarvex::Testing
