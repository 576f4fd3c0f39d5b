/*
 * Checks the World entity store from outside: handles, queries, components found by name, changes
 * made during a pass, singletons and query speed. Each test builds its own World, fills it with
 * plain components and compares what lookups and queries return as entities and components come
 * and go. Component names stand outside that isolation, because registering and finding them takes
 * no World. A handle, component or singleton that does not fit is reported as EntityError, while a
 * clashing name or another world's query is reported as std::logic_error.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "engine/ecs/world.h"
#include "test_components.h"

namespace Tarvex::Engine {
namespace {

using namespace TestComponents;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(World, StaleHandlesStayDeadWhenTheirIndexIsReused) {
    World world;
    const Entity old = world.Create(Health{7});
    world.Destroy(old);
    const Entity reused = world.Create(Health{8});

    // Stops the test if the index was not reused, since the checks below prove something only when
    // both handles share an index and differ in generation.
    ASSERT_EQ(reused.index, old.index) << "the index is reused";
    EXPECT_NE(reused.generation, old.generation);
    EXPECT_FALSE(world.IsAlive(old));
    EXPECT_FALSE(world.IsAlive(Entity{}));
    EXPECT_FALSE(world.Has<Health>(old));
    EXPECT_EQ(world.Find<Health>(old), nullptr);
    // The message names the handle that failed; the first entity of a fresh World prints as 1:1.
    EXPECT_THAT([&] { world.Get<Health>(old); }, ThrowsMessage<EntityError>(HasSubstr("Entity(1:1) is not alive")));
    EXPECT_THROW(world.Add(old, Speed{}), EntityError);
    EXPECT_THROW(world.Set(old, Health{1}), EntityError);

    // Calls through the stale handle leave the new entity alone.
    EXPECT_FALSE(world.Remove<Health>(old));
    // Destroying through a dead handle does nothing: unlike Add and Set it does not throw, and the
    // count stays at 1.
    world.Destroy(old);
    EXPECT_TRUE(world.IsAlive(reused));
    EXPECT_EQ(world.Get<Health>(reused).value, 8);
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(World, QueriesReturnCreationOrderAfterIndexesAreReused) {
    World world;
    const Entity first = world.Create(Position{});
    const Entity second = world.Create(Position{});
    const Entity third = world.Create(Health{});  // gets a Position only later
    const Entity fourth = world.Create(Position{});
    world.Destroy(second);
    world.Destroy(first);
    const Entity fifth = world.Create(Position{}, Hero{});  // takes the index of `first`
    const Entity sixth = world.Create(Position{});          // and of `second`
    world.Add<Position>(third);
    // An order by index would list fifth before fourth. With this precondition the lists below can
    // come only from creation order, in which third leads although it got its Position last.
    ASSERT_LT(fifth.index, fourth.index);

    EXPECT_THAT(world.With<Position>().Entities(), ElementsAre(third, fourth, fifth, sixth));
    EXPECT_THAT(world.With<Position>().Without<Hero>().Entities(), ElementsAre(third, fourth, sixth));
    EXPECT_THAT(world.With<Position>().And<Hero>().Entities(), ElementsAre(fifth));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THAT((world.With<Position, Health>().Entities()), ElementsAre(third));

    // Losing a component and getting it back keeps the entity's place.
    world.Remove<Position>(fourth);
    world.Add<Position>(fourth);
    std::vector<Entity> visited;
    world.With<Position>().Each([&](Entity entity, Position&) { visited.push_back(entity); });
    EXPECT_THAT(visited, ElementsAre(third, fourth, fifth, sixth));
}

TEST(World, AddingAComponentThatIsPresentKeepsItsValue) {
    World world;
    const Entity entity = world.Create();
    EXPECT_EQ(world.Add(entity, Health{5}).value, 5);
    // Add returns the stored component, so a second Add yields the old 5 and ignores the 9; only
    // Set overwrites.
    EXPECT_EQ(world.Add(entity, Health{9}).value, 5);
    EXPECT_EQ(world.Add<Health>(entity).value, 5);
    world.Add<Hero>(entity);
    world.Add<Hero>(entity);
    EXPECT_TRUE(world.Has<Hero>(entity));

    world.Set(entity, Health{9});
    EXPECT_EQ(world.Get<Health>(entity).value, 9);
    // Set never adds: a missing component is an error, and the failed call leaves none behind.
    EXPECT_THAT([&] { world.Set(entity, Speed{2}); }, ThrowsMessage<EntityError>(HasSubstr("has no")));
    EXPECT_EQ(world.Find<Speed>(entity), nullptr);

    EXPECT_TRUE(world.Remove<Hero>(entity));
    EXPECT_FALSE(world.Remove<Hero>(entity));
    EXPECT_EQ(world.Add<Health>(entity).value, 9);
}

TEST(World, AddsThroughATypeFoundByItsRegisteredName) {
    RegisterComponentName<Label>("Label");
    RegisterComponentName<Label>("Label");  // again: harmless
    // One name stands for one type. The refused call leaves the first registration in place, as
    // the lookup below still finds Label.
    EXPECT_THAT([] { RegisterComponentName<Health>("Label"); },
                ThrowsMessage<std::logic_error>(HasSubstr("already names")));
    EXPECT_EQ(FindComponent("Unknown"), nullptr);

    const ComponentInfo* type = FindComponent("Label");
    // Compares addresses, so the lookup by name and the lookup by type must lead to the same
    // ComponentInfo object.
    ASSERT_EQ(type, &ComponentOf<Label>());
    World world;
    const Entity entity = world.Create();
    const std::string text = "a text long enough to live on the heap, not in the string itself";
    Label record{text};
    world.Add(entity, *type, &record);
    record.text.clear();
    EXPECT_EQ(world.Get<Label>(entity).text, text) << "the value was copied";

    // The record's text is empty by now, so an Add that overwrote the component would lose the
    // stored text.
    world.Add(entity, *type, &record);
    EXPECT_FALSE(world.Get<Label>(entity).text.empty()) << "present: kept";
    const Entity defaulted = world.Create();
    // Without a source value the component is default-constructed, which gives Health its 100.
    world.Add(defaulted, ComponentOf<Health>());
    EXPECT_EQ(world.Get<Health>(defaulted).value, 100);
}

TEST(World, EachSurvivesStructuralChangesOnTheWay) {
    World world;
    std::vector<Entity> entities;
    // Forty characters exceed the in-place buffer of the common std::string implementations, so a
    // label moved or freed too early shows up as a bad memory access.
    for (int i = 0; i < 5; ++i) entities.push_back(world.Create(Position{}, Label{std::string(40, char('a' + i))}));

    std::vector<Entity> visited;
    Entity madeDuringPass;
    // All changes happen in the first callback. The pass must then skip entities[2], which is
    // destroyed, and entities[3], which lost its Label, and must not reach the 201 entities made
    // meanwhile. That leaves 0, 1 and 4.
    world.With<Position, Label>().Each([&](Entity entity, Position& position, Label& label) {
        visited.push_back(entity);
        if (entity != entities[0]) return;
        world.Destroy(entities[2]);
        world.Remove<Label>(entities[3]);
        madeDuringPass = world.Create(Position{}, Label{"new"});
        // Removing its own components leaves the references readable until the callback returns.
        world.Remove<Label>(entity);
        world.Remove<Position>(entity);
        for (int i = 0; i < 200; ++i) world.Create(Position{}, Label{"filler"});  // the stores grow meanwhile
        position.x = 1;
        EXPECT_EQ(label.text, std::string(40, 'a'));
    });
    EXPECT_THAT(visited, ElementsAre(entities[0], entities[1], entities[4]));
    EXPECT_TRUE(world.Has<Label>(madeDuringPass));

    // The other form hands out the values alone; nested passes see the changes of the outer one.
    int outer = 0;
    int inner = 0;
    // No entity has a Label without a Position here: entities[0] lost both and entities[3] kept
    // only its Position, so this callback never runs.
    world.With<Label>().Without<Position>().Each([&](Label&) { ++outer; });
    world.With<Position>().Each([&](Position&) {
        // The first callback destroys every holder of a Position, its own entity included, so the
        // outer pass ends after one visit. The remaining labels belonged to those entities, which
        // is why the last count is 0.
        if (inner++ == 0) world.Destroy(world.With<Position>());
    });
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(world.With<Label>().Count(), 0u);
}

TEST(World, DestroysByQueryAndCountsMatches) {
    World world;
    const Entity hero = world.Create(Health{}, Hero{});
    world.Create(Health{});
    world.Create(Health{}, Paused{});
    world.Create(Position{});

    EXPECT_EQ(world.With<Health>().Without<Hero>().Count(), 2u);
    World other;
    // A query remembers its world. The refused call destroys nothing, as the next line still finds
    // both entities.
    EXPECT_THROW(other.Destroy(world.With<Health>()), std::logic_error) << "handles mean nothing in another world";
    // Removes the plain and the paused entity; the hero and the one with only a Position remain.
    EXPECT_EQ(world.Destroy(world.With<Health>().Without<Hero>()), 2u);
    EXPECT_EQ(world.EntityCount(), 2u);
    EXPECT_EQ(world.With<Health>().Single(), hero);
    EXPECT_FALSE(world.With<Paused>().Any());
    EXPECT_FALSE(EntityQuery().Any()) << "a query of no world";
    EXPECT_FALSE(world.With<Speed>().Any()) << "a type that no entity ever had";
}

TEST(World, SingletonsNeedExactlyOneHolder) {
    World world;
    // Both zero and two holders are errors, and the message gives the number found.
    EXPECT_THAT([&] { world.GetSingleton<Health>(); }, ThrowsMessage<EntityError>(HasSubstr("found 0")));
    const Entity holder = world.Create(Health{3});
    EXPECT_EQ(world.GetSingletonEntity<Health>(), holder);
    world.SetSingleton(Health{4});
    EXPECT_EQ(world.Get<Health>(holder).value, 4);
    // GetSingleton returns a reference into the store, so the assignment changes the holder's
    // component.
    world.GetSingleton<Health>().value = 5;
    EXPECT_EQ(world.Get<Health>(holder).value, 5);
    world.Create(Health{});
    EXPECT_THAT([&] { world.SetSingleton(Health{}); }, ThrowsMessage<EntityError>(HasSubstr("found 2")));
}

TEST(World, AQueryOver255UnitsTakesMicroseconds) {
    World world;
    for (int i = 0; i < 255; ++i) {
        world.Create(Position{}, Health{}, Speed{});
        world.Create(Position{});  // others that the query passes over
    }
    constexpr int kRuns = 1000;
    float total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) {
        world.With<Position, Health, Speed>().Each([&](Position& position, Health& health, Speed& speed) {
            position.x += speed.value;
            total += float(health.value);
        });
    }
    const auto micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    // Proves that every run visited all 255 matches. The sum is 25,500,000, above the 16,777,216
    // up to which a float holds every integer, but each partial sum is a multiple of 100 and
    // floats in that range are 2 apart, so the comparison stays exact.
    EXPECT_EQ(total, 255.f * 100 * kRuns);
    const double perQuery = micros.count() / kRuns;
    RecordProperty("microseconds_per_query", std::to_string(perQuery));
    // Generous, for sanitized builds on a shared machine; a release build takes a few microseconds.
    EXPECT_LT(perQuery, 200.0);
}

}  // namespace
}  // namespace Tarvex::Engine
