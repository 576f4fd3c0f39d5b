/*
 * Checks that the highlight needs a unit that is both of the other side and on the hero layer.
 * AddBattle stores the player's own side, AddUnit puts units into the world, and a frame runs
 * before each look at Highlighted.
 */
#include <gtest/gtest.h>

#include "battle/interface/placement/field_highlights.h"
#include "battle/presentation/units/unit_links.h"
#include "data/battle/minion_records.h"
#include "tests/battle/interface/placement/placement_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::BattlePlayerSide;

class FieldHighlightsTest : public PlacementFixture {
protected:
    void AddBattle(BattlePlayerSide own) {
        Database::BattleInstance battle;
        Database::BattlePlayer player;
        player.side = own;
        battle.players.count = 2;
        // Only slot 0 is filled in, with the player's own side; the second player counted above
        // keeps its default values.
        battle.players.Set(0, player);
        world.Create(battle);
    }
    void AddUnit(BattlePlayerSide side, Database::MinionLayerType layer) {
        Engine::Object& object = scene.CreateObject("Unit");
        Database::MinionData minion;
        minion.side = side;
        minion.layer = layer;
        const Engine::Entity entity = world.Create(minion);
        world.Add(entity, Database::EntityDatabase{});
        world.Add(entity, SceneTransform{Engine::Ref<Engine::Object>(object)});
    }
};

TEST_F(FieldHighlightsTest, TheOpposingHeroIsTheOneOfTheOtherSide) {
    AddBattle(BattlePlayerSide::Right);
    auto& highlight = scene.CreateObject("Highlight").Add<ShowEnemyHighlightBehaviour>();
    // Each of these two units meets just one half of the condition: the first is a hero but on the
    // player's side, the second is an enemy but on the ground layer.
    AddUnit(BattlePlayerSide::Right, Database::MinionLayerType::Hero);
    AddUnit(BattlePlayerSide::Left, Database::MinionLayerType::Ground);
    Frame();
    EXPECT_FALSE(highlight.Highlighted()) << "the own hero and an enemy unit are no goal";
    AddUnit(BattlePlayerSide::Left, Database::MinionLayerType::Hero);
    Frame();
    EXPECT_TRUE(highlight.Highlighted()) << "the left-hand hero opposes a player on the right";
}

}  // namespace
}  // namespace Tarvex::Client
