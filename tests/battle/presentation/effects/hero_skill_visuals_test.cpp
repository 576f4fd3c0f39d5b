/*
 * Runs hero skill effects frame by frame and compares what they show with times and places worked
 * out beforehand. Apart from the size check of the trap ring, the tests build their objects in the
 * fixture's scene, fill in the behaviour's fields and let the runtime step, 60 frames to a second.
 * The first wave is fed its front and its units by the test, while the plague, the sword, the heal
 * and the traps run on from a single start.
 */
#include <gmock/gmock.h>

#include "battle/presentation/effects/plague_sweep.h"
#include "battle/presentation/effects/plague_wave.h"
#include "battle/presentation/effects/sonnelon_rirudava_meris_visuals.h"
#include "battle/presentation/effects/zuvadu_visuals.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::JusticeSwordBehavior;
using Client::SwordStates;
using Client::WaveEffectBehaviour;

/// Notes the order in which the parts of an effect are put away.
class DisableProbe : public Engine::Behaviour {
public:
    // Not owned, and while it is null a disable goes unnoted. The vector must outlive the probe,
    // or the pointer must be cleared first.
    std::vector<std::string>* order = nullptr;

protected:
    void OnDisable() override {
        if (order) order->push_back(object().name());
    }
};

class HeroSkillVisualsTest : public BattleWorldFixture {
protected:
    void Steps(int count) {
        for (int step = 0; step < count; ++step) runtime.Step(false);
    }
};

TEST_F(HeroSkillVisualsTest, WaveProgressRunsFromTheCastersEndAndMarksEachUnitOnceAsTheFrontPasses) {
    // Progress is the way covered in the direction of travel over a field 25 wide: (x * direction
    // + 12.5) / 25. For x 5 and direction -1 that is 7.5 / 25 = 0.3.
    EXPECT_FLOAT_EQ(WaveEffectBehaviour::ProgressAt(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(WaveEffectBehaviour::ProgressAt(5, -1), 0.3f);
    EXPECT_FLOAT_EQ(WaveEffectBehaviour::ProgressAt(-12.5f, 1), 0);

    Engine::Object& waveObject = scene.CreateObject("Wave");
    auto& wave = waveObject.Add<WaveEffectBehaviour>();
    Engine::Object& ahead = scene.CreateObject("Ahead");
    ahead.transform().SetLocalPosition({3, 0, 1});
    Engine::Object& behind = scene.CreateObject("Behind");
    behind.transform().SetLocalPosition({-13, 0, 0});
    Steps(1);
    wave.SetDirection(1);
    wave.SetPosition(0);
    Steps(1);
    EXPECT_FALSE(wave.inited()) << "a front at 0 is not yet a wave";

    // Both units are offered again on every frame, so the wave itself has to drop repeats, or the
    // unit at 3 would be listed many times by the end. The front starts at -12, already past the
    // unit at -13.
    for (float x = -12; x <= 12; x += 1) {
        wave.SetPosition(x);
        wave.AddEnemy(ahead.transform());
        wave.AddEnemy(behind.transform());
        Steps(1);
        if (x < 3) EXPECT_TRUE(wave.hit().empty()) << "front at " << x;
        if (x == 3) ASSERT_EQ(wave.hit().size(), 1u) << "the first frame with the front at the unit";
    }
    ASSERT_EQ(wave.hit().size(), 1u) << "once, and never the unit that stood behind the caster's end";
    EXPECT_EQ(wave.hit().front().Get(), &ahead.transform());
    EXPECT_FLOAT_EQ(wave.progress(), WaveEffectBehaviour::ProgressAt(12, 1));

    waveObject.SetActive(false);
    EXPECT_TRUE(wave.hit().empty()) << "the lists live for one wave";
}

// The self-timed plague: the charge for its delay, then the sweep over its duration; each unit that stood ahead of
// the front is marked once as the front passes it, and one that stood behind never is.
TEST_F(HeroSkillVisualsTest, APlagueChargesThenSweepsTheUnitsOnceAndStops) {
    // These values fit a way of 24 units centred on 0, (0.625 - 0.5) * 24 = 3, not the 25 of the
    // other wave.
    EXPECT_FLOAT_EQ(Client::WaveProgressScript::FrontAt(0.5f), 0);
    EXPECT_FLOAT_EQ(Client::WaveProgressScript::FrontAt(0.625f), 3);

    Engine::Object& units = scene.CreateObject("Units");
    Engine::Object& sweepObject = units.CreateChild("Sweep");
    auto& sweep = sweepObject.Add<Client::WaveProgressScript>();
    const auto unitAt = [&](const char* name, float x) -> Client::MinionInitBehaviour& {
        Engine::Object& unit = units.CreateChild(name);
        unit.transform().SetLocalPosition({x, 0, 1});
        return unit.Add<Client::MinionInitBehaviour>();
    };
    Client::MinionInitBehaviour& ahead = unitAt("Ahead", 3);
    unitAt("Behind", -12.5f);
    Engine::Object& charge = scene.CreateObject("Charge");
    charge.SetActive(false);
    auto& plague = scene.CreateObject("Plague").Add<Client::PlagueSkill>();
    plague.delay = 1;
    plague.duration = 2;
    plague.fxc1 = Engine::Ref<Engine::Object>(charge);
    plague.wps = Engine::Ref<Client::WaveProgressScript>(sweep);

    plague.StartWawe();
    EXPECT_TRUE(charge.activeSelf()) << "the charge shows";
    // Counted from the start, frame 55 is inside the delay and frame 65 is 5 frames into the sweep
    // of 120. At frame 125 the progress is 65 / 120 = 0.54 with the front near 1, at frame 145 it
    // is 85 / 120 = 0.71 with the front near 5, so the unit at 3 is passed between those two
    // checks.
    Steps(55);
    EXPECT_FALSE(sweep.started()) << "still charging after 55 of the 60 frames of the delay";
    Steps(10);
    EXPECT_TRUE(plague.wawing());
    EXPECT_TRUE(sweep.started());
    Steps(60);
    EXPECT_TRUE(sweep.marked().empty()) << "half way the front is at 0, short of the unit at 3";
    Steps(20);
    ASSERT_EQ(sweep.marked().size(), 1u) << "past 0.625 the front has passed the unit at 3";
    EXPECT_EQ(sweep.marked().front().Get(), &ahead);
    // Had this call begun a new run, its delay and sweep would take 180 more frames and the plague
    // would still be active after the 60 below.
    plague.StartWawe();
    EXPECT_TRUE(plague.active()) << "a running plague ignores a second start";
    Steps(60);
    EXPECT_FALSE(plague.active()) << "over after its two seconds";
    EXPECT_FALSE(sweep.started());
    EXPECT_TRUE(sweep.marked().empty()) << "the lists live for one wave";
    EXPECT_FLOAT_EQ(sweep.Progress(), 1);
}

// A wait of 0 is the edge case: the Grounded state may then last one frame or pass between two
// steps, and the sword must still go on to Invisible instead of hanging or falling again.
TEST_F(HeroSkillVisualsTest, SwordOfJusticeFallsOnceAndVanishesEvenWithoutAWaitOnTheGround) {
    for (const float wait : {0.f, 0.2f}) {
        SCOPED_TRACE(testing::Message() << "wait on the ground " << wait);
        Engine::Object& effect = scene.CreateObject("JusticeSword");
        effect.SetActive(false);
        Engine::Object& sword = effect.CreateChild("Sword");
        sword.transform().SetLocalPosition({0, 10, 0});
        auto& behaviour = effect.Add<JusticeSwordBehavior>();
        behaviour.rirudavaSword = Engine::Ref<Engine::Transform>(sword.transform());
        behaviour.waitBeforeGround = 0.1f;
        behaviour.waitSwordTime = wait;
        behaviour.swordSpeed = -1;
        behaviour.bottomYPoint = 0.5f;
        effect.SetActive(true);

        bool seen = false;
        int grounded = 0;
        for (int step = 0; step < 120; ++step) {
            runtime.Step(false);
            seen = seen || sword.activeSelf();
            if (behaviour.swordState == SwordStates::Grounded) ++grounded;
        }
        EXPECT_TRUE(seen) << "it shows";
        EXPECT_EQ(behaviour.swordState, SwordStates::Invisible);
        EXPECT_FALSE(sword.activeSelf()) << "and stays gone";
        EXPECT_FALSE(behaviour.canMove);
        EXPECT_FALSE(behaviour.canFall);
        EXPECT_FLOAT_EQ(sword.transform().localPosition().y, 10) << "back at its rest, hidden";
        // A wait of 0.2 is about 12 frames. The limit of 20 leaves slack, yet a second landing
        // would bring the count to about 24 and fail.
        EXPECT_LE(grounded, wait == 0 ? 1 : 20) << "it touched the ground once";
    }
}

TEST_F(HeroSkillVisualsTest, TheHealGlowsOnHeroAndSwordForItsDurationAndLeavesTheSwordFirst) {
    Engine::Object& hero = scene.CreateObject("Rirudava");
    auto& heal = hero.Add<Client::RirudavaBehaviour>();
    std::vector<std::string> order;
    for (const char* name : {"HeroPart", "SwordPart"}) {
        Engine::Object& part = hero.CreateChild(name);
        part.Add<DisableProbe>().order = &order;
        part.SetActive(false);
        (std::string(name) == "HeroPart" ? heal.HealEffectHeroPart : heal.HealEffectSwordPart) =
            Engine::Ref<Engine::Object>(part);
    }
    heal.HealEffectDuration = 0.5f;
    Steps(1);
    // Switching the parts off during the setup may already have reached the probes, so the notes
    // are emptied to leave just what the heal does.
    order.clear();
    heal.PlayHealEffect();
    EXPECT_TRUE(heal.HealEffectHeroPart->activeSelf());
    EXPECT_TRUE(heal.HealEffectSwordPart->activeSelf());
    Steps(120);
    EXPECT_FALSE(heal.HealEffectHeroPart->activeSelf());
    EXPECT_FALSE(heal.HealEffectSwordPart->activeSelf());
    EXPECT_THAT(order, testing::ElementsAre("SwordPart", "HeroPart"));
    // The parts belong to the fixture's scene and outlast the local vector, so the probes let go
    // of it here. Both are switched off by now, hence the search includes inactive objects.
    for (auto& probe : hero.GetAllInChildren<DisableProbe>(Engine::Inactive::Include)) probe->order = nullptr;
}

// The ring starts at 1 by 1 and grows twice as fast in y as in x: a throw of 2 adds 0.96 and 0.48.
// A throw of 100 is held at 25 / 12 by 6.
TEST_F(HeroSkillVisualsTest, TheTrapRingGrowsWithTheThrowWithinItsBounds) {
    struct Case {
        float distance;
        Vec2 size;
    };
    // A field 25 wide and 12 deep.
    for (const Case& c : {Case{0, {1, 1}}, Case{2, {1.48f, 1.96f}}, Case{100, {25.f / 12.f, 6}}}) {
        const Vec2 size = Client::TrapsFly::RingSize(c.distance, 25, 12);
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.distance;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.distance;
    }
    EXPECT_EQ(Client::TrapsFly::RingSize(5, 0, 0), Vec2(1, 1)) << "a field without size still gives the least ring";
}

TEST_F(HeroSkillVisualsTest, TrapsFlyInASineArcAndLandOnTheirPoints) {
    Engine::Object& hero = scene.CreateObject("ZuvAdu");
    Engine::Object& start = hero.CreateChild("TrapStart");
    start.transform().SetLocalPosition({0, 2, 0});
    Engine::Object& holder = hero.CreateChild("Trap");
    auto& thrower = hero.Add<Client::ZuvAduBehaviour>();
    thrower.StartTrapsPosition = Engine::Ref<Engine::Transform>(start.transform());
    thrower.trapsContainer = {Engine::Ref<Engine::Object>(holder)};
    Steps(1);
    thrower.SetEndTargetPosition({Vec3(4, 0, 2)});
    thrower.TrapThrow();
    // 0.625 s into the 1.25 s flight: half-way, at the top of the arc.
    for (float t = 0; t < 0.625f - 1e-4f; t += Engine::GameTime::kStep) runtime.Step(false);
    // The loop ran 38 of the flight's 75 frames, so x and z are about half of 4 and 2; x moves
    // about 0.05 a frame, which the tolerance of 0.1 covers. The height is the start's 2 plus half
    // the rise to 3.5, which is 2.75.
    const Vec3 half = holder.transform().position();
    EXPECT_NEAR(half.x, 2, 0.1f);
    EXPECT_NEAR(half.z, 1, 0.05f);
    EXPECT_NEAR(half.y, 2 + 0.5f * (3.5f - 2), 0.1f);
    Steps(60);
    EXPECT_FALSE(thrower.flying());
    EXPECT_NEAR(glm::distance(holder.transform().position(), Vec3(4, 3.5f * 0, 2)), 0, 0.3f);
}

}  // namespace
}  // namespace Tarvex::Testing
