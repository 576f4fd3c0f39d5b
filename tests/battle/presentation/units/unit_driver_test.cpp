/*
 * Checks the driver that takes one unit object through its life: start, hidden wait, fall,
 * showing, forced return and reuse. MakeStarted sets the side and the delay, and the runtime's
 * fixed steps then move the unit along. Switching the object off and on stands for a trip through
 * the pool and must bring back the template's look. The last tests cover team colours and the
 * static rules for opening positions, turning and mirroring, which need no scene.
 */
#include <gmock/gmock.h>

#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/units/init_extensions.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "battle/presentation/units/object_pools.h"
#include "data/database/settings.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::MinionInitBehaviour;
using Database::MinionData;

// Empty until the first call, so a panel that was told to show can be told from one that was told
// nothing.
class PanelProbe : public Engine::Behaviour, public Client::PanelVisibility {
public:
    void HidePanel(bool hide) override { hidden = hide; }
    std::optional<bool> hidden;
};

class UnitDriverTest : public BattleWorldFixture {
protected:
    /// A unit object as the templates make it: a driver, the mirrored part, a body, a shadow and a panel.
    MinionInitBehaviour& Unit(std::string name) {
        // Builds the parts by hand and gives them to the driver as references. Panels are recorded
        // in the order of the calls, so panels[rank] belongs to units[rank].
        Engine::Object& unit = scene.CreateObject(std::move(name));
        Engine::Object& main = unit.CreateChild("Main");
        Engine::Object& body = main.CreateChild("Geometry");
        Engine::Object& shadow = unit.CreateChild("Shadow");
        panels.push_back(&unit.Add<PanelProbe>());
        auto& driver = unit.Add<MinionInitBehaviour>();
        driver.main = Engine::Ref<Engine::Object>(main);
        driver.geometry = Engine::Ref<Engine::Object>(body);
        driver.shadow = Engine::Ref<Engine::Object>(shadow);
        driver.timeOfFalling = 0.2f;
        return driver;
    }
    // The card_index marks the unit as played from a card, and appearTime is its delay in
    // milliseconds.
    static MinionData CardUnit(uint16_t appearTime) {
        MinionData minion;
        minion.card_index = 1;
        minion.appearTime = appearTime;
        minion.layer = Database::MinionLayerType::Ground;
        return minion;
    }
    static float Seconds(int steps) { return static_cast<float>(steps) * Engine::GameTime::kStep; }
    /// Steps until `done` holds; the number of steps, or -1 after `limit`.
    int StepsUntil(const std::function<bool()>& done, int limit = 240) {
        // The condition is tested before each step, so one that already holds gives 0 and moves no
        // time. It is not tested again after the last step.
        for (int steps = 0; steps < limit; ++steps) {
            if (done()) return steps;
            runtime.Step(false);
        }
        return -1;
    }

    std::vector<PanelProbe*> panels;
};

// Both units start at time zero and differ only in rank, so the gap between their falls comes from
// the rank alone.
TEST_F(UnitDriverTest, AnEnemySquadIsHiddenThenFallsInRankOrderAndShowsAFrameAfterItsFallBegins) {
    const int32_t alternate = Database::Settings::Get<Database::BaseBattleSettings>().timeOfAlternateAppear;
    MinionInitBehaviour* units[] = {&Unit("A"), &Unit("B")};
    for (uint8_t rank = 0; rank < 2; ++rank) units[rank]->MakeStarted(rank, true, CardUnit(500), 1);
    for (MinionInitBehaviour* unit : units) {
        EXPECT_FALSE(unit->shadow->activeSelf()) << "an enemy card unit waits hidden for its turn";
        EXPECT_LT(unit->main->transform().localScale().x, 0) << "the enemy is mirrored";
    }
    for (int rank = 0; rank < 2; ++rank) {
        // The wait grows with the rank, starting at one share for rank 0. If alternate were 100,
        // the units would fall after 0.6 and 0.7 seconds.
        const float delay = static_cast<float>(500 + alternate * (rank + 1)) / 1000.f;
        // The fall begins by lifting the unit, so a height above 3.9 marks its first moment. The
        // runtime's clock can be compared directly with the delay because no step ran before
        // MakeStarted.
        const int steps = StepsUntil([&] { return units[rank]->transform().localPosition().y > 3.9f; });
        ASSERT_GE(steps, 0) << rank;
        EXPECT_NEAR(static_cast<float>(runtime.time().time), delay, 2 * Engine::GameTime::kStep) << rank;
        EXPECT_FALSE(units[rank]->shadow->activeSelf());
        // The unit is still hidden in the step that lifts it. This one step is the whole gap
        // between the start of the fall and the showing.
        runtime.Step(false);
        EXPECT_TRUE(units[rank]->shadow->activeSelf()) << "visible one frame after the fall begins";
        EXPECT_EQ(panels[static_cast<size_t>(rank)]->hidden, std::optional<bool>(false));
    }
    EXPECT_GE(StepsUntil([&] { return units[1]->transform().localPosition().y == 0; }), 0) << "it lands";
}

// Gives the first life traits that must not survive: the enemy's mirroring, the hidden flag and a
// running countdown to disposal.
TEST_F(UnitDriverTest, AReusedObjectStartsFromTheTemplatesLookNotFromItsLastLife) {
    MinionInitBehaviour& unit = Unit("A");
    unit.MakeStarted(0, true, CardUnit(0), 1);
    unit.isHiddenAfterSpawn = true;
    unit.MakeForceDisposing();
    runtime.RunSteps(30);
    ASSERT_TRUE(unit.object().activeSelf()) << "the countdown has not run out";

    // Off and on again is all the reuse there is; no reset method is called, so the driver has to
    // clean up on these events.
    unit.object().SetActive(false);
    unit.object().SetActive(true);
    EXPECT_FALSE(unit.isHiddenAfterSpawn);
    EXPECT_FALSE(unit.isForceDisposing);
    unit.MakeStarted(0, false, CardUnit(0), 1);
    EXPECT_GT(unit.main->transform().localScale().x, 0) << "an own unit faces its own way, whatever it was before";
    // Mirroring has to set the sign of the scale, not multiply by -1, or the second start would
    // turn the unit back.
    unit.MakeStarted(0, true, CardUnit(0), 1);
    unit.MakeStarted(0, true, CardUnit(0), 1);
    EXPECT_LT(unit.main->transform().localScale().x, 0) << "starting twice as an enemy does not flip it back";
    runtime.RunSteps(300);
    EXPECT_TRUE(unit.object().activeSelf()) << "the old countdown does not return the reused object";
}

// An enemy witch shoots red and a hidden unit has its particles off; back in the pool, the object takes its own
// shot and particles again, so an own witch after an enemy one shoots its own colour and every spark is seen.
TEST_F(UnitDriverTest, AReusedWitchShootsItsOwnColourAndItsParticlesComeBack) {
    // The glow and the bullets are added after the driver, so the object has to be switched off
    // and on once before its particles are known to it.
    MinionInitBehaviour& unit = Unit("Witch");
    Engine::Object& glow = unit.object().CreateChild("Glow");
    glow.Add<Engine::ParticleSystem>();
    auto& shot = unit.object().Add<Client::RangeHitEffect>();
    shot.Bullet = Engine::Ref<Engine::Object>(unit.object().CreateChild("Bullet"));
    auto& witch = unit.object().Add<Client::WitchBehaviour>();
    witch.RedBullet = Engine::Ref<Engine::Object>(unit.object().CreateChild("RedBullet"));
    unit.object().SetActive(false);
    unit.object().SetActive(true);  // as the pool hands it out: its particles are collected now

    unit.MakeStarted(0, true, CardUnit(0), 1);
    EXPECT_FALSE(glow.activeSelf()) << "an enemy card unit waits hidden";
    // Showing the enemy witch overwrites the Bullet reference with the red one. The unit is then
    // hidden again, so that it goes back with its particles off and the wrong bullet set.
    unit.DoMinionVisible(true);
    EXPECT_EQ(shot.Bullet.Get(), witch.RedBullet.Get());
    unit.DoMinionInvisible();

    unit.object().SetActive(false);
    unit.object().SetActive(true);
    EXPECT_TRUE(glow.activeSelf()) << "the particles switched off in the last life are on again";
    // Checks the name because the reference itself was replaced: the object must have kept its own
    // bullet somewhere to restore it.
    EXPECT_EQ(shot.Bullet->name(), "Bullet");
    unit.MakeStarted(0, true, CardUnit(0), 1);
    EXPECT_FALSE(glow.activeSelf()) << "and collected again, so the next hiding reaches them";
}

TEST_F(UnitDriverTest, AForcedReturnGivesTheObjectBackFourSecondsLaterAndAMissingRecordStartsNothing) {
    MinionInitBehaviour& unit = Unit("A");
    unit.MakeStarted(0, false, CardUnit(0), 1);
    unit.MakeForceDisposing();
    // Two steps short of four seconds the object is still out; three more end one step past them.
    // The countdown is thus fixed to within a few steps on both sides.
    runtime.RunSteps(Engine::GameTime::kStepsPerSecond * 4 - 2);
    EXPECT_TRUE(unit.object().activeSelf());
    runtime.RunSteps(3);
    EXPECT_FALSE(unit.object().activeSelf());

    MinionInitBehaviour& other = Unit("B");
    // The unit is started as an enemy but has no design record, so nothing may be applied: it
    // stays a non-enemy and its shadow is not hidden for the wait.
    other.MakeStarted(0, true, CardUnit(0), 60000);
    EXPECT_FALSE(other.IsEnemy()) << "an unknown design entity leaves the unit unstarted";
    EXPECT_TRUE(other.shadow->activeSelf());
}

// Two colours make 0 and 1 the valid teams. Team 2 is refused, and the refusal leaves the team set
// before it.
TEST_F(UnitDriverTest, TeamColoursRefuseATeamWithoutAColour) {
    MinionInitBehaviour& unit = Unit("A");
    auto& team = unit.object().Add<Client::TeamColorBehaviour>();
    team.colors = {Engine::Color::FromRgb(0x04B5FE), Engine::Color::FromRgb(0xD04213)};
    EXPECT_TRUE(team.SetTeam(1));
    EXPECT_FALSE(team.SetTeam(2));
    EXPECT_EQ(team.TeamID(), 1);
}

// Uses static functions on plain records, so it runs without the fixture's world.
TEST(MinionTransforms, PositionsWaitForThePreparationsLastTwoSecondsAndTurnsCloseTheGapByTheStep) {
    struct Case {
        Database::BattleInstanceStatus status;
        int32_t timer;
        bool open;
    };
    using Status = Database::BattleInstanceStatus;
    // The timer counts down in milliseconds and the limit is inclusive: with 2500 left positions
    // stay closed, with exactly 2000 they open. Outside Prepare the timer is not what decides:
    // waiting is closed at 0 and playing is open at 90000.
    for (const Case& c : {Case{Status::Waiting, 0, false}, Case{Status::Prepare, 2500, false},
                          Case{Status::Prepare, 2000, true}, Case{Status::Playing, 90000, true}}) {
        Database::BattleInstance battle;
        battle.status = c.status;
        battle.timer = c.timer;
        EXPECT_EQ(Client::MinionTransformSystem::PositionsOpen(battle), c.open)
            << static_cast<int>(c.status) << " " << c.timer;
    }
    // A step of 0.05 closes a quarter of the gap, 20 of 80 degrees, and 0.2 closes all of it. Both
    // fit a share of five times the step.
    const Quat quarter = Client::MinionTransformSystem::Turn(FromEuler({0, 0, 0}), 80, 0.05f);
    EXPECT_NEAR(ToEuler(quarter).y, 20, 0.5f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    const Quat snapped = Client::MinionTransformSystem::Turn(FromEuler({0, 0, 0}), -90, 0.2f);
    EXPECT_NEAR(std::abs(glm::dot(snapped, FromEuler({0, -90, 0}))), 1, 1e-4f) << "a long step snaps to the yaw";

    // Slot 0 holds the player whose view counts, so a right side there gives -1, the factor that
    // mirrors the field.
    Database::BattleInstance right;
    Database::BattlePlayer player;
    player.side = Database::BattlePlayerSide::Right;
    right.players.Set(0, player);
    EXPECT_EQ(Client::MirroringSign(right), -1);
}

}  // namespace
}  // namespace Tarvex::Testing
