/*
 * Plays a small show on simulated time and checks what a TimelinePlayer does to the objects bound
 * to it, then checks SkeletonAnimation in the same way. The fixture builds a stage with a listener
 * and a player and leaves it inactive, so a test starts the show by activating the stage. Time
 * runs on through Seconds or jumps through SetTime, and the tests then read positions, active
 * flags, the listener's record and the count of stops.
 */
#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/timeline.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

/// Stops a player when a count comes.
class Stopper : public Behaviour {
public:
    // Signals find an operation by its name, so this answers the same "Count" calls that the
    // listener records.
    static void Describe(Schema<Stopper>& s) { s.Operation("Count", &Stopper::Count); }
    void Count(int) { player->Stop(); }
    TimelinePlayer* player = nullptr;
};

// No duration is written, yet the show lasts 2 seconds: the Hero clip runs from 1 to 2 and the
// last signal sits at 2. Hero has no bind, so the fixture binds it in code.
constexpr std::string_view kShow = R"(
tracks:
  - {name: Effect, kind: activation, bind: Effect, spans: [[0.5, 1]]}
  - {name: Hero, kind: animation, clips: [{start: 1, clip: {length: 1, tracks: [{property: position.x, keys: [[0, 0], [1, 2]]}]}}]}
  - {name: Marks, kind: signal, bind: ., signals: [{time: 0.25, call: Hit}, {time: 1.5, call: Count, int: 1}, {time: 2, call: Count, int: 2}]}
)";

class TimelineTest : public AnimationTest {
protected:
    TimelineTest() {
        files.Add("timelines/show", kShow);
        runtime.registry().Add<Stopper>();
        effect = &stage.CreateChild("Effect");
        listener = &stage.Add<Listener>();
        // Activation starts the player, so the stage stays off until the timeline, the binding and
        // the stop counter are in place. The timeline comes before the binding, as a name that is
        // not one of its tracks is refused.
        stage.SetActive(false);
        player = &stage.Add<TimelinePlayer>();
        player->SetTimeline("timelines/show");
        player->SetBinding("Hero", &hero);
        player->Stopped.Add(stage, [this] { ++stops; });
    }

    Object& stage = scene.CreateObject("Stage");
    Object& hero = scene.CreateObject("Hero");
    Object* effect;
    Listener* listener;
    TimelinePlayer* player;
    int stops = 0;
};

TEST_F(TimelineTest, PlaysOnActivationThroughItsTracksAndStopsAtTheEnd) {
    EXPECT_FLOAT_EQ(player->duration(), 2);
    stage.SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(effect->activeSelf());
    Seconds(0.75f);
    EXPECT_TRUE(effect->activeSelf());
    // At 1.5 the effect's span is over and the hero's clip is half-way: (1.5 - 1) * 2 = 1.
    Seconds(0.75f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_NEAR(hero.transform().localPosition().x, 1, 1e-3f) << "the clip runs from where it is placed";
    Seconds(0.6f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_THAT(listener->heard, ElementsAre("Hit 0.25", "Count 1 1.50", "Count 2 2.00"));
}

TEST_F(TimelineTest, AForwardSeekFiresWhatItSkipsAndABackwardOneNothing) {
    stage.SetActive(true);
    Seconds(0.1f);
    // The jump from 0.1 passes the marks at 0.25 and 1.5. Both are heard with 0.10, the time of
    // the call and not of the mark.
    player->SetTime(1.6);
    EXPECT_THAT(listener->heard, ElementsAre("Hit 0.10", "Count 1 0.10"));
    EXPECT_DOUBLE_EQ(player->time(), 1.6);
    player->SetTime(0.2);
    player->SetTime(0.3);
    EXPECT_EQ(listener->heard.size(), 3u) << "only the mark between 0.2 and 0.3 again";
    // The seek to 1.6 left the hero at (1.6 - 1) * 2 = 1.2. At 0.2 and 0.3 the clip has not begun,
    // so the position stays as it was.
    EXPECT_NEAR(hero.transform().localPosition().x, 1.2f, 1e-3f) << "the clip shows the time before it began";
}

TEST_F(TimelineTest, ASignalThatStopsThePlayerEndsTheSignalsAfterIt) {
    player->Stopped.Add(*listener, [this] { listener->heard.push_back("stopped"); });
    stage.SetActive(true);
    Seconds(0.3f);
    listener->heard.clear();
    stage.Add<Stopper>().player = player;  // beside the listener, it stops the player at the first count
    // The seek passes the marks at 1.5 and 2. The listener, added first, hears the first count
    // before the Stopper ends the show, and the second count is never sent.
    player->SetTime(2);
    EXPECT_THAT(listener->heard, ElementsAre("Count 1 0.30", "stopped"));
}

TEST_F(TimelineTest, PausesAndStopsButDeactivationRaisesNothing) {
    stage.SetActive(true);
    Seconds(0.5f);
    player->Pause();
    Seconds(1);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_TRUE(player->IsPaused());
    player->Play();
    Seconds(0.25f);
    EXPECT_NEAR(player->time(), 0.75, 1e-6);
    // Turning the stage off ends the run without raising Stopped; turning it on again plays from
    // 0, not from 0.75.
    stage.SetActive(false);
    EXPECT_EQ(stops, 0);
    stage.SetActive(true);
    EXPECT_NEAR(player->time(), 0, 1e-6) << "started over";
    player->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THROW(player->SetBinding("Camera", &hero), std::invalid_argument);
}

TEST_F(AnimationTest, TimelineMistakesNameTheirLine) {
    // Spans belong to an activation track, so a signal track that has them is refused at its own
    // line, the second.
    files.Add("timelines/bad", "tracks:\n  - {name: A, kind: signal, spans: [[0, 1]]}");
    EXPECT_THAT([&] { AnimationLibrary(runtime).Timeline("timelines/bad"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("bad.yaml:2")));
    files.Add("timelines/twice", "tracks: [{name: A, kind: signal}, {name: A, kind: activation}]");
    EXPECT_THROW(AnimationLibrary(runtime).Timeline("timelines/twice"), ContentError);
}

TEST_F(AnimationTest, ASkeletonPlaysNamedAnimationsLoopingAtItsTimeScale) {
    files.Add("animations/hand", R"(
animations:
  clicks: {length: 1, tracks: [{path: Finger, property: rotation.z, keys: [[0, 0], [1, 90]]}]}
  rest: {length: 1, tracks: [{path: Finger, property: rotation.z, keys: [[0, -10]]}]}
)");
    files.Add("pointer", R"(
name: Pointer
with: {SkeletonAnimation: {animations: animations/hand, animation: clicks}}
children: [{name: Finger, with: {UiImage: {}}}]
)");
    Object& hand = *runtime.templates().Instantiate("pointer");
    Object& finger = *hand.Find("Finger");
    auto& skeleton = *hand.Get<SkeletonAnimation>();
    EXPECT_TRUE(skeleton.IsReady());
    Seconds(1.5f);
    EXPECT_NEAR(finger.transform().localEuler().z, 45, 0.01f) << "looping: half-way through the second run";
    skeleton.Play("clicks", false);
    Seconds(1.5f);
    EXPECT_NEAR(finger.transform().localEuler().z, 90, 0.01f) << "held at its end";
    // With no time scale the clock of the new animation stands still, so a time of 0 shows that
    // Play went back from the end of "clicks".
    skeleton.timeScale = 0;
    skeleton.Play("rest", true);
    Seconds(0.5f);
    EXPECT_NEAR(skeleton.time(), 0, 1e-9);
    EXPECT_EQ(skeleton.animationName(), "rest");
    EXPECT_THROW(skeleton.Play("wave", true), std::invalid_argument);
    auto& other = scene.CreateObject("Other").Add<SkeletonAnimation>();
    EXPECT_FALSE(other.IsReady());
    EXPECT_THROW(other.SetAnimations("animations/hand"), ContentError) << "no finger to move";
}

}  // namespace
}  // namespace Tarvex::Engine::Testing

namespace Tarvex::Engine::Testing {
namespace {

TEST_F(AnimationTest, APlayerReadsTheTimelineThatItsContentNames) {
    // A written duration counts even without tracks to fill it.
    files.Add("timelines/short", "duration: 0.5\ntracks: []");
    files.Add("director", "name: Director\nwith: {TimelinePlayer: {timeline: timelines/short}}");
    Object& director = *runtime.templates().Instantiate("director");
    TimelinePlayer& player = *director.Get<TimelinePlayer>();
    EXPECT_FLOAT_EQ(player.duration(), 0.5f);
    EXPECT_TRUE(player.IsPlaying()) << "plays on awake";
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
