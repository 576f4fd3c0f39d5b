/*
 * Drives animators from controllers written as YAML and checks what their states, transitions,
 * clips and events do to a small tree of objects. Most tests set parameters or play a state,
 * advance the runtime by steps, then read the objects, since parameter changes are acted on as
 * time runs. The last tests give broken content: mistakes in a controller throw with a message
 * that locates or names them, while a clip that does not fit its object, or an event nobody
 * receives, counts as a fault and lets the run go on.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/core/fault.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

// Level starts at 2, so by default the Attack trigger alone satisfies its transition. Only Walk to
// Idle has a duration and cross-fades. Attack leaves at exit time 1, which is one full length of
// its clip, 0.5 s. Idle holds Body at y 0 and Walk at y 1, so that height shows which of them is
// playing, or how far they are mixed.
constexpr std::string_view kUnit = R"(
name: Unit
avatar: Biped
parameters: {Walk: bool, Attack: trigger, Level: {int: 2}, Speed: float}
start: Idle
states:
  Idle: {clip: Idle}
  Walk: {clip: Walk}
  Attack: {clip: Attack}
  Death: {}
transitions:
  - {from: Idle, to: Walk, when: [Walk]}
  - {from: Walk, to: Idle, when: ["!Walk"], duration: 0.5}
  - {from: any, to: Attack, when: [Attack, "Level >= 2"]}
  - {from: Attack, to: Idle, exitTime: 1}
clips:
  Idle:
    loop: true
    length: 1
    tracks:
      - {path: Body, property: position.y, keys: [[0, 0], [1, 0]]}
  Walk:
    loop: true
    length: 0.5
    tracks:
      - {path: Body, property: position.y, keys: [[0, 1], [0.5, 1]]}
  Attack:
    length: 0.5
    tracks:
      - {path: Body/Arm, property: rotation, keys: [[0, [0, 0, 0]], [0.5, [0, 0, 400]]]}
      - {path: Flash, property: active, keys: [[0, false], [0.25, true]]}
      - {path: Face, property: color, keys: [[0, white], [0.5, black]]}
      - {path: ., property: Listener.level, keys: [[0, 0], [0.5, 5]]}
      - {path: ., property: Listener.label, keys: [[0, start], [0.4, strike]]}
    events:
      - {time: 0.2, call: Hit}
      - {time: 0.3, call: Count, int: 3}
)";

// The children are created before the controller is set because clips find their targets by path
// from the animator's object, and a path that leads nowhere is a fault.
class AnimatorTest : public AnimationTest {
protected:
    AnimatorTest() {
        files.Add("animators/unit", kUnit);
        body = &unit.CreateChild("Body");
        arm = &body->CreateChild("Arm");
        flash = &unit.CreateChild("Flash");
        face = &unit.CreateChild("Face").Add<UiImage>();
        listener = &unit.Add<Listener>();
        animator = &unit.Add<Animator>();
        animator->SetController("animators/unit");
    }

    Object& unit = scene.CreateObject("Unit");
    Object* body;
    Object* arm;
    Object* flash;
    UiImage* face;
    Listener* listener;
    Animator* animator;
};

TEST_F(AnimatorTest, ContentNamesTheController) {
    // A name too long to live inside the string itself.
    files.Add("animators/bobbing_figure",
              "{start: Bob, states: {Bob: {clip: Bob}}, clips: {Bob: {loop: true, length: 1, "
              "tracks: [{path: Body, property: position.y, keys: [[0, 0], [1, 1]]}]}}}");
    const Ref<Object> made = runtime.templates().Instantiate(ContentNode::Parse(
        "{name: Bobber, with: {Animator: {controller: animators/bobbing_figure}}, children: [{name: Body}]}",
        "bobber.yaml"));
    EXPECT_EQ(made->Get<Animator>()->currentStateName(), "Bob");
}

TEST_F(AnimatorTest, FollowsTransitionsAndLatchesTriggersUntilTaken) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->controllerName(), "Unit");
    EXPECT_EQ(animator->avatarName(), "Biped");
    animator->SetBool("Walk", true);
    Seconds(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 1);

    // Speed 0 stops transitions as well as clips, so the trigger stays pending through 60 steps
    // and is taken on the first step after the speed returns.
    animator->speed = 0;
    animator->SetTrigger("Attack");
    Seconds(1);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "frozen, the trigger waits";
    animator->speed = 1;
    Seconds(1.f / 60);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    // Cleared while Attack still plays; otherwise Idle would go straight on to Walk after the
    // exit.
    animator->SetBool("Walk", false);
    Seconds(0.6f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "out after its exit time, the trigger used up";
    Seconds(0.6f);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // Level 1 fails "Level >= 2", and a transition that is not taken must not use up its trigger.
    // Raising Level to 2 then starts Attack with no second SetTrigger.
    animator->SetInteger("Level", 1);
    animator->SetTrigger("Attack");
    Seconds(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "every condition must hold";
    animator->SetInteger("Level", 2);
    Seconds(1.f / 60);
    EXPECT_EQ(animator->currentStateName(), "Attack") << "the trigger stayed set";
}

TEST_F(AnimatorTest, ClipsKeyTransformsActivityColoursAndFields) {
    animator->Play("Attack");
    // Activity and text are stepped, not blended: Flash stays off until the key at 0.25 and the
    // label stays "start" until 0.4.
    Seconds(0.1f);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(listener->label, "start");
    // 0.5 s in all reaches the last keys. Idle moves only Body, so the values Attack wrote to the
    // other objects stay when it exits.
    Seconds(0.4f);
    EXPECT_NEAR(arm->transform().localEuler().z, 400, 0.01f) << "past 360 as keyed";
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(face->color, Color::Black());
    EXPECT_FLOAT_EQ(listener->level, 5);
    EXPECT_EQ(listener->label, "strike");
    EXPECT_THAT(listener->heard, ElementsAre("Hit 0.20", "Count 3 0.30"));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateDoesNotRestartIt) {
    // 0.5 s and then 1 s over a clip of length 1 give 1.5; had Play restarted Idle, the time would
    // read 1.
    Seconds(0.5f);
    animator->Play("Idle");
    Seconds(1);
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f) << "goes past 1 for a looping clip";
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 1);
    EXPECT_THROW(animator->Play("Fly"), std::invalid_argument);
}

TEST_F(AnimatorTest, AtSpeedOneHundredAChainPlaysThroughAndFiresEveryEvent) {
    animator->Play("Attack");
    // One step now covers 100/60, about 1.67 s of clip time. That passes both events, at 0.2 and
    // 0.3, and the exit at 0.5, so a single update has to fire the events and still move on to
    // Idle.
    animator->speed = 100;
    Seconds(1.f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(AnimatorTest, ACrossFadeBlendsIntoTheNextState) {
    animator->SetBool("Walk", true);
    Seconds(0.1f);
    animator->SetBool("Walk", false);
    // One step is a thirtieth of the 0.5 s fade, so the height has only just begun to fall from
    // Walk's 1 towards Idle's 0.
    Seconds(1.f / 60);
    EXPECT_TRUE(animator->IsInTransition());
    const float early = body->transform().localPosition().y;
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 1);
    Seconds(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0);
}

TEST_F(AnimatorTest, DeactivationResetsParametersAndState) {
    animator->SetBool("Walk", true);
    animator->SetInteger("Level", 7);
    Seconds(0.1f);
    // The reset comes with deactivation itself, as the checks before reactivation show. With Walk
    // back to false, the animator then stays in Idle.
    unit.SetActive(false);
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetInteger("Level"), 2) << "back to its initial value";
    EXPECT_EQ(animator->currentStateName(), "Idle");
    unit.SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, OverridesAClipSlotOnOneInstance) {
    files.Add("animations/greet",
              "{length: 1, loop: true, tracks: [{path: Body, property: scale, keys: [[0, [2, 2, 2]]]}]}");
    // The slot is a clip name from the controller, so "Jump", which it does not have, throws. Idle
    // is already the current state and takes the new clip without being played again.
    animator->OverrideClip("Idle", "animations/greet");
    Seconds(0.1f);
    EXPECT_EQ(body->transform().localScale(), Vec3(2));
    EXPECT_THROW(animator->OverrideClip("Jump", "animations/greet"), std::invalid_argument);
}

TEST_F(AnimatorTest, UnknownParametersWarnButDoNothing) {
    animator->SetBool("Landing", true);
    animator->SetTrigger("Walk");  // a bool, not a trigger
    EXPECT_FALSE(animator->GetBool("Landing"));
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(animator->HasParameter("Speed"));
}

TEST_F(AnimationTest, ABlendStateMixesItsClipsByAFloat) {
    files.Add("animators/flag", R"(
parameters: {Blend: float}
states: {Wave: {blend: Blend, clips: [[0, Calm], [1, Storm]]}}
clips:
  Calm: {loop: true, length: 1, tracks: [{property: scale.y, keys: [[0, 1], [1, 1]]}]}
  Storm: {loop: true, length: 1, tracks: [{property: scale.y, keys: [[0, 3], [1, 3]]}]}
)");
    Object& flag = scene.CreateObject("Flag");
    auto& animator = flag.Add<Animator>();
    animator.SetController("animators/flag");
    // Between the thresholds the mix is linear: 0.25 gives 1 + 0.25 * (3 - 1) = 1.5. Outside them
    // the nearest clip holds, so 2 gives 3 and -1 gives 1. The tracks have no path and so move the
    // animator's own object.
    for (const auto& [blend, height] : {std::pair{0.25f, 1.5f}, {1.f, 3.f}, {2.f, 3.f}, {-1.f, 1.f}}) {
        animator.SetFloat("Blend", blend);
        Seconds(1.f / 60);
        EXPECT_NEAR(flag.transform().localScale().y, height, 1e-4f) << blend;
    }
}

TEST_F(AnimationTest, ControllerMistakesNameTheirLine) {
    // Each case builds its own library, as they all store their content under the same path.
    const auto fails = [&](std::string_view yaml, std::string_view message) {
        files.Add("animators/bad", yaml);
        EXPECT_THAT([&] { AnimationLibrary(runtime).Controller("animators/bad"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)))
            << yaml;
    };
    // The unknown state B is in the transition on the third line of the text, hence the ":3".
    fails("states: {A: {}}\ntransitions:\n  - {from: A, to: B, exitTime: 1}", "animators/bad.yaml:3");
    fails("states: {A: {clip: Run}}", "no clip 'Run'");
    fails("parameters: {Go: bool}\nstates: {A: {}}\ntransitions: [{from: A, to: A, when: [Stop]}]",
          "no parameter 'Stop'");
    fails("parameters: {Go: trigger}\nstates: {A: {}}\ntransitions: [{from: A, to: A, when: [\"Go > 1\"]}]",
          "only numbers are compared");
    fails("states: {A: {}}\ntransitions: [{from: A, to: A}]", "needs a condition or an exit time");
    fails("states: {A: {clip: C}}\nclips: {C: {tracks: [{path: X, property: colour, keys: [[0, 1]]}]}}",
          "unknown clip property 'colour'");
    fails("parameters: {On: bool}\nstates: {A: {blend: On, clips: [[0, C]]}}\nclips: {C: {}}",
          "needs a float parameter");
    // Thresholds must be listed in rising order; here 1 comes before 0.
    fails("parameters: {F: float}\nstates: {A: {blend: F, clips: [[1, C], [0, C]]}}\nclips: {C: {}}",
          "thresholds rise");
}

TEST_F(AnimationTest, AClipThatDoesNotFitItsObjectIsAFaultWhenTheObjectIsMade) {
    files.Add("animators/arm",
              "states: {A: {clip: C}}\nclips: {C: {tracks: [{path: Arm, property: scale, keys: [[0, 1]]}]}}");
    files.Add("armless", "name: Armless\nwith: {Animator: {controller: animators/arm}}");
    // Instantiate does not throw for the missing Arm; the mismatch shows only in the fault count.
    runtime.templates().Instantiate("armless");
    EXPECT_EQ(TakeFaultCount(), 1);
}

TEST_F(AnimationTest, AnEventWithoutAReceiverIsAFault) {
    files.Add("animators/deaf", "states: {A: {clip: C}}\nclips: {C: {length: 1, events: [{time: 0.1, call: Nobody}]}}");
    Object& object = scene.CreateObject("Deaf");
    object.Add<Animator>().SetController("animators/deaf");
    // Twelve steps pass the event at 0.1 once and stop well before the clip ends, so exactly one
    // fault is expected.
    Seconds(0.2f);
    EXPECT_EQ(TakeFaultCount(), 1);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
