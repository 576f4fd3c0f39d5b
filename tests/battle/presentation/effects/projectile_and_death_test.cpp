/*
 * Covers the two ends of a ranged fight: a projectile's flight up to its impact, and a unit's look
 * from its first reveal to its return to the pool. ProjectileTest prepares a bullet whose impact
 * object starts switched off, so that its being active is the sign of a hit. DeathTest prepares a
 * pooled unit with a short particle burst as its death effect, and the material and reveal tests
 * borrow the same unit because it already has a body and a driver.
 */
#include <gmock/gmock.h>

#include "battle/presentation/effects/bullet.h"
#include "battle/presentation/effects/death_effect.h"
#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/effects/start_effect.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_materials_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

class ProjectileTest : public BattleWorldFixture {
protected:
    ProjectileTest() {
        Engine::Object& shooter = scene.CreateObject("Shooter");
        bullet = &shooter.CreateChild("Bullet").Add<Client::Bullet>();
        head = &bullet->object().CreateChild("Head");
        bullet->_immediatelyHideOnHit = {Engine::Ref<Engine::Object>(*head)};
        // Off and on again enables the bullet a second time, now with the head in its hide list;
        // when Add first enabled it the list was still empty.
        bullet->object().SetActive(false);
        bullet->object().SetActive(true);
        impact = &shooter.CreateChild("Impact");
        impact->SetActive(false);
        target = &scene.CreateObject("Target");
    }
    // A caller that fires more than once has to switch the impact off in between, or it reads the
    // hit of the shot before.
    Engine::Object* Fire(Vec3 from, float speed) {
        bullet->Init(from, target->transform(), speed, impact);
        return impact;
    }

    Client::Bullet* bullet;
    Engine::Object* head;
    Engine::Object* impact;
    Engine::Object* target;
};

TEST_F(ProjectileTest, AShotOnTheMuzzleOrWithoutSpeedHitsInTheSameFrame) {
    // The target still stands at the origin. The first shot has no way to cover and the second no
    // speed, so a flight time taken as distance / speed would be 0 or undefined; both must end
    // inside Init, as no frame is run here.
    for (const auto& [from, speed] : {std::pair{Vec3(0), 10.f}, std::pair{Vec3(5, 0, 0), 0.f}}) {
        impact->SetActive(false);
        Fire(from, speed);
        EXPECT_TRUE(impact->activeSelf()) << speed;
        EXPECT_FALSE(head->activeSelf()) << "the head vanishes at the hit";
    }
}

TEST_F(ProjectileTest, AStraightShotFollowsATargetThatWalksAwayAndEndsWhenTheTargetIsGone) {
    target->transform().SetPosition({6, 0, 0});
    Fire({0, 0, 0}, 12);  // half a second
    EXPECT_TRUE(head->activeSelf());
    runtime.RunSteps(15);
    // Half of the 30 frames are flown, and the rest of the way grows from 3 to about 4.24. At 12 a
    // second that would take 21 more frames, yet the hit must come within 16, so the flight keeps
    // the time set at launch and not its speed.
    target->transform().SetPosition({6, 0, 3});
    runtime.RunSteps(16);
    ASSERT_TRUE(impact->activeSelf());
    EXPECT_NEAR(impact->transform().position().z, 3, 0.4f) << "it homed on the moved target";

    impact->SetActive(false);
    // At speed 1 the way of about 6.7 would take over six seconds, so an impact within these few
    // frames can come from nothing but the loss of the target.
    Fire({0, 0, 0}, 1);
    runtime.RunSteps(5);
    // The fixture's target pointer is dead from here on and must not be used again in this test.
    Engine::DestroyNow(*target);
    runtime.RunSteps(1);
    EXPECT_TRUE(impact->activeSelf()) << "a destroyed target ends the flight where the projectile is";
}

TEST_F(ProjectileTest, ASecondShotLeavesItsOwnMuzzleAfterTheDelay) {
    Engine::Object& unit = bullet->object().parent()->CreateChild("Unit");
    auto& shot = unit.Add<Client::RangeHitEffect>();
    auto& second = unit.CreateChild("Second").Add<Client::Bullet>();
    shot.Bullet = Engine::Ref<Engine::Object>(bullet->object());
    shot.SecondBullet = Engine::Ref<Engine::Object>(second.object());
    Engine::Object& muzzle = unit.CreateChild("Muzzle");
    Engine::Object& secondMuzzle = unit.CreateChild("SecondMuzzle");
    secondMuzzle.transform().SetPosition({0, 2, 0});
    shot.HitStartPosition = Engine::Ref<Engine::Transform>(muzzle.transform());
    shot.SecondHitStartPosition = Engine::Ref<Engine::Transform>(secondMuzzle.transform());
    shot.SecondBulletDelay = 0.3f;
    target->transform().SetPosition({40, 0, 0});
    shot.Hit(Engine::Ref<Engine::Object>(*target), 10);
    EXPECT_NE(bullet->transform().position().x, 40) << "the first is under way";
    EXPECT_EQ(second.speed, 0) << "the second waits";
    // The delay of 0.3 is 18 frames, and one more lets the second shot start. A speed of 0 stood
    // for a bullet not yet fired, and the start at height 2 shows that it left its own muzzle.
    runtime.RunSteps(19);
    EXPECT_EQ(second.speed, 10);
    EXPECT_EQ(second.startPosition, Vec3(0, 2, 0));
}

class DeathTest : public BattleWorldFixture {
protected:
    DeathTest() {
        Engine::Object& root = scene.CreateObject("Pooler");
        pooler = &root.Add<Client::ObjectPooler>();
        pooler->Minions = Engine::Ref<Client::ObjectsPool>(root.CreateChild("Minions").Add<Client::ObjectsPool>());
        // The pooler gets a frame of its own before the unit and its components exist.
        runtime.RunSteps(1);
        unit = &scene.CreateObject("Unit");
        body = &unit->CreateChild("Geometry");
        driver = &unit->Add<Client::MinionInitBehaviour>();
        driver->geometry = Engine::Ref<Engine::Object>(*body);
        death = &unit->Add<Client::DeathEffect>();
        Engine::Object& effect = unit->CreateChild("DeathEffect");
        Engine::Object& burst = effect.CreateChild("Burst");
        auto& particles = burst.Add<Engine::ParticleSystem>();
        // Three particles at time 0, no steady rate and no loop: the burst is over once their 0.2
        // seconds are up, about 12 frames, well within the 30 that the death test runs.
        particles.looping = false;
        particles.duration = 0.1f;
        particles.rate = 0;
        particles.bursts = {{0, 3}};
        particles.lifetime = {0.2f, 0.2f};
        burst.Add<Client::ParticleSystemCallback>();
        effect.SetActive(false);
        death->Effect = Engine::Ref<Engine::Object>(effect);
    }

    Client::ObjectPooler* pooler;
    Engine::Object* unit;
    Engine::Object* body;
    Client::MinionInitBehaviour* driver;
    Client::DeathEffect* death;
};

TEST_F(DeathTest, ABurstsEndGivesTheUnitBackToThePoolAndSwitchesTheEffectOff) {
    unit->transform().SetPosition({3, 0, 4});
    death->Die();
    EXPECT_TRUE(death->Effect->activeSelf());
    EXPECT_EQ(death->Effect->transform().position(), Vec3(0)) << "no spawn point: the world origin";
    EXPECT_FALSE(body->activeSelf()) << "the body is hidden at once without a death clip";
    runtime.RunSteps(30);
    EXPECT_FALSE(unit->activeSelf());
    // The unit changes its parent but keeps its place in the world, so the move to the pool must
    // not shift it.
    EXPECT_EQ(unit->parent(), &pooler->Minions->object());
    EXPECT_EQ(unit->transform().position(), Vec3(3, 0, 4));
    EXPECT_FALSE(death->Effect->activeSelf());
}

TEST_F(DeathTest, UnitMaterialsTakeTheTemplatesPresetsAndComeBackToTheirOwn) {
    auto& renderer = body->Add<Engine::MeshRenderer>();
    renderer.SetMaterialName("atlas_Blue_2 (instance)");
    auto& materials = unit->Add<Client::MinionMaterialsBehaviour>();
    materials.dmgRed = {"red_flash"};
    // Init takes the names the renderers carry at that moment as the unit's own set, so the
    // material has to be set before it. SetDefaultMaterials later goes back to exactly that set.
    materials.Init();
    EXPECT_EQ(materials.defaultSet(), std::vector<std::string>{"atlas_Blue_2 (instance)"});
    materials.SetDamageMaterials(true);
    EXPECT_EQ(renderer.materialName(), "red_flash");
    materials.SetDamageMaterials(false);
    EXPECT_EQ(renderer.materialName(), "red_flash") << "no own-side set in these settings: the look stays";
    materials.SetDefaultMaterials();
    EXPECT_EQ(renderer.materialName(), "atlas_Blue_2 (instance)");
}

TEST_F(DeathTest, AWaitingUnitShowsItselfOnceWhenItsWaitEnds) {
    auto& renderer = body->Add<Engine::MeshRenderer>();
    renderer.SetMaterialName("atlas_Blue");
    Engine::Object& reveal = unit->CreateChild("Reveal");
    reveal.SetActive(false);
    auto& start = unit->Add<StartEffect>();
    start.StartEffectObject = Engine::Ref<Engine::Object>(reveal);
    // Set directly, so that the next call finds the state it asks for and does nothing. A change
    // from waiting to not waiting is what reveals the unit; the later repeat of false is no change
    // and leaves the reveal off.
    start._wait = true;
    start.SetWait(true);
    EXPECT_EQ(renderer.materialName(), "atlas_Blue") << "already waiting: nothing changes";
    start.SetWait(false);
    EXPECT_TRUE(reveal.activeSelf());
    EXPECT_EQ(renderer.materialName(), "atlas_Blue");
    reveal.SetActive(false);
    start.SetWait(false);
    EXPECT_FALSE(reveal.activeSelf()) << "no second reveal";
    start.SetWait(true);
    EXPECT_EQ(renderer.materialName(), "unit_wait");
}

}  // namespace
}  // namespace Tarvex::Testing
