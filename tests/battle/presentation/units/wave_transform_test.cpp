/*
 * Checks what a wave effect tells its view when the player sits on the right: where it is, which
 * way it runs and which units it sweeps over. `WaveProbe` takes the view's place on the wave's
 * object and writes down each call. Units and wave are entities linked to scene objects, and two
 * world frames carry the data from the entities to the probe.
 */
#include <gmock/gmock.h>

#include "battle/presentation/effects/wave_view.h"
#include "battle/presentation/units/unit_links.h"
#include "engine/scene/object.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::BattlePlayerSide;

/// A wave's view that records what the wave transforms tell it.
class WaveProbe : public Engine::Behaviour, public Client::WaveView {
public:
    void SetDirection(int direction) override { directions.push_back(direction); }
    void SetPosition(float position) override { positions.push_back(position); }
    // Keeps the object behind the transform, so a test can compare it with the unit it made.
    // Repeats are kept too.
    void AddEnemy(Engine::Transform& enemy) override { enemies.push_back(&enemy.object()); }
    std::vector<int> directions;
    std::vector<float> positions;
    std::vector<Engine::Object*> enemies;
};

class WaveTransformTest : public BattleWorldFixture {
protected:
    Engine::Object& Bound(Engine::Entity entity, std::string name) {
        Engine::Object& object = scene.CreateObject(std::move(name));
        Client::LinkObject(*world, entity, object);
        return object;
    }
    Engine::Object& Unit(BattlePlayerSide side, std::string name) {
        Database::MinionData minion;
        minion.side = side;
        return Bound(world->Create(minion), std::move(name));
    }
};

// The right player sees the field mirrored: the opponent's wave runs towards the player's half and sweeps over the
// player's units, not over its caster's own.
TEST_F(WaveTransformTest, AnOpponentsWaveIsMirroredForTheRightPlayerAndSweepsOverThePlayersUnits) {
    Database::BattleInstance battle;
    Database::BattlePlayer own;
    own.side = BattlePlayerSide::Right;
    battle.players.Set(0, own);
    AddBattle(battle);
    Engine::Object& mine = Unit(BattlePlayerSide::Right, "Mine");
    // Nobody needs the returned object, but the unit has to exist: without it the wave could not
    // sweep over the wrong side.
    Unit(BattlePlayerSide::Left, "Theirs");
    Database::EffectData effect;
    effect.side = BattlePlayerSide::Left;
    effect.position = {3, 0};
    Engine::Object& waveObject = scene.CreateObject("Wave");
    WaveProbe& probe = waveObject.Add<WaveProbe>();
    Client::LinkObject(*world, world->Create(effect), waveObject);

    FrameAt(100);
    FrameAt(116);
    // Two frames ran and one entry is expected, so a direction sent in each frame would fail here.
    EXPECT_THAT(probe.directions, testing::ElementsAre(-1)) << "the direction is set once, for the opponent's side";
    ASSERT_FALSE(probe.positions.empty());
    // The effect lies at x = 3 on the field, which the mirrored view shows at -3.
    EXPECT_FLOAT_EQ(probe.positions.back(), -3.f);
    // Checked first because `Each` also passes on an empty list.
    EXPECT_FALSE(probe.enemies.empty());
    EXPECT_THAT(probe.enemies, testing::Each(&mine));
}

}  // namespace
}  // namespace Tarvex::Testing
