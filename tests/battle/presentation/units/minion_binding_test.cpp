/*
 * Checks how minions get their scene objects: which object is taken, when it counts as free, and
 * what the unit's starter is told. A test adds a battle, puts inactive objects into the pool or
 * registers them with the system, creates minions and runs two frames, since the binding needs one
 * frame to see new minions before it can act. A binding shows as a SceneTransform on the minion.
 * The same pool and system serve later requests, so the last tests follow objects across a
 * minion's death and a battle's end.
 */
#include <gmock/gmock.h>

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/sync/register_sync.h"
#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_links.h"
#include "data/database/unit_tables.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::BattlePlayerSide;
using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionState;

// Starts from values that a start would change: 255 is no number used here, and an empty
// timerPosition means that no centre was given, which differs from a centre at zero.
class FakeStarter : public Engine::Behaviour, public Client::UnitStarter {
public:
    void SetHero(bool hero) override { isHero = hero; }
    void SetTimerPosition(Vec3 position) override { timerPosition = position; }
    void MakeStarted(uint8_t number, bool enemy, const MinionData&, uint16_t) override {
        numberInSquad = number;
        isEnemy = enemy;
        started = true;
    }
    bool isHero = false, isEnemy = false, started = false;
    uint8_t numberInSquad = 255;
    std::optional<Vec3> timerPosition;
};

class MinionBindingTest : public BattleWorldFixture {
protected:
    // This is SetUp and not a constructor because ASSERT_EQ returns from its function, which a
    // constructor does not allow. The step has to come before the check, as the pooler publishes
    // itself when it starts.
    void SetUp() override {
        design = Database::Entities::Instance().List().front();
        Engine::Object& root = scene.CreateObject("Pooler");
        pooler = &root.Add<Client::ObjectPooler>();
        pooler->Minions = Engine::Ref<Client::ObjectsPool>(root.CreateChild("Minions").Add<Client::ObjectsPool>());
        runtime.RunSteps(1);  // the pooler starts
        ASSERT_EQ(Client::ObjectPooler::instance(), pooler);
    }

    // The player in slot 0 is the one at this device, so its side decides who is an enemy and
    // whether the field is mirrored.
    void Battle(BattlePlayerSide own) {
        Database::BattleInstance battle;
        Database::BattlePlayer player;
        player.side = own;
        battle.players.Set(0, player);
        AddBattle(battle);
    }
    // Puts one free object into the pool. It is inactive and listed under the design's prefab
    // name, which is how the binding finds it. Objects are handed out in the order of these calls,
    // so the first starter belongs to the first minion.
    FakeStarter& Pooled() {
        Engine::Object& unit = pooler->Minions->object().CreateChild(design.prefab);
        unit.CreateChild("Main");
        unit.SetActive(false);
        pooler->Minions->ListOf(design.prefab).emplace_back(unit);
        return unit.Add<FakeStarter>();
    }
    // Every minion has the same design and card_index 5, so those of one side that appear together
    // form one squad.
    Engine::Entity Minion(uint8_t index, BattlePlayerSide side, Vec2 at, float health = 100) {
        MinionData minion;
        minion.state = MinionState::Move;
        minion.side = side;
        minion.health = health;
        minion.card_index = 5;
        minion.mposition = at;
        return world->Create(minion, EntityDatabase{.index = index, .db = design.index});
    }
    // Needs a bound minion: the SceneTransform is read without a check, so tests assert that it is
    // there first.
    Engine::Object& ObjectOf(Engine::Entity entity) { return *world->Get<Client::SceneTransform>(entity).object; }

    Database::BinaryEntity design;
    Client::ObjectPooler* pooler = nullptr;
};

TEST_F(MinionBindingTest, ASquadFromThePoolIsNumberedAndItsFirstUnitCarriesTheCentre) {
    Battle(BattlePlayerSide::Left);
    FakeStarter* starters[] = {&Pooled(), &Pooled(), &Pooled()};
    // The centre is the mean of the three living units: x is (-6 - 7 - 8) / 3 = -7 and y is (1 + 2
    // + 3) / 3 = 2, which becomes z in the scene. Counting the fourth, which has no health, would
    // give -7.25 and 2.25.
    const Engine::Entity units[] = {
        Minion(1, BattlePlayerSide::Left, {-6, 1}), Minion(2, BattlePlayerSide::Left, {-7, 2}),
        Minion(3, BattlePlayerSide::Left, {-8, 3}), Minion(4, BattlePlayerSide::Left, {-8, 3}, 0)};
    FrameAt(100);  // the buckets see the minions
    FrameAt(116);
    for (int at = 0; at < 3; ++at) {
        ASSERT_TRUE(world->Has<Client::SceneTransform>(units[at])) << at;
        EXPECT_TRUE(starters[at]->started);
        EXPECT_EQ(starters[at]->numberInSquad, at);
        EXPECT_FALSE(starters[at]->isEnemy);
        EXPECT_EQ(ObjectOf(units[at]).Get<Client::EntityProxyBehaviour>()->Entity, units[at]);
        EXPECT_TRUE(ObjectOf(units[at]).activeSelf());
    }
    ASSERT_TRUE(starters[0]->timerPosition.has_value());
    EXPECT_FLOAT_EQ(starters[0]->timerPosition->x, -7.f);
    EXPECT_FLOAT_EQ(starters[0]->timerPosition->z, 2.f);
    EXPECT_FALSE(world->Has<Client::SceneTransform>(units[3])) << "a minion without health is never bound";
}

TEST_F(MinionBindingTest, ARightPlayerSeesTheFieldMirroredAndEnemiesFacingBack) {
    Battle(BattlePlayerSide::Right);
    FakeStarter& enemy = Pooled();
    FakeStarter& own = Pooled();
    // For a right player the sign of x flips, so 3 becomes -3. Facing is separate: it is a
    // negative x scale on Main, and only the enemy gets it.
    const Engine::Entity enemyUnit = Minion(1, BattlePlayerSide::Left, {3, 1});
    const Engine::Entity ownUnit = Minion(2, BattlePlayerSide::Right, {4, 1});
    FrameAt(100);
    FrameAt(116);
    EXPECT_FLOAT_EQ(ObjectOf(enemyUnit).transform().position().x, -3.f);
    EXPECT_TRUE(enemy.isEnemy);
    EXPECT_FALSE(own.isEnemy);
    EXPECT_LT(ObjectOf(enemyUnit).Find("Main")->transform().localScale().x, 0.f);
    EXPECT_GT(ObjectOf(ownUnit).Find("Main")->transform().localScale().x, 0.f);
}

TEST_F(MinionBindingTest, RegisteredObjectsGoFirstInTheirOrder) {
    Battle(BattlePlayerSide::Left);
    auto& binding = world->GetOrCreateSystem<Client::MinionGameObjectInitializationSystem>();
    Engine::Object& trap = scene.CreateObject("Trap");
    trap.SetActive(false);
    // Registered before the pool gets its object, and taken before it. The trap has neither a Main
    // child nor a starter, and it is bound all the same.
    binding.Spawned(design.index, trap);
    Pooled();
    const Engine::Entity first = Minion(1, BattlePlayerSide::Left, {-5, 0});
    const Engine::Entity second = Minion(2, BattlePlayerSide::Left, {-5, 0});
    FrameAt(100);
    FrameAt(116);
    EXPECT_EQ(&ObjectOf(first), &trap);
    EXPECT_NE(&ObjectOf(second), &trap);
}

TEST_F(MinionBindingTest, AFailedLoadLeavesTheMinionFreeForTheNextRequest) {
    Battle(BattlePlayerSide::Left);
    const Engine::Entity unit = Minion(1, BattlePlayerSide::Left, {-5, 0});
    FrameAt(100);
    FrameAt(116);  // no free object, and nothing to load it from
    EXPECT_FALSE(world->Has<Client::SceneTransform>(unit));
    // The failed attempt must not leave the minion marked as being served, or this new object
    // would stay unused. One more frame is enough, as the minion is already known.
    FakeStarter& starter = Pooled();
    FrameAt(132);
    EXPECT_TRUE(world->Has<Client::SceneTransform>(unit));
    EXPECT_TRUE(starter.started);
}

TEST_F(MinionBindingTest, AnObjectPutAwayWhileItsMinionLivesIsNotHandedOut) {
    Battle(BattlePlayerSide::Left);
    Pooled();
    const Engine::Entity kept = Minion(1, BattlePlayerSide::Left, {-5, 0});
    FrameAt(100);
    FrameAt(116);
    Engine::Object& first = ObjectOf(kept);
    first.SetActive(false);  // the end of preparation puts away the units of a squad left in the row

    // Being inactive is not enough to be free: the object is still linked to a live minion.
    // Handing it out would leave two minions moving one object.
    const Engine::Entity next = Minion(2, BattlePlayerSide::Left, {-6, 0});
    FrameAt(132);
    FrameAt(148);
    EXPECT_FALSE(world->Has<Client::SceneTransform>(next)) << "the only inactive object still stands for a live minion";
    EXPECT_EQ(&ObjectOf(kept), &first);

    world->Destroy(kept);
    // Destroying the minion releases the object with no further call, and the waiting minion gets
    // it in the next frame.
    FrameAt(164);
    ASSERT_TRUE(world->Has<Client::SceneTransform>(next)) << "free again once its minion is gone";
    EXPECT_EQ(&ObjectOf(next), &first);
}

TEST_F(MinionBindingTest, ANextBattleForgetsTheObjectsRegisteredInTheLast) {
    Battle(BattlePlayerSide::Left);
    auto& binding = world->GetOrCreateSystem<Client::MinionGameObjectInitializationSystem>();
    Engine::Object& stale = scene.CreateObject("Trap");
    stale.SetActive(false);
    binding.Spawned(design.index, stale);
    // Registered objects go before pooled ones, so without this reset the stale trap would be
    // bound to the first minion below.
    Client::ResetReplication(*world);

    Pooled();
    const Engine::Entity unit = Minion(1, BattlePlayerSide::Left, {-5, 0});
    FrameAt(100);
    FrameAt(116);
    ASSERT_TRUE(world->Has<Client::SceneTransform>(unit));
    EXPECT_NE(&ObjectOf(unit), &stale) << "an object of the last battle's scene is not bound in the next";
}

}  // namespace
}  // namespace Tarvex::Testing
