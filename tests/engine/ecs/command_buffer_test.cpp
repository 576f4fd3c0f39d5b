/*
 * Records changes to a world in a CommandBuffer and checks what playing them back does. Nothing
 * reaches the world until Playback, which runs the commands in the order recorded and empties the
 * buffer. Commands that no longer fit are either passed over in silence or reported as faults, and
 * the values recorded belong to the buffer until then.
 */
#include <gmock/gmock.h>

#include "engine/core/fault.h"
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/world.h"
#include "test_components.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Engine {
namespace {

using namespace TestComponents;
using testing::ElementsAre;

TEST(CommandBuffer, PlaysBackInTheOrderRecorded) {
    World world;
    const Entity doomed = world.Create(Health{});
    const Entity kept = world.Create(Health{1});
    CommandBuffer commands;

    // This entity has meaning only within the buffer: later commands may name it, but the world
    // does not know it, and Playback makes a real one in its place.
    const Entity made = commands.Create();
    commands.Add(made, Position{1, 1});
    commands.Set(made, Position{2, 2});
    commands.Add<Hero>(made);
    commands.Remove<Hero>(made);
    commands.Add(made, Position{3, 3});  // present by then: kept
    const Entity second = commands.Create();
    commands.Add(second, Health{7});
    commands.Destroy(doomed);
    commands.Add(kept, Health{9});  // present: kept
    commands.Set(kept, Health{2});
    commands.Remove<Health>(doomed);  // gone by then: nothing

    EXPECT_EQ(commands.Size(), 12u);
    EXPECT_FALSE(world.IsAlive(made)) << "a stand-in is not an entity";
    EXPECT_EQ(world.EntityCount(), 2u);

    commands.Playback(world);
    EXPECT_TRUE(commands.IsEmpty());
    const auto holders = world.With<Health>().Entities();
    ASSERT_THAT(holders, testing::SizeIs(2));
    EXPECT_EQ(holders[0], kept);
    EXPECT_EQ(world.Get<Health>(kept).value, 2);
    EXPECT_EQ(world.Get<Health>(holders[1]).value, 7);
    const Entity first = world.With<Position>().Single();
    // Add gave 1, Set changed it to 2, and the second Add changed nothing because the component
    // was there.
    EXPECT_EQ(world.Get<Position>(first).x, 2);
    EXPECT_FALSE(world.Has<Hero>(first));
    EXPECT_FALSE(world.IsAlive(doomed));
    EXPECT_LT(first.index, holders[1].index) << "made in the order recorded";
}

TEST(CommandBuffer, ReportsRefusedCommandsAndGoesOn) {
    World world;
    const Entity gone = world.Create(Health{});
    const Entity plain = world.Create();
    CommandBuffer commands;
    commands.Add(gone, Position{});
    commands.Set(plain, Health{});
    commands.Destroy(gone);
    commands.Add(plain, Speed{4});
    // The entity dies after its commands were recorded, so they are valid when written and fail at
    // playback.
    world.Destroy(gone);

    const Tarvex::Testing::LogCapture log;
    commands.Playback(world);
    // The Add to a dead entity and the Set of a component that is not there are faults. Destroying
    // an entity that is already dead is none, hence two and not three.
    EXPECT_EQ(TakeFaultCount(), 2);
    EXPECT_TRUE(log.Contains("is not alive"));
    EXPECT_TRUE(log.Contains("has no"));
    EXPECT_EQ(world.Get<Speed>(plain).value, 4) << "the commands after the refused ones still ran";
}

TEST(CommandBuffer, KeepsOwningValuesUntilPlaybackOrItsEnd) {
    // A text this long does not fit into a string's inline storage, so each copy owns memory that
    // must be freed exactly once.
    const std::string text(100, 'x');
    World world;
    const Entity entity = world.Create();
    {
        CommandBuffer dropped;
        const Label label{text};
        dropped.Add(entity, label);
        dropped.Add(entity, ComponentOf<Label>(), &label);  // never played: freed with the buffer
    }
    CommandBuffer commands;
    {
        const Label label{text};
        // Here the value comes by component type and address, and the label dies with this block,
        // so the buffer must have made its own copy.
        commands.Add(entity, ComponentOf<Label>(), &label);
        // The entities are made at once and only the labels wait. With the one above they make
        // 401.
        for (int i = 0; i < 400; ++i) commands.Add(world.Create(), Label{text});  // beyond one block
    }
    commands.Playback(world);
    EXPECT_EQ(world.Get<Label>(entity).text, text);
    EXPECT_EQ(world.With<Label>().Count(), 401u);
}

}  // namespace
}  // namespace Tarvex::Engine
