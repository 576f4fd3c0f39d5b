/*
 * Checks how a World creates, orders, updates and ends its systems. Small systems write letters to
 * a shared trace or count what they see, and a test compares that with the order its rules demand.
 * Groups sort their members by rules and by order of adding, requirements decide whether a system
 * updates at all, and command buffers delay changes to a known point of the frame. The last test
 * puts these together in one frame of nested groups. The trace outlives each test, so a test that
 * reads it clears it first.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/core/fault.h"
#include "engine/ecs/system_group.h"
#include "engine/ecs/world.h"
#include "test_components.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Engine {
namespace {

using namespace TestComponents;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// What the systems of a test did, in order.
std::string trace;

/// A system that writes its letter to the trace when it updates.
template <char letter>
class Step : public System {
    // The letter is part of the type, so each letter is a system of its own, and a world holds one
    // of each.
    void OnUpdate() override { trace += letter; }
};
using A = Step<'A'>;
using B = Step<'B'>;
using C = Step<'C'>;
using D = Step<'D'>;

class Root : public SystemGroup {};
class Other : public SystemGroup {};
class Inner : public SystemGroup {};

/// The letters of a group of steps, in update order.
std::string OrderOf(SystemGroup& group) {
    std::string order;
    // A name ends in the letter, a quote and a closing bracket, so the letter is third from the
    // end. This holds for steps only, not for groups or other systems.
    for (const System* system : group.Systems()) order += system->Name().substr(system->Name().size() - 3, 1);
    return order;
}

struct OrderCase {
    const char* rules;
    // Runs when A, B and C are in the group but D is not.
    std::function<void(SystemGroup&)> place;
    const char* expected;
};

TEST(SystemGroup, OrdersMembersByTheirRulesAndOtherwiseAsAdded) {
    // At each place comes the earliest added member whose rules are met. With A after B and B
    // after D, both A and B must wait, so C goes first, then D, B and A.
    const OrderCase cases[] = {
        {"none", [](SystemGroup&) {}, "ABCD"},
        {"A after C", [](SystemGroup& g) { g.world().GetOrCreateSystem<A>().UpdateAfter<C>(); }, "BCAD"},
        {"D before B", [](SystemGroup& g) { g.world().GetOrCreateSystem<D>().UpdateBefore<B>(); }, "ACDB"},
        {"A after B, B after D",
         [](SystemGroup& g) {
             g.world().GetOrCreateSystem<A>().UpdateAfter<B>();
             g.world().GetOrCreateSystem<B>().UpdateAfter<D>();
         },
         "CDBA"},
        {"C first, A last, B before A",
         [](SystemGroup& g) {
             g.world().GetOrCreateSystem<C>().UpdateFirst();
             g.world().GetOrCreateSystem<A>().UpdateLast().UpdateAfter<B>();
         },
         "CBDA"},
        {"rule naming a system of another group",
         [](SystemGroup& g) {
             // The other system is not a member of this group, so neither rule binds A or B, and
             // the order stays as added.
             g.world().GetOrCreateSystem<A>().UpdateAfter<Other>();
             g.world().GetOrCreateSystem<Other>().UpdateBefore<B>();
         },
         "ABCD"},
    };
    for (const OrderCase& test : cases) {
        World world;
        Root& root = world.AddRootGroup<Root>();
        root.Add<A>();
        root.Add<B>();
        root.Add<C>();
        // The rules come before D is added. A rule may therefore create D through the world, and
        // adding it later must take that same system and keep its rule.
        test.place(root);
        root.Add<D>();
        EXPECT_EQ(OrderOf(root), test.expected) << test.rules;
        trace.clear();
        // The order listed must also be the order in which the systems run.
        world.Update();
        EXPECT_EQ(trace, test.expected) << test.rules;
    }
}

TEST(SystemGroup, ReportsACycleByItsSystemsAndStillUpdates) {
    World world;
    Root& root = world.AddRootGroup<Root>();
    // A waits for C, B for A and C for B, so none of the three can go first; D is free.
    root.Add<A>().UpdateAfter<C>();
    root.Add<B>().UpdateAfter<A>();
    root.Add<C>().UpdateAfter<B>();
    root.Add<D>();
    const auto cycle = HasSubstr(
        "form a cycle: Tarvex::Engine::(anonymous namespace)::Step<'A'> -> "
        "Tarvex::Engine::(anonymous namespace)::Step<'B'> -> "
        "Tarvex::Engine::(anonymous namespace)::Step<'C'> -> "
        "Tarvex::Engine::(anonymous namespace)::Step<'A'>");
    // Asking for the order throws each time while the cycle stands, but the throw itself is not a
    // fault.
    EXPECT_THAT([&] { root.Systems(); }, ThrowsMessage<SystemOrderError>(cycle));
    EXPECT_THAT([&] { root.Systems(); }, ThrowsMessage<SystemOrderError>(cycle)) << "until the rules change";

    const Tarvex::Testing::LogCapture log;
    trace.clear();
    world.Update();
    world.Update();
    EXPECT_EQ(TakeFaultCount(), 1) << "reported once, not every frame";
    EXPECT_TRUE(log.Contains("form a cycle"));
    // Without a valid order the group falls back to the order of adding, so the game goes on.
    EXPECT_EQ(trace, "ABCDABCD");

    // Placing first counts as a rule: a first system after a middle one is a cycle too.
    World other;
    Root& group = other.AddRootGroup<Root>();
    group.Add<A>();
    // B must come before the middle members, and A is one of them, yet B must also follow A.
    group.Add<B>().UpdateFirst().UpdateAfter<A>();
    EXPECT_THROW(group.Systems(), SystemOrderError);
}

TEST(SystemGroup, UpdatesNestedMembersOnlyWhileEnabled) {
    World world;
    Root& root = world.AddRootGroup<Root>();
    Other& second = world.AddRootGroup<Other>();
    root.Add<A>();
    Inner& inner = root.Add<Inner>();
    inner.Add<B>();
    second.Add<C>();

    // Root groups update in the order they were added, and a nested group runs all its members at
    // its own place.
    trace.clear();
    world.Update();
    EXPECT_EQ(trace, "ABC");

    // Switching off a group silences its members without changing their own flags. That is why B
    // runs again as soon as the group is on, while A, switched off itself, stays out.
    inner.SetEnabled(false);
    world.Update();
    world.GetOrCreateSystem<A>().SetEnabled(false);
    world.Update();
    inner.SetEnabled(true);
    world.Update();
    EXPECT_EQ(trace,
              "ABC"
              "AC"
              "C"
              "BC");

    EXPECT_EQ(world.GetOrCreateSystem<B>().Group(), &inner);
    // A system has one place at most. Joining a second group, a group joining itself, a root group
    // becoming a member, a member becoming a root and a system from another world are all refused.
    EXPECT_THAT([&] { second.Add<B>(); }, ThrowsMessage<std::logic_error>(HasSubstr("is a member of")));
    EXPECT_THAT([&] { inner.Add(inner); }, ThrowsMessage<std::logic_error>(HasSubstr("holds this group")));
    EXPECT_THAT([&] { inner.Add(second); }, ThrowsMessage<std::logic_error>(HasSubstr("root group")));
    EXPECT_THROW(world.AddRootGroup<Inner>(), std::logic_error);
    World elsewhere;
    EXPECT_THROW(elsewhere.AddRootGroup<Root>().Add(world.GetOrCreateSystem<D>()), std::logic_error);
}

/// Counts its updates; its requirements are set by the test.
class Gated : public System {
public:
    int updates = 0;
    // Makes the protected requirements callable from a test. Queries given here must all match,
    // while of those given to RequireAny one is enough.
    void Require(const EntityQuery& query) { RequireForUpdate(query); }
    void RequireAny(std::vector<EntityQuery> queries) { RequireAnyForUpdate(std::move(queries)); }

private:
    void OnUpdate() override { ++updates; }
};
// Separate types, because a world makes only one system of each type and this test needs three.
class AlsoGated : public Gated {};
class Always : public Gated {};

TEST(System, UpdatesOnlyWhileItsRequiredQueriesMatch) {
    World world;
    Root& root = world.AddRootGroup<Root>();
    Gated& both = root.Add<Gated>();  // a Health entity and a Position entity
    both.Require(world.With<Health>());
    both.Require(world.With<Position>().Without<Paused>());
    AlsoGated& either = root.Add<AlsoGated>();  // a Hero or a Speed
    either.RequireAny({world.With<Health>().And<Hero>(), world.With<Speed>()});
    Always& always = root.Add<Always>();

    world.Update();
    const Entity health = world.Create(Health{});
    world.Update();
    const Entity position = world.Create(Position{});
    // The health and the position now both exist. Until this frame only the system without
    // requirements has run.
    world.Update();  // both
    // Pausing the only position makes the second query of "both" come up empty, while the hero
    // mark gives "either" its first match.
    world.Add<Paused>(position);
    world.Add<Hero>(health);
    world.Update();  // either
    world.Create(Speed{});
    // The hero mark goes, but the new Speed entity satisfies the other query, so "either" runs on,
    // and still does when the health entity is gone.
    world.Remove<Hero>(health);
    world.Update();  // either
    world.Destroy(health);
    world.Update();  // either

    EXPECT_EQ(both.updates, 1);
    EXPECT_EQ(either.updates, 3);
    EXPECT_EQ(always.updates, 6);
    // A list without queries could never match, so it is refused.
    EXPECT_THROW(always.RequireAny({}), std::logic_error);
}

/// Records into its own buffer, or into the end-of-group buffer, and checks what the previous steps left.
class Producer : public System {
public:
    bool viaEnd = false;

private:
    // Defined further down, because it needs the complete EndCommands type.
    void OnUpdate() override;
};
class Observer : public System {
public:
    std::vector<size_t> heroes;  // heroes seen by each update

private:
    void OnUpdate() override { heroes.push_back(world().With<Hero>().Count()); }
};
class EndCommands : public CommandBufferSystem {
public:
    EndCommands() { UpdateLast(); }
};
class BeginCommands : public CommandBufferSystem {
public:
    BeginCommands() { UpdateFirst(); }
};

void Producer::OnUpdate() {
    CommandBuffer& commands = viaEnd ? world().GetOrCreateSystem<EndCommands>().CreateCommandBuffer() : Commands();
    // The entity returned by Create may be used only in the same buffer, so both commands go into
    // one.
    commands.Add<Hero>(commands.Create());
}

TEST(System, PlaysItsOwnBufferAfterItsUpdateAndAGroupBufferAtItsPlace) {
    World world;
    Root& root = world.AddRootGroup<Root>();
    root.Add<EndCommands>();  // added first, placed last
    Producer& producer = root.Add<Producer>();
    Observer& observer = root.Add<Observer>();

    world.Update();
    EXPECT_THAT(observer.heroes, ElementsAre(1)) << "the system's own buffer played back before the next system";

    // Recorded into the end buffer, the new hero appears after the observer has looked: it still
    // sees 1, and the count is 2 once the frame is over.
    producer.viaEnd = true;
    world.Update();
    EXPECT_THAT(observer.heroes, ElementsAre(1, 1)) << "the end buffer plays back after the last member";
    EXPECT_EQ(world.With<Hero>().Count(), 2u);

    // A buffer of the beginning, filled after it ran, plays back at the start of the next frame.
    BeginCommands& begin = root.Add<BeginCommands>();
    producer.SetEnabled(false);
    world.Update();
    // The three buffers play back in the order they were made. Nothing has happened yet when they
    // are filled, so both later commands name the same hero; Add leaves it as it is and Destroy
    // removes it, which takes the heroes from 2 to 1.
    begin.CreateCommandBuffer().Create();
    begin.CreateCommandBuffer().Add<Hero>(world.With<Hero>().Entities().front());
    begin.CreateCommandBuffer().Destroy(world.With<Hero>().Entities().front());
    world.Update();
    EXPECT_THAT(observer.heroes, ElementsAre(1, 1, 2, 1));
}

/// Records a change, then fails.
class Failing : public System {
    void OnUpdate() override {
        // Recorded before the throw, so it shows whether a failed update still has its commands
        // played back.
        Commands().Create();
        throw std::runtime_error("broken system");
    }
};

TEST(System, AFailingUpdateIsAFaultThatEndsItAlone) {
    World world;
    Root& root = world.AddRootGroup<Root>();
    root.Add<Failing>();
    root.Add<A>();
    const Tarvex::Testing::LogCapture log;
    trace.clear();
    world.Update();
    EXPECT_EQ(TakeFaultCount(), 1);
    EXPECT_TRUE(log.Contains("broken system"));
    // The next member of the group runs although the one before it failed.
    EXPECT_EQ(trace, "A");
    EXPECT_EQ(world.EntityCount(), 1u) << "what it recorded before failing is played back";
}

/// Writes its creation and destruction to the trace; creates a helper system while being created.
template <char letter>
class Lived : public System {
    void OnCreate() override {
        trace += std::string("+") + letter;
        // Creating Y inside the creation of X tests that the world can take a new system while it
        // is still starting another.
        if constexpr (letter == 'X') world().template GetOrCreateSystem<Lived<'Y'>>();
    }
    void OnUpdate() override {}
    void OnDestroy() override { trace += std::string("-") + letter; }
};
class FailsToStart : public System {
public:
    // Static, because the system that failed is thrown away and the count must last until the next
    // attempt. A test has to reset it.
    static inline int attempts = 0;

private:
    void OnCreate() override {
        if (++attempts == 1) throw std::runtime_error("no database");
    }
    void OnUpdate() override {}
};

TEST(World, CreatesEachSystemOnceAndEndsThemNewestFirst) {
    trace.clear();
    FailsToStart::attempts = 0;
    {
        World world("Client");
        EXPECT_EQ(world.Name(), "Client");
        auto& first = world.GetOrCreateSystem<Lived<'X'>>();
        EXPECT_EQ(&world.GetOrCreateSystem<Lived<'X'>>(), &first);
        EXPECT_NE(world.GetExistingSystem<Lived<'Y'>>(), nullptr);
        // Looking for a system does not create it: Z is absent until it is asked for by
        // GetOrCreateSystem.
        EXPECT_EQ(world.GetExistingSystem<Lived<'Z'>>(), nullptr);
        world.GetOrCreateSystem<Lived<'Z'>>();
        EXPECT_EQ(&first.world(), &world);

        EXPECT_THAT([&] { world.GetOrCreateSystem<FailsToStart>(); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("no database")));
        // A system whose creation throws must leave nothing behind, so that the next request makes
        // a fresh one, which succeeds here.
        EXPECT_EQ(world.GetExistingSystem<FailsToStart>(), nullptr);
        world.GetOrCreateSystem<FailsToStart>();
        EXPECT_EQ(FailsToStart::attempts, 2);
    }
    // Read after the world has ended. Y was created within X and so counts as newer, and the order
    // of ending is the exact reverse of that of creation.
    EXPECT_EQ(trace, "+X+Y+Z-Z-Y-X");
}

TEST(World, DefaultWorldIsTheOneMadeDefaultWhileItLives) {
    EXPECT_EQ(World::Default(), nullptr);
    {
        World world("Client");
        world.MakeDefault();
        EXPECT_EQ(World::Default(), &world);
    }
    // The world's end clears the default, so no caller is left with a pointer to a destroyed
    // world.
    EXPECT_EQ(World::Default(), nullptr);
}

}  // namespace
}  // namespace Tarvex::Engine

namespace Tarvex::Engine {
namespace {

// A frame shaped like the client's: a simulation root with buffers at its start and end, and a battle group
// whose three stages the flow switches on and off.
struct Snapshot {
    // Several snapshots may name the same unit, each from a different time.
    int unit = 0;
    int time = 0;
};
struct Unit {
    int id = 0;
};
// Holds no data: its presence alone marks a unit whose snapshots are gone.
struct Dying {};

class EndSimulation : public CommandBufferSystem {
public:
    EndSimulation() { UpdateLast(); }
};
class Simulation : public SystemGroup {};
class Battle : public SystemGroup {};
class BattleInitialization : public SystemGroup {};
class BattleSimulation : public SystemGroup {
public:
    // The stages carry their order in their constructors, so it holds however they are added to
    // the battle.
    BattleSimulation() { UpdateAfter<BattleInitialization>(); }
};
class BattlePresentation : public SystemGroup {
public:
    BattlePresentation() { UpdateAfter<BattleSimulation>(); }
};

/// Makes a unit, at once, for the first snapshot of each unit.
class SpawnUnits : public System {
    void OnCreate() override { RequireForUpdate(world().With<Snapshot>()); }
    void OnUpdate() override {
        // Collects the new ids first and creates the units after the loop, so the world does not
        // change while it is being walked. The list also catches a second snapshot of a unit found
        // in the same frame: 7, 3, 7 gives 7 and 3.
        std::vector<int> fresh;
        world().With<Snapshot>().Each([&](Snapshot& snapshot) {
            bool known = std::ranges::find(fresh, snapshot.unit) != fresh.end();
            world().With<Unit>().Each([&](Unit& unit) { known = known || unit.id == snapshot.unit; });
            if (!known) fresh.push_back(snapshot.unit);
        });
        for (const int id : fresh) world().Create(Unit{id});
    }
};

/// Ends old snapshots and marks units whose snapshots are all gone, through the end-of-simulation buffer.
class ExpireSnapshots : public System {
public:
    int now = 0;

private:
    void OnCreate() override { RequireForUpdate(world().With<Snapshot>()); }
    void OnUpdate() override {
        // Both kinds of change go to the end of the simulation, so the systems after this one
        // still see the frame as it was.
        CommandBuffer& end = world().GetOrCreateSystem<EndSimulation>().CreateCommandBuffer();
        std::vector<int> kept;
        world().With<Snapshot>().Each([&](Entity entity, Snapshot& snapshot) {
            // Snapshots up to two time steps old are kept: with now at 3, time 0 is below 1 and
            // goes, while time 1 stays.
            if (snapshot.time < now - 2) {
                end.Destroy(entity);
            } else {
                kept.push_back(snapshot.unit);
            }
        });
        // Leaving out units already marked keeps the mark from being recorded again.
        world().With<Unit>().Without<Dying>().Each([&](Entity entity, Unit& unit) {
            if (std::ranges::find(kept, unit.id) == kept.end()) end.Add<Dying>(entity);
        });
    }
};

/// Sees what the frame has made so far.
class Present : public System {
public:
    std::vector<std::string> seen;

private:
    // Has no requirement and so also runs when no snapshot is left, which the last line of the
    // test depends on.
    void OnUpdate() override {
        std::string line;
        world().With<Unit>().Each([&](Entity entity, Unit& unit) {
            line += std::to_string(unit.id) + (world().Has<Dying>(entity) ? "d " : " ");
        });
        seen.push_back(line + "/ " + std::to_string(world().With<Snapshot>().Count()));
    }
};

TEST(World, RunsAFrameOfNestedGroupsWithAnEndOfSimulationBuffer) {
    World world("Client");
    Simulation& simulation = world.AddRootGroup<Simulation>();
    simulation.Add<EndSimulation>();
    Battle& battle = simulation.Add<Battle>();
    auto& presentation = battle.Add<BattlePresentation>();  // added first; ordered by its rule
    auto& battleSimulation = battle.Add<BattleSimulation>();
    auto& initialization = battle.Add<BattleInitialization>();
    initialization.Add<SpawnUnits>();
    auto& expire = battleSimulation.Add<ExpireSnapshots>();
    auto& present = presentation.Add<Present>();
    // The flow of the game would switch the battle on; while it is off none of its stages run, and
    // no units are made from the snapshots below.
    battle.SetEnabled(false);

    world.Create(Snapshot{7, 0});
    world.Create(Snapshot{3, 1});
    world.Create(Snapshot{7, 1});
    world.Update();
    EXPECT_TRUE(present.seen.empty()) << "the battle is off";

    battle.SetEnabled(true);
    // This frame makes units 7 and 3 and records the end of one snapshot, but the presentation
    // still counts 3.
    expire.now = 3;  // the snapshots of time 0 are old
    world.Update();
    // Time 1 is now below 4 - 2, so the last two snapshots go and both units are marked, all at
    // the end of this frame.
    expire.now = 4;  // and those of time 1
    world.Update();
    // With no snapshots the spawning and expiring systems rest, and the presentation shows the
    // marks set before.
    world.Update();
    EXPECT_THAT(present.seen, ElementsAre("7 3 / 3", "7 3 / 2", "7d 3d / 0"))
        << "units in creation order; the end buffer's changes show in the next frame";
}

}  // namespace
}  // namespace Tarvex::Engine
