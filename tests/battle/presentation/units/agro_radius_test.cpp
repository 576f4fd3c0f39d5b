/*
 * Drives a card's drag record through frames and checks which minion panels carry the aggro mark.
 * Units are built first: a snapshot gives a minion, which is then linked to an object with a
 * spawned panel. The test then edits the drag record in the world and runs one frame per change.
 * The result is read back from the panels, as a flag and as a visible point.
 */
#include <gmock/gmock.h>

#include "battle/presentation/field/minion_health_bar.h"
#include "battle/presentation/field/minion_panel.h"
#include "battle/presentation/units/agro_radius_system.h"
#include "battle/presentation/units/unit_links.h"
#include "data/database/records.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"
#include "tests/battle/presentation/support/panels_screen.h"

namespace Tarvex::Testing {
namespace {

using Client::MinionPanel;
using Client::StartDragBattleCard;
using Database::BattlePlayerSide;
using Database::MinionData;

class AgroRadiusTest : public BattleWorldFixture {
protected:
    // The bar template names MinionPanelManager, so that type is registered before a panel spawns
    // from it. Point starts inactive, so a visible point shows that something switched it on.
    AgroRadiusTest() {
        content.Add("MinionBar",
                    "name: MinionBar\nwith: {MinionPanelManager: {PointIsInAgroRadius: Point}}\n"
                    "children: [{name: Point, active: false}]\n");
        runtime.registry().Add<Client::MinionPanelManager>();
        runtime.templates().SetSource(&content);
        scene.CreateObject("Screen").Add<PanelsScreen>();
    }

    /// A unit of `side` standing at (x, 0, 0), bound to an object with a spawned minion panel.
    MinionPanel& Unit(uint8_t index, BattlePlayerSide side, float x) {
        MinionData minion;
        minion.side = side;
        // The record and the object get the same place, so the distance comes out the same
        // whichever of the two is measured.
        minion.mposition = {x, 0};
        minion.mprevposition = {x, 0};
        AddMinionSnapshot(index, 100, minion);
        // The frame has to run before the link below, because front() needs a minion to exist
        // under this index.
        FrameAt(100);
        Engine::Object& object = scene.CreateObject("Unit" + std::to_string(index));
        object.transform().SetPosition({x, 0, 0});
        auto& panel = object.Add<MinionPanel>();
        panel.PanelPrefabMinion = "MinionBar";
        panel.Spawn(1, 100, 100, false, side != BattlePlayerSide::None, Database::MinionLayerType::Ground, 1);
        Client::LinkObject(*world, MinionsOf(index).front(), object);
        return panel;
    }

    // Flag and visible point must both be there, so false can mean that just one is missing. The
    // hero check therefore reads the flag itself.
    static bool Marked(const MinionPanel& panel) {
        const auto bar = panel.panel()->Get<Client::MinionPanelManager>();
        return panel.isInArgroRadius && bar && bar->PointIsInAgroRadius && bar->PointIsInAgroRadius->activeSelf();
    }
};

// While a card is dragged over the field the enemy minions within its aggro radius are marked; own units and
// heroes never are, and when the drag ends every mark goes and so does the drag record.
TEST_F(AgroRadiusTest, ADraggedCardMarksTheEnemyMinionsWithinItsRadiusUntilTheDragEnds) {
    AddBattle();
    MinionPanel& near = Unit(1, BattlePlayerSide::Right, 2);
    MinionPanel& far = Unit(2, BattlePlayerSide::Right, 8);
    MinionPanel& own = Unit(3, BattlePlayerSide::None, 1);
    MinionPanel& hero = Unit(4, BattlePlayerSide::Right, 1);
    // At distance 1 the hero is well inside the radius of 3, so only the tag sets it apart from an
    // enemy to be marked.
    world->Add(MinionsOf(4).front(), Database::MinionHeroTag{});
    ASSERT_TRUE(near.Spawned());

    const Engine::Entity drag =
        world->Create(StartDragBattleCard{.dragPosition = {0, 0, 0}, .state = 1, .agroRadius = 3});
    FrameAt(Now() + 16);
    EXPECT_TRUE(Marked(near)) << "2 away, within 3";
    EXPECT_FALSE(Marked(far)) << "8 away";
    EXPECT_FALSE(Marked(own)) << "an own unit";
    EXPECT_FALSE(hero.isInArgroRadius) << "a hero";

    // From x = 9 the near unit at 2 is 7 away and the far one at 8 is 1 away, so the marks swap.
    world->Get<StartDragBattleCard>(drag).dragPosition = {9, 0, 0};
    FrameAt(Now() + 16);
    EXPECT_FALSE(Marked(near)) << "the card moved away";
    EXPECT_TRUE(Marked(far));

    world->Get<StartDragBattleCard>(drag).state = 0;
    FrameAt(Now() + 16);
    EXPECT_FALSE(Marked(far)) << "the drag ended";
    EXPECT_FALSE(world->IsAlive(drag));
}

}  // namespace
}  // namespace Tarvex::Testing
