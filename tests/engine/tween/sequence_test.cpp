/*
 * Sequences are assembled from child tweens, run on the fixture's clock, and judged by the
 * transform `t` and by notes of when callbacks came. Append places a child at the current end,
 * Join beside the one before, and Insert at a given time. The sequence then moves along that
 * timeline as a whole, so its easing and loops act on the position within the timeline and not on
 * each child separately.
 */
#include <gmock/gmock.h>

#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    Sequence sequence;
    sequence.Append(Tween::MoveLocalX(t, 1, 0.5f).OnStart(NoteTime("a")))
        .Join(Tween::ScaleX(t, 2, 0.25f).OnStart(NoteTime("b")))
        .AppendInterval(0.5f)
        .Append(Tween::MoveLocalY(t, 1, 0.5f).OnStart(NoteTime("c")))
        .Insert(0.25f, Tween::ScaleZ(t, 3, 0.25f).OnStart(NoteTime("d")))
        .AppendCallback(NoteTime("end"));
    sequence.OnComplete(NoteTime("complete"));
    // The first move and the joined scale start at 0, the interval ends at 1.0 and the second move
    // ends at 1.5. The inserted child covers 0.25 to 0.5 and adds no length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Seconds(2);
    // "0.02" is the first step, 1/60 s, rounded to two places.
    EXPECT_THAT(calls, testing::ElementsAre("a 0.02", "b 0.02", "d 0.25", "c 1.00", "end 1.50", "complete 1.50"));
    EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(t.localScale(), Vec3(2, 1, 3));
}

TEST_F(SequenceTest, ChildrenTakeTheirStartWhenTheTimelineReachesThem) {
    Sequence sequence;
    sequence.Append(Tween::ScaleY(t, 1.3f, 0.25f)).Append(Tween::ScaleY(t, 1, 0.25f));
    sequence.Append(Tween::MoveLocalX(t, 5, 0.5f).Ease(Ease::Linear));
    Seconds(0.4f);
    // At 0.4 s the second scale is still playing, so the move has not yet read its start. It
    // begins at 0.5 s from x = 1, and 0.25 s later is half-way to 5, at 3.
    t.SetLocalPosition({1, 0, 0});
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(t.localScale().y, 1);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().x, 3, 1e-3f) << "half-way from where it was when the child began";
}

TEST_F(SequenceTest, AStepOverAWholeChildPlaysItToItsEndInOrder) {
    Sequence sequence(runtime);
    sequence.Append(Tween::ScaleX(t, 2, 0.001f).OnComplete(NoteTime("first")))
        .Append(Tween::ScaleX(t, 3, 0.001f).OnComplete(NoteTime("second")))
        .AppendCallback(NoteTime("callback"));
    // A single step is many times longer than both children together, so both end, and the
    // callback comes, within it.
    Seconds(1.f / kSecond);
    EXPECT_EQ(t.localScale().x, 3) << "the later child's value is the one left";
    EXPECT_THAT(calls, testing::ElementsAre("first 0.02", "second 0.02", "callback 0.02"));
}

TEST_F(SequenceTest, OneEasingBendsTheWholeTimeline) {
    Sequence sequence;
    sequence.Append(Tween::MoveLocalX(t, 1, 0.5f).Ease(Ease::Linear))
        .Append(Tween::MoveLocalX(t, 2, 0.5f).Ease(Ease::Linear));
    sequence.Ease(Ease::InQuad);
    Seconds(0.5f);
    // InQuad turns 0.5 into 0.25, which is half-way through the first child's move from 0 to 1.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f) << "a quarter of the timeline after half the time";
}

TEST_F(SequenceTest, LoopsAndYoyosReplayTheChildren) {
    int starts = 0;
    Sequence sequence;
    sequence.Append(Tween::MoveLocalX(t, 2, 0.5f).Ease(Ease::Linear).OnStart([&] { ++starts; }))
        .Append(Tween::MoveLocalX(t, 4, 0.5f).Ease(Ease::Linear));
    sequence.Loops(2, LoopType::Yoyo);
    Seconds(1.5f);
    // One run lasts 1 s, so 1.5 s is half-way through the return, at the seam between the two
    // children.
    EXPECT_NEAR(t.localPosition().x, 2, 1e-3f) << "half-way back";
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, 0, 1e-3f);
    EXPECT_EQ(starts, 1) << "a child begins once";

    t.SetLocalPosition(Vec3(0));
    Sequence restart;
    restart.Append(Tween::MoveLocalX(t, 2, 0.5f).Ease(Ease::Linear)).Loops(3);
    Seconds(1.25f);
    // Runs last 0.5 s, so at 1.25 s the third is 0.25 s in and half-way from 0 to 2.
    EXPECT_NEAR(t.localPosition().x, 1, 1e-3f) << "the third run, from the start again";
}

TEST_F(SequenceTest, DiesWhenATargetIsKilledAndRefusesWhatItCannotHold) {
    Object& other = scene.CreateObject("Other");
    Sequence sequence;
    sequence.Append(Tween::MoveLocalX(other.transform(), 1, 0.5f)).Append(Tween::MoveLocalX(t, 1, 0.5f));
    sequence.OnKill(NoteTime("killed"));
    Seconds(0.25f);
    // Only the second child moves `t`, yet killing by that target ends the whole sequence, with
    // OnKill called once.
    EXPECT_EQ(Tween::KillOf(t), 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(calls.size(), 1u);

    Tween begun = Tween::ScaleX(t, 2, 1);
    Seconds(0.1f);
    Sequence late;
    // This tween has already run for 0.1 s on its own, and a sequence takes only tweens that have
    // not begun.
    EXPECT_THROW(late.Append(begun), std::logic_error);
    EXPECT_THROW(late.Append(Tween::ScaleX(t, 2, 1).Loops(-1)), std::logic_error);
    Tween child = Tween::ScaleY(t, 2, 1);
    late.Append(child);
    // The first Append made `child` part of this sequence, and a tween can be taken in only once.
    EXPECT_THROW(late.Append(child), std::logic_error);
    EXPECT_THROW(late.Append(late), std::logic_error);
    Tween::KillOf(t);
}

TEST_F(SequenceTest, AChildWhoseObjectDiesIsSkipped) {
    Object& doomed = scene.CreateObject("Doomed");
    Sequence sequence;
    sequence.Append(Tween::MoveLocalX(doomed.transform(), 1, 0.5f)).Join(Tween::MoveLocalX(t, 1, 0.5f));
    Seconds(0.1f);
    DestroyNow(doomed);
    Seconds(0.5f);
    // Unlike a killed target, a destroyed object does not end the sequence: the joined child still
    // reaches its end at 0.5 s.
    EXPECT_EQ(t.localPosition().x, 1);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
