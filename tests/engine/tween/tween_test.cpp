/*
 * Runs tweens through simulated time and checks what they leave on a box or in the record of
 * callbacks. Time moves when a test calls Seconds, which runs whole steps of 1/60 s, so the
 * expected values can be worked out by hand. A factory call takes the target, the end value and
 * the duration, chained calls shape the tween, and it then runs by itself; the returned handle
 * serves to ask about it or steer it later. Callbacks often refer to locals of their test, so
 * those locals have to live as long as the steps that may call them.
 */
#include <gmock/gmock.h>

#include "engine/core/fault.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "tests/engine/tween/tween_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, EasesOutQuadByDefaultAndEndsExactlyAtItsValue) {
    Tween scale = Tween::Scale(t, 3, 1);
    Seconds(0.5f);
    // Quadratic ease-out at half the time gives 1 - 0.5 * 0.5 = 0.75, so the way from 1 to 3
    // stands at 2.5.
    EXPECT_NEAR(t.localScale().x, 1 + 2 * 0.75f, 1e-4f);
    Seconds(0.5f);
    // Compared exactly, unlike the value half-way: the last step has to leave the end value
    // itself, with no rounding error.
    EXPECT_EQ(t.localScale(), Vec3(3));
    EXPECT_FALSE(scale.IsActive());
    scale.Kill();  // harmless on a tween that has ended
    // The setters must accept such a handle too; the test passes if neither call throws.
    scale.Ease(Ease::Linear).Delay(1);
}

TEST_F(TweenTest, TakesItsStartValueWhenItBeginsAfterItsDelay) {
    Tween::MoveLocalX(t, 10, 1).Delay(0.5f).Ease(Ease::Linear);
    Seconds(0.25f);
    t.SetLocalPosition({4, 1, 0});  // moved by someone else during the delay
    // The first 0.25 s uses up the delay, the other 0.5 s is half of the run: 4 + (10 - 4) * 0.5 =
    // 7. A start value taken at creation would give 5.
    Seconds(0.25f + 0.5f);
    EXPECT_NEAR(t.localPosition().x, 7, 1e-3f) << "half-way from 4, where it was when the tween began";
    EXPECT_EQ(t.localPosition().y, 1) << "the other axes are left alone";
}

TEST_F(TweenTest, TheNewestTweenOnAValueWins) {
    Tween older = Tween::MoveLocalY(t, -5, 2).Ease(Ease::Linear);
    Seconds(0.5f);
    Tween::MoveLocalY(t, 8, 1).Ease(Ease::Linear);
    Seconds(0.5f);
    // The sign tells which tween wrote last: the older alone would be at -2.5 by now, while the
    // newer is half-way from about -1.25 to 8.
    EXPECT_GT(t.localPosition().y, 0) << "the newer one moves it, though both run";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 8);
    // The older one is 1.5 s into its 2 s. Losing the value does not kill it.
    EXPECT_TRUE(older.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndAddUp) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // One run goes from 0 to 2. Restart ends at 2 whatever the count, Yoyo ends at 0 after an even
    // count and at 2 after an odd one, and Incremental adds the runs up: 3 * 2 = 6.
    for (const Case& c : {Case{LoopType::Restart, 2, 2}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 2},
                          Case{LoopType::Incremental, 3, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each tween starts from where the box is, so the end of the previous case must not carry
        // over.
        t.SetLocalPosition(Vec3(0));
        bool completed = false;
        Tween::MoveLocalX(t, 2, 0.5f).Loops(c.loops, c.type).OnComplete([&] { completed = true; });
        // Stops three steps short of the end of the last run, so that completing after an earlier
        // run would show.
        Seconds(0.5f * c.loops - 0.05f);
        EXPECT_FALSE(completed);
        Seconds(0.05f);
        EXPECT_TRUE(completed);
        EXPECT_NEAR(t.localPosition().x, c.end, 1e-4f);
    }
}

TEST_F(TweenTest, AnEndlessTweenNeverCompletesButCanBeCompleted) {
    bool completed = false;
    Tween spin = Tween::RotateLocal(t, {0, 0, 360}, 1, RotateMode::Beyond360)
                     .Ease(Ease::Linear)
                     .Loops(-1, LoopType::Incremental)
                     .OnComplete([&] { completed = true; });
    Seconds(2.5f);
    EXPECT_NEAR(t.localEuler().z, 900, 0.01f) << "turns past 360 and keeps counting";
    // 2.5 s at one turn a second is two whole runs and half of a third, and 2.5 * 360 = 900
    // degrees.
    EXPECT_EQ(spin.CompletedLoops(), 2);
    EXPECT_FALSE(completed);
    // Without a last run there is no finite total, so code that divides by it or waits for it must
    // allow for infinity.
    EXPECT_TRUE(std::isinf(spin.TotalDuration()));
    spin.Complete();
    EXPECT_TRUE(completed);
    // Complete cannot go to an end that does not exist, so it finishes the third run: 3 * 360 =
    // 1080.
    EXPECT_NEAR(t.localEuler().z, 1080, 0.01f) << "to the end of the run under way";
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, AnUpdateThatCompletesItsOwnTweenEndsItOnce) {
    int completed = 0;
    Tween punch = Tween::Scale(t, 2, 0.5f).Loops(2, LoopType::Yoyo);
    // The callback is stored with the tween, so a strong handle captured in it would keep the
    // tween alive through itself. A weak one breaks that cycle.
    std::weak_ptr<Detail::TweenCore> weak = punch.core();
    punch.OnUpdate([&, weak] {
        Tween self(weak.lock());
        if (self.CompletedLoops() >= 1) self.Complete();  // rendering the end runs this update again
    });
    punch.OnComplete([&] { ++completed; });
    // Goes well past the 1 s that both runs take, so a second completion at the regular end would
    // be counted as well.
    Seconds(1.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, RotatesTheShortWayByDefault) {
    t.SetLocalEuler({0, 0, 10});
    Tween::RotateLocal(t, {0, 0, 350}, 1).Ease(Ease::Linear);
    // From 10 to 350 the short way is 20 degrees backwards, so half-way is 0. Blending the plain
    // numbers would give 180.
    Seconds(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(t.localRotation())), 0, 0.01f) << "through 0, not through 180";
}

TEST_F(TweenTest, CallbacksRunInTheirOrder) {
    Tween::ScaleX(t, 2, 0.1f)
        .Delay(0.1f)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Seconds(0.05f);
    EXPECT_TRUE(calls.empty()) << "nothing during the delay";
    Seconds(1);
    // An assertion that stops the test, because the lines below index the record and step back
    // three entries from its end.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "start");
    EXPECT_EQ(calls[1], "update");
    // The step that reaches the end still reports an update first, so a listener has seen the
    // final value before it hears of the completion.
    EXPECT_THAT(std::vector(calls.end() - 3, calls.end()), testing::ElementsAre("update", "complete", "kill"));
}

TEST_F(TweenTest, KillsAndCompletesByTargetAndById) {
    Object& other = scene.CreateObject("Other");
    auto& group = box.Add<CanvasGroup>();
    Tween a = Tween::MoveLocalX(t, 5, 1).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    Tween b = Tween::Fade(group, 0, 1).Id("fades");
    // Shares its id with a tween on another object and of another kind: ids group tweens
    // independently of their targets.
    Tween c = Tween::MoveLocalX(other.transform(), 5, 1).Id("fades");
    Seconds(0.25f);

    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_EQ(Tween::KillOf(t), 1);
    EXPECT_THAT(calls, testing::ElementsAre("a kill")) << "killed without completing";
    // Killing leaves the value where it was, about 2.19 after a quarter of the eased run.
    EXPECT_LT(t.localPosition().x, 5);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive()) << "a tween on another target of the same object";

    EXPECT_EQ(Tween::CompleteId("fades"), 2);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(other.transform().localPosition().x, 5);
    // Nothing is left on the box: the move was killed and the fade completed above.
    EXPECT_EQ(Tween::KillOf(box), 0);

    Tween d = Tween::MoveLocalX(t, 1, 1);
    Tween e = Tween::Fade(group, 1, 1);
    EXPECT_EQ(Tween::KillOf(box), 2) << "by object: its transform and its behaviours";
}

TEST_F(TweenTest, GoesOnWhileInactiveAndEndsWithItsObject) {
    box.SetActive(false);
    Tween::MoveLocalX(t, 4, 0.5f);
    // Covers the whole duration, so the move has to run in full although its object is inactive.
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition().x, 4);

    Object& doomed = scene.CreateObject("Doomed");
    bool killed = false;
    bool completed = false;
    Tween tween = Tween::MoveLocalX(doomed.transform(), 4, 1).OnKill([&] { killed = true; }).OnComplete([&] {
        completed = true;
    });
    Seconds(0.25f);
    DestroyNow(doomed);
    // The checks wait for further steps, so they hold whether the tween ends with the destruction
    // or in a later step.
    Seconds(0.25f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndsWithAnOwnerOnAnotherObject) {
    Object& panel = scene.CreateObject("Panel");
    auto& owner = panel.Add<CanvasGroup>();
    bool called = false;
    Tween tween = Tween::MoveLocalX(t, 4, 1).Owner(owner).OnComplete([&] { called = true; });
    Seconds(0.25f);
    // Destroys just the component. The panel and the box that the tween moves both live on, so the
    // owner alone can end it.
    DestroyNow(owner);
    // Longer than the 0.75 s that were left, so a tween that outlived its owner would have
    // completed.
    Seconds(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(called) << "its callback belongs to the owner, which is gone";
}

TEST_F(TweenTest, FromJumpsAtOnceAndRunsBack) {
    t.SetLocalScale(Vec3(1));
    // Without an argument, the given value becomes the start and the present scale the end: from
    // 0.5 back to 1.
    Tween::Scale(t, 0.5f, 1).From();
    EXPECT_EQ(t.localScale(), Vec3(0.5f)) << "at once, before the first step";
    Seconds(1);
    EXPECT_EQ(t.localScale(), Vec3(1));

    Tween::MoveLocalY(t, 2, 1).From(-2.f).Ease(Ease::Linear);
    EXPECT_EQ(t.localPosition().y, -2);
    Seconds(0.5f);
    // With a start given, the end stays as it was: half-way from -2 to 2 is 0.
    EXPECT_NEAR(t.localPosition().y, 0, 1e-4f);
    EXPECT_THROW(Tween::MoveLocalY(t, 2, 1).From(Vec3(1)), std::logic_error) << "a From of the wrong kind";
    EXPECT_THROW(Tween::PunchScale(t, Vec3(1), 1).From(), std::logic_error);
    // The move is only half done, and the tweens above were created before their From threw, so
    // whatever still runs on the box is ended here.
    Tween::KillOf(t);
}

TEST_F(TweenTest, RelativeAddsToTheStart) {
    t.SetLocalPosition({1, 1, 1});
    Tween::MoveLocal(t, {2, 0, -1}, 0.5f).Relative();
    Seconds(0.5f);
    // The end is an offset from the start on each axis: (1, 1, 1) + (2, 0, -1).
    EXPECT_EQ(t.localPosition(), Vec3(3, 1, 0));
}

TEST_F(TweenTest, PunchesSwingAndComeBack) {
    t.SetLocalScale(Vec3(1));
    float highest = 1, lowest = 1;
    Tween::PunchScale(t, 0.2f, 0.5f, 1, 0).Ease(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, t.localScale().x);
        lowest = std::min(lowest, t.localScale().x);
    });
    Seconds(0.5f);
    EXPECT_EQ(t.localScale(), Vec3(1));
    // The highest value is sampled once a step and can miss the exact top, hence the wider
    // tolerance.
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_EQ(lowest, 1) << "no elasticity: never below the start";

    Vec3 least{0};
    Tween::PunchPosition(t, {0, 0, -1}, 0.2f, 1, 1).Ease(Ease::Linear).OnUpdate([&] {
        // The punch goes towards negative z, so a swing past the start shows up as the largest z,
        // which this keeps.
        least = glm::max(least, t.localPosition());
    });
    Seconds(0.2f);
    EXPECT_GT(least.z, 0.1f) << "full elasticity swings back past the start";
    EXPECT_EQ(t.localPosition(), Vec3(0));
}

TEST_F(TweenTest, ShakesOnTheAxesGivenWithinTheStrengthAndComesBack) {
    t.SetLocalScale(Vec3(1));
    float far = 0;
    bool otherAxes = false;
    Tween::ShakeScale(t, 2, {0, 0.1f, 0}, 5, 100).OnUpdate([&] {
        const Vec3 s = t.localScale();
        far = std::max(far, std::abs(s.y - 1));
        // Exact comparisons on purpose: an axis of zero strength may not move even by a rounding
        // error.
        otherAxes = otherAxes || s.x != 1 || s.z != 1;
    });
    Seconds(2);
    EXPECT_EQ(t.localScale(), Vec3(1));
    // The lower bound shows that it shakes at all; the upper one allows just for rounding around
    // 1.1.
    EXPECT_GT(far, 0.05f);
    EXPECT_LE(far, 0.1f + 1e-5f);
    EXPECT_FALSE(otherAxes);
}

TEST_F(TweenTest, JumpsInHopsAndLands) {
    // Two hops of height 1 in 1 s take 0.5 s each, so the first top comes at 0.25 s, with a
    // quarter of the 4 units covered.
    Tween::JumpLocal(t, {4, 0, 0}, 1, 2, 1).Ease(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 1, 1e-3f) << "the top of the first hop";
    EXPECT_NEAR(t.localPosition().x, 1, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-3f) << "down between the hops";
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, FollowsAPathAtAnEvenSpeedRepeatedPointsIncluded) {
    // The legs measure 2, 0 and 2, so half of the total length of 4 is the corner. The leg without
    // length must not lead to a division by zero.
    Tween::PathLocal(t, {{2, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 1, PathType::Linear).Ease(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(2, 0, 0)), 0, 1e-3f) << "half of the length";
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vec3(2, 2, 0));

    t.SetLocalPosition(Vec3(0));
    bool finite = true;
    // The first point is where the box already stands and another is repeated, so two of the legs
    // have no length.
    Tween::PathLocal(t, {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}}, 1).OnUpdate([&] {
        // The length of the vector is finite only if every component is, so one test catches a NaN
        // on any axis.
        finite = finite && std::isfinite(glm::length(t.localPosition()));
    });
    Seconds(1);
    EXPECT_TRUE(finite);
    EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(2, 0, 0)), 0, 1e-4f);

    Tween::PathLocal(t, {}, 1);
    Seconds(1);
    EXPECT_EQ(t.localPosition(), Vec3(2, 0, 0)) << "an empty path stays put";
}

TEST_F(TweenTest, AnchoredPositionsAndAnchorsOnACanvasOnly) {
    RectTransform& rect = t.MakeRect();
    Tween::Anchored(t, {100, -50}, 0.5f);
    // Runs beside the tween above on the same rectangle; they change different fields, so neither
    // displaces the other.
    Tween::AnchorMax(t, {0.25f, 1}, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(rect.anchoredPosition, Vec2(100, -50));
    EXPECT_EQ(rect.anchorMax, Vec2(0.25f, 1));
    Object& world = scene.CreateObject("World");
    EXPECT_THROW(Tween::AnchoredX(world.transform(), 1, 1), std::invalid_argument);
}

TEST_F(TweenTest, AnyValueThroughAGetterAndASetter) {
    auto& group = box.Add<CanvasGroup>();
    Color tint = Color::White();
    // The value is a local that the tween reaches just through the two functions; the group is the
    // target it is registered on.
    Tween::To(group, [&] { return tint; }, [&](Color c) { tint = c; }, Color::Black(), 0.5f).Ease(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    Seconds(0.25f);
    EXPECT_EQ(tint, Color::Black());
}

TEST_F(TweenTest, AnAuthoredCurveEases) {
    // The curve reaches 1 at half the time and stays flat after it, so the box arrives early. The
    // default ease would put it at 0.75.
    Tween::MoveLocalX(t, 1, 1).Ease(Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-4f);
}

TEST_F(TweenTest, PausesAndGoesTo) {
    Tween move = Tween::MoveLocalX(t, 10, 1).Ease(Ease::Linear);
    Seconds(0.2f);
    move.Pause();
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-3f);
    EXPECT_FALSE(move.IsPlaying());
    // Shows at once, without a step and while paused. Play then needs just the 0.3 s that remain
    // of the second.
    move.Goto(0.7f);
    EXPECT_NEAR(t.localPosition().x, 7, 1e-3f);
    move.Play();
    Seconds(0.3f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsAFaultAndEndsItsTween) {
    Tween tween = Tween::MoveLocalX(t, 10, 1).OnUpdate([] { throw std::runtime_error("broken"); });
    Seconds(0.1f);
    // Six steps ran, but only the first one threw: the exception is caught and counted, and the
    // ended tween never calls back again.
    EXPECT_EQ(TakeFaultCount(), 1);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
