/*
 * Takes a shipped unit template through the object pool, once for each player side, with graphics
 * set up but not presented. The fixture loads the project's content and instantiates the pooler; a
 * minion in the world then makes the pool supply an object, which the tests reach through the
 * entity's `SceneTransform`. A frame advances the clock, ticks the runtime and updates the world,
 * so an object that the world asks for arrives in a later tick. The first test follows one unit
 * from its arrival to its return, the second lets the minion go while its object still loads.
 */
#include <gmock/gmock.h>

#include <memory>

#include "app/app/register_all.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_links.h"
#include "data/database/unit_tables.h"
#include "engine/core/build_info.h"
#include "engine/core/color.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::MinionData;
using Database::MinionState;

/// The shipped unit templates in a battle world that draws: a unit is loaded into the pool, falls in, walks to
/// where the stand-in says, dies, and its object goes back to the pool inactive.
class UnitTemplatesTest : public BattleWorldFixture, public testing::WithParamInterface<Database::BattlePlayerSide> {
protected:
    UnitTemplatesTest()
        : display({.size = {320, 200}, .vsync = false}),
          catalogue(Engine::Catalogue::Load(Engine::ProjectFolder() / "content")),
          graphics(runtime, display, catalogue),
          assets(runtime, catalogue) {
        Engine::SetPalette(catalogue.Read("palette"));
        // Types and template source come before the `Instantiate` below, which has to find the
        // template by name and build the components it lists.
        App::RegisterAll(runtime.registry());
        runtime.templates().SetSource(&catalogue);
        pooler = runtime.templates()
                     .Instantiate("minions/object_pooler", &scene.CreateObject("Field"))
                     ->Get<Client::ObjectPooler>()
                     .Get();
        // Handed over before the first step, since the pooler starts in that step and needs to
        // load from then on.
        pooler->assets = &assets;
        graphics.present = false;
        graphics.drawInPhase = false;
    }

    // Posts the same state again in each frame, stamped with the current time, before the world
    // updates. The unit is thus fed as a running battle would feed it, and a changed `minion`
    // takes effect from the next frame.
    void Frame(MinionData minion) {
        AddMinionSnapshot(kIndex, Now(), minion, kArcher);
        clock.Advance(Engine::Runtime::kStepSpan);
        runtime.Tick();
        world->Update();
    }
    void Frames(int count, const MinionData& minion) {
        for (int i = 0; i < count; ++i) Frame(minion);
    }
    // Null means either that the minion is not in the world or that it has no object yet, which is
    // the normal state while the template loads.
    Engine::Object* UnitObject() {
        const auto found = MinionsOf(kIndex);
        if (found.empty()) return nullptr;
        const auto* bound = world->Find<Client::SceneTransform>(found.front());
        return bound ? bound->object.Get() : nullptr;
    }

    static constexpr uint8_t kIndex = 7;
    static constexpr uint16_t kArcher = 2;
    // The order of these members matters: `graphics` and `assets` take references to `display` and
    // `catalogue` in the constructor, and members are built in the order of declaration.
    Engine::Display display;
    Engine::Catalogue catalogue;
    Engine::Graphics graphics;
    Engine::Assets assets;
    Client::ObjectPooler* pooler = nullptr;
};

// Either side sees its own army on the left half, walking right.
TEST_P(UnitTemplatesTest, AShippedUnitFallsInWalksDiesAndReturnsToItsPool) {
    const Database::BattlePlayerSide side = GetParam();
    // Field coordinates are mirrored for the right side. There the minion is placed at x = 6 with
    // rotation -90, and the view has to turn that into x = -6 heading right, the same result as
    // for the left side, whose values go in as -6 and 90.
    const float mirror = side == Database::BattlePlayerSide::Right ? -1.f : 1.f;
    Database::BattleInstance battle;
    battle.status = Database::BattleInstanceStatus::Playing;
    battle.timer = 60000;
    Database::BattlePlayer own;
    own.side = side;
    battle.players.Set(0, own);
    AddBattle(battle);
    runtime.RunSteps(1);  // the pooler starts and copies its effects

    MinionData minion;
    minion.state = MinionState::Move;
    minion.side = side;
    minion.health = 100;
    minion.card_index = kArcher;
    minion.appearTime = 100;
    minion.mspeed = 100;
    minion.aspeed = 100;
    minion.layer = Database::MinionLayerType::Ground;
    // The second field coordinate ends up as the scene's z; the scene's y is the height, which
    // falls to 0 as the unit lands.
    minion.mposition = {-6 * mirror, 2};
    minion.mrotation = static_cast<int16_t>(90 * mirror);
    Frames(10, minion);
    Engine::Object* unit = UnitObject();
    ASSERT_NE(unit, nullptr) << "the template was loaded into the pool and bound";
    EXPECT_TRUE(unit->activeSelf());
    // A unit hangs under the same parent in use and at rest, as the check after the death shows.
    // Only its active flag tells the two apart.
    EXPECT_EQ(unit->parent(), &pooler->Minions->object());
    EXPECT_FALSE(pooler->Effects->pooledObjects.empty()) << "the effect copies are made at the start";

    // The posted position stays the same throughout, so the unit must have settled on it by now
    // instead of moving on.
    Frames(90, minion);
    EXPECT_NEAR(unit->transform().position().x, -6, 0.01f);
    EXPECT_NEAR(unit->transform().position().y, 0, 0.01f) << "it has landed";
    EXPECT_TRUE(unit->Find("Main/Geometry")->activeSelf());
    EXPECT_NEAR(unit->transform().position().z, 2, 0.01f);
    EXPECT_NEAR(unit->transform().forward().x, 1, 0.05f) << "turned to its heading";
    EXPECT_GT(unit->Find("Main")->transform().localScale().x, 0) << "an own unit is not mirrored";

    minion.state = MinionState::Death;
    minion.health = 0;
    // The death is told twice: by the state in the snapshots and by this component, which carries
    // the time at which it expires.
    world->Add(MinionsOf(kIndex).front(), Database::StateDeath{.expire = Now() + 500});
    Frames(60 * 5, minion);
    EXPECT_FALSE(unit->activeSelf()) << "the death's burst gave the unit back";
    EXPECT_EQ(unit->parent(), &pooler->Minions->object());
    // The child must be off again by the time the object is back, or the next minion to take it
    // would start with the burst showing.
    EXPECT_FALSE(unit->Find("DeathEffect")->activeSelf());
}

// A unit object still loading when its minion goes arrives to find nobody: it stays free in the pool, unbound,
// and the next minion of its kind takes it.
TEST_P(UnitTemplatesTest, AnObjectThatArrivesAfterItsMinionWentStaysFreeForTheNext) {
    Database::BattleInstance battle;
    battle.status = Database::BattleInstanceStatus::Playing;
    battle.timer = 60000;
    Database::BattlePlayer own;
    own.side = GetParam();
    battle.players.Set(0, own);
    AddBattle(battle);
    runtime.RunSteps(1);
    Database::BinaryEntity archer;
    // The record supplies the prefab, which is the key under which the pool files its objects.
    ASSERT_TRUE(Database::Entities::Instance().Get(kArcher, archer));

    MinionData minion;
    minion.state = MinionState::Move;
    minion.side = GetParam();
    minion.health = 100;
    minion.card_index = kArcher;
    // Creates the entity directly instead of posting a snapshot, so that the test decides in which
    // frame it exists and when it is gone.
    const auto make = [&](uint8_t index) {
        return world->Create(minion, Database::EntityDatabase{.index = index, .db = kArcher});
    };
    const Engine::Entity gone = make(kIndex);
    // Same order as the fixture's `Frame` but with no snapshot, so the world holds only the
    // minions that `make` created.
    const auto frame = [&] {
        clock.Advance(Engine::Runtime::kStepSpan);
        runtime.Tick();
        world->Update();
    };
    frame();  // asks the pool, which has to load one
    world->Destroy(gone);
    // A reference and not a copy: the loop below watches this very list until the load adds an
    // object to it, for 120 frames at most.
    const auto& pooled = pooler->Minions->pooledObjects[archer.prefab];
    for (int step = 0; step < 120 && pooled.empty(); ++step) frame();
    ASSERT_EQ(pooled.size(), 1u) << "the load came in";
    Engine::Object* late = pooled.front().Get();
    EXPECT_FALSE(late->activeSelf()) << "nobody took it";

    // Another index but the same card: the pool matches by prefab, so the waiting object fits. Two
    // frames suffice as nothing has to be loaded.
    const Engine::Entity next = make(kIndex + 1);
    frame();
    frame();
    const auto* bound = world->Find<Client::SceneTransform>(next);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->object.Get(), late);
    EXPECT_TRUE(late->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BothSides, UnitTemplatesTest,
                         testing::Values(Database::BattlePlayerSide::Left, Database::BattlePlayerSide::Right));

}  // namespace
}  // namespace Tarvex::Testing
