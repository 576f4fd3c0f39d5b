/*
 * Checks how the state in a minion's record turns into a tag component, and how the tag's system
 * then drives the animator, the shots and the disposal. The tests write the record directly and
 * step frames of 16 ms, so a change takes a few frames to travel from record to tag to animator.
 * Binding matters on that path: a unit has to be linked to its scene object before it gets a tag.
 * Attack timing comes from a real MinionOffence record of the loaded design, so the expected
 * moments are computed from its hit and duration.
 */
#include <gmock/gmock.h>

#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/minion_state_tags.h"
#include "battle/presentation/units/minion_visualization_system.h"
#include "battle/presentation/units/unit_links.h"
#include "client/audio/unit_sounds.h"
#include "data/database/components.h"
#include "data/database/records.h"
#include "engine/animation/animator.h"
#include "engine/animation/register_animation.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionOffence;
using Database::MinionState;
using Engine::Animator;

/// A unit's animator with the bools of every unit template, an attack clip of `attackSeconds`, and no transitions:
/// the tests put it in a state themselves.
std::string UnitController(float attackSeconds) {
    // Doubled braces are literal braces for fmt; the single {} takes the length of Strike. As the
    // states have no transitions, setting a bool leaves the animator where it is, and a test that
    // needs the Attack state has to call Play.
    return fmt::format(
        "parameters: {{Landing: bool, Stand: bool, Walk: bool, Attack: bool, InstantAttack: bool, Death: bool, "
        "Skill1: bool, Skill2: bool, Celebrating: bool}}\n"
        "start: Stand\n"
        "states: {{Stand: {{clip: Still}}, Walk: {{clip: Still}}, Attack: {{clip: Strike}}, Death: {{clip: Still}}}}\n"
        "clips:\n"
        "  Still: {{loop: true, length: 1, tracks: []}}\n"
        "  Strike: {{length: {}, tracks: []}}\n",
        attackSeconds);
}

/// A ranged unit's shot, writing down its aims and shots.
class FakeShot : public Engine::Behaviour, public Client::RangedShot {
public:
    // Aiming alone leaves the list of shots untouched, so its length counts the calls of Hit and
    // nothing else.
    void SetTarget(Engine::Ref<Engine::Object> target) override { aimed = target; }
    void Hit(Engine::Ref<Engine::Object> target, float speed) override {
        shots.push_back(speed);
        aimed = target;
    }
    Engine::Ref<Engine::Object> aimed;
    std::vector<float> shots;
};

class MinionAnimationTest : public BattleWorldFixture {
protected:
    MinionAnimationTest() {
        Engine::RegisterAnimation(runtime.registry());
        runtime.templates().SetSource(&content);
        world->Create(Database::BattleInstance{});
        // A unit of the stand-in's design that attacks.
        for (const uint16_t db : Database::Components::Instance().Store<MinionOffence>().Indexes()) {
            // A hit strictly between 0 and the duration leaves room for a charge before it and one
            // after it. The field is overwritten on each pass, so offence belongs to attackerDb
            // only if the loop broke off. If no record fits, attackerDb stays 0, which is why the
            // attack tests assert on it first.
            offence = *Database::Components::Instance().Get<MinionOffence>().Find(db);
            if (offence.duration > 0 && offence.hit > 0 && offence.hit < offence.duration) {
                attackerDb = db;
                break;
            }
        }
    }

    /// A bound minion whose record the test writes directly; its attack clip lasts `attackSeconds`.
    Engine::Entity Unit(uint8_t index, MinionState state, float attackSeconds = 1) {
        // The controller is stored under the unit's index before SetController asks for it. A
        // second unit on the same index puts its text under the same name.
        const std::string name = fmt::format("animators/unit{}", index);
        content.Add(name, UnitController(attackSeconds));
        MinionData minion;
        minion.state = state;
        minion.health = 100;
        // Speeds are percentages: 100 plays at normal speed, and 150 gives an animator speed of
        // 1.5.
        minion.aspeed = 100;
        minion.mspeed = 100;
        const Engine::Entity entity = world->Create(minion, EntityDatabase{.index = index, .db = attackerDb});
        Engine::Object& object = scene.CreateObject(fmt::format("Unit{}", index));
        object.Add<Animator>().SetController(name);
        object.Add<Client::MinionSoundManager>();
        object.Add<FakeShot>();
        // Linked last, when the animator, the sounds and the shot are already on the object.
        Client::LinkObject(*world, entity, object);
        return entity;
    }
    Animator& AnimatorOf(Engine::Entity entity) { return *world->Get<Client::UnitAnimator>(entity).part; }
    MinionData& Record(Engine::Entity entity) { return world->Get<MinionData>(entity); }
    // The clock moves before the frame runs, so the first frame of a test is at 116, not at 100.
    void Frame() { FrameAt(now += 16); }
    /// Frames enough for a state to become a tag and the tag's system to run.
    void Settle() {
        // One frame tracks the minion, the next adds the tag and the third runs the tag's system.
        for (int frame = 0; frame < 3; ++frame) Frame();
    }

    int64_t now = 100;
    MinionOffence offence;
    uint16_t attackerDb = 0;
};

// Steps the first three frames one by one to pin down the delay that Settle covers in the other
// tests.
TEST_F(MinionAnimationTest, AStateBecomesOneTagAndItsSystemDrivesTheAnimator) {
    const Engine::Entity unit = Unit(3, MinionState::Move);
    Record(unit).mspeed = 150;
    Frame();
    EXPECT_FALSE(world->Has<Client::StateNavigate>(unit)) << "the first frame only tracks it";
    Frame();
    EXPECT_TRUE(world->Has<Client::StateNavigate>(unit));
    Frame();
    EXPECT_TRUE(AnimatorOf(unit).GetBool("Walk"));
    EXPECT_FALSE(AnimatorOf(unit).GetBool("Stand"));
    EXPECT_FLOAT_EQ(AnimatorOf(unit).speed, 1.5f);

    Record(unit).state = MinionState::Run;  // the same tag: nothing changes
    Settle();
    EXPECT_TRUE(world->Has<Client::StateNavigate>(unit));

    // Paralysis has to undo what walking left behind: the old tag goes, Stand replaces Walk, and
    // speed 0 freezes the pose in place of the earlier 1.5.
    Record(unit).state = MinionState::Paralize;
    Settle();
    EXPECT_FALSE(world->Has<Client::StateNavigate>(unit));
    EXPECT_TRUE(world->Has<Client::StateParalize>(unit));
    EXPECT_TRUE(AnimatorOf(unit).GetBool("Stand"));
    EXPECT_FALSE(AnimatorOf(unit).GetBool("Walk"));
    EXPECT_EQ(AnimatorOf(unit).speed, 0.f);

    Record(unit).state = MinionState::SkillPoint;
    Settle();
    EXPECT_TRUE(world->Has<Client::SpawnWaitState>(unit));
}

TEST_F(MinionAnimationTest, AnUnboundMinionIsTrackedButGetsNoTag) {
    // There is no object and no LinkObject call here, so tracking and tagging can be told apart:
    // the first works on the record alone.
    const Engine::Entity unbound = world->Create(MinionData{.state = MinionState::Move, .health = 100},
                                                 EntityDatabase{.index = 4, .db = attackerDb});
    Settle();
    EXPECT_TRUE(world->Has<Client::MinionAnimation>(unbound));
    EXPECT_FALSE(world->Has<Client::StateNavigate>(unbound));
}

TEST_F(MinionAnimationTest, ANewMinionOnAReusedIndexGetsItsFirstTagEvenIfItsPredecessorEndedWithIt) {
    const Engine::Entity first = Unit(5, MinionState::Move);
    Settle();
    ASSERT_TRUE(world->Has<Client::StateNavigate>(first));
    // The frame between the two units lets the systems see the index without a minion. Both units
    // have index 5 and state Move, so a last state remembered by index and kept would look
    // unchanged and hold back the second unit's tag.
    world->Destroy(first);
    Frame();
    const Engine::Entity second = Unit(5, MinionState::Move);
    Settle();
    EXPECT_TRUE(world->Has<Client::StateNavigate>(second));
}

// Covers clips that outlast the cycle, here by a fifth. Such a clip is still playing when the next
// cycle begins, so InstantAttack is what starts it over.
TEST_F(MinionAnimationTest, AnAttackClipAsLongAsTheCycleRestartsWhenANewCycleBegins) {
    ASSERT_NE(attackerDb, 0) << "the stand-in design has an attacking unit";
    const float cycle = static_cast<float>(offence.duration) / 1000.f;
    const Engine::Entity unit = Unit(6, MinionState::Attack, cycle * 1.2f);
    // One charge lies after the hit and one before it. With a hit at 400 and a duration of 1000,
    // late is 700 and early is 200, so going from late to early is a drop that only a new cycle
    // explains.
    const uint16_t late = static_cast<uint16_t>((offence.hit + offence.duration) / 2);
    const uint16_t early = static_cast<uint16_t>(offence.hit / 2);
    Record(unit).acharge = late;
    Settle();
    // Puts the animator in the Attack state by hand, so that the restart is tested from inside a
    // running attack.
    AnimatorOf(unit).Play("Attack");
    Frame();
    EXPECT_TRUE(AnimatorOf(unit).GetBool("Attack"));
    EXPECT_FALSE(AnimatorOf(unit).GetBool("InstantAttack"));
    Record(unit).acharge = early;  // the charge wrapped: a new cycle
    Frame();
    EXPECT_TRUE(AnimatorOf(unit).GetBool("InstantAttack"));
    // The charge grows again by 1, so no new cycle begins. InstantAttack has to fall back after
    // its one frame, or the clip would keep restarting.
    Record(unit).acharge = static_cast<uint16_t>(early + 1);
    Frame();
    EXPECT_FALSE(AnimatorOf(unit).GetBool("InstantAttack"));
}

// Here the clip takes four fifths of the cycle and ends before the next one begins, so the plain
// Attack bool is enough. Charge 0 is before the hit, which is when the start is allowed.
TEST_F(MinionAnimationTest, AShortAttackClipIsStartedOnlyOutsideTheAttackStateBeforeTheHit) {
    ASSERT_NE(attackerDb, 0);
    const float cycle = static_cast<float>(offence.duration) / 1000.f;
    const Engine::Entity unit = Unit(7, MinionState::Attack, cycle * 0.8f);
    Record(unit).acharge = 0;
    Settle();
    EXPECT_TRUE(AnimatorOf(unit).GetBool("Attack"));

    AnimatorOf(unit).Play("Attack");
    // The bool is cleared by hand so that a system setting it again would show up in the check
    // below.
    AnimatorOf(unit).SetBool("Attack", false);
    Frame();
    EXPECT_FALSE(AnimatorOf(unit).GetBool("Attack")) << "in the attack state nothing more happens";
}

// The charge stays the same over every frame, so one entry in the list proves that the shot is not
// repeated from frame to frame. The target is named by its index, 8, and the shot must end up
// aimed at the object linked to that minion.
TEST_F(MinionAnimationTest, ARangedUnitFiresOnceACharge) {
    ASSERT_NE(attackerDb, 0);
    const Engine::Entity target = Unit(8, MinionState::Idle);
    const Engine::Entity archer = Unit(9, MinionState::Charge, 10);
    Record(archer).atarget = 8;
    Record(archer).acharge = offence.duration;  // past the cycle: it keeps its pose
    Settle();
    FakeShot& shot = *world->Get<Client::SceneTransform>(archer).object->Get<FakeShot>();
    AnimatorOf(archer).Play("Attack");
    Frame();
    Frame();
    EXPECT_THAT(shot.shots, testing::ElementsAre(static_cast<float>(offence.bulletSpeed)));
    EXPECT_EQ(shot.aimed.Get(), world->Get<Client::SceneTransform>(target).object.Get());
}

// Both units get their tag in the same frame and both celebrate in the next, but only one is sent
// to disposal there. The second follows a frame later, so a group leaves one by one in the order
// checked here.
TEST_F(MinionAnimationTest, CelebratingUnitsLeaveForDisposalOneAFrame) {
    const Engine::Entity one = Unit(10, MinionState::Celebrating);
    const Engine::Entity two = Unit(11, MinionState::Celebrating);
    Frame();
    Frame();  // both tagged now
    ASSERT_TRUE(world->Has<Client::StateCelebrating>(one) && world->Has<Client::StateCelebrating>(two));
    Frame();
    EXPECT_TRUE(AnimatorOf(one).GetBool("Celebrating"));
    EXPECT_TRUE(AnimatorOf(two).GetBool("Celebrating"));
    EXPECT_TRUE(world->Has<Client::StateDispose>(one));
    EXPECT_FALSE(world->Has<Client::StateDispose>(two));
    Frame();
    EXPECT_TRUE(world->Has<Client::StateDispose>(two));
}

}  // namespace
}  // namespace Tarvex::Testing
