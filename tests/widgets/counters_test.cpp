/*
 * Drives a counter label and a progress bar frame by frame and compares the shown text, the fill
 * and the fired events with numbers worked out by hand. Each fixture puts a delayed-reward hold on
 * the widget's own object, so a test sets the hold first and the value after it. The widget then
 * shows the value less the hold until a particle share of 1 arrives or, for the counter, the value
 * falls. Easing advances only when Frames or Seconds steps the runtime.
 */
#include <gmock/gmock.h>

#include "engine/scene/rect_transform.h"
#include "tests/widgets/widgets_fixture.h"
#include "widgets/change_value.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {
namespace {

class CounterTest : public WidgetTest {
protected:
    CounterTest() {
        counter.ValueText = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Amount", &counter.object()));
        hold.type = RewardType::Hard;  // no battle source: only what is written counts
        counter.DelayedRewardTarget = Engine::Ref<DelayedRewardTargetBehaviour>(&hold);
    }
    std::string Shown() const { return counter.ValueText->text; }

    ChangeValueBehaviour& counter = Make<ChangeValueBehaviour>("Counter");
    // Built from counter, so it has to be declared after it: members are initialised in
    // declaration order.
    DelayedRewardTargetBehaviour& hold = counter.object().Add<DelayedRewardTargetBehaviour>();
};

TEST_F(CounterTest, CountsUpAStepOfTheGapEachFrameAndSpendsAtOnce) {
    counter.SetValue(500);
    EXPECT_EQ(Shown(), "500") << "the first value shows without counting";
    counter.SetValue(700);
    // Mirrors the easing: 500, 530, 555.5, 577.175 and so on, 0.15 of the remaining gap each
    // frame. After five frames it is 700 - 200 * 0.85^5, about 611.26, so the label reads 611.
    float expected = 500;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        expected += (700 - expected) * 0.15f;
        EXPECT_NEAR(counter.currentValue, expected, 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(Shown(), std::to_string(Engine::RoundToInt(expected)));
    Frames(120);
    EXPECT_EQ(Shown(), "700");
    counter.SetValue(300);
    EXPECT_EQ(Shown(), "300") << "a spending shows on the same frame";
    counter.SetValue(1234567);
    Frames(400);
    EXPECT_EQ(Shown(), "1 234 567");
}

TEST_F(CounterTest, AHeldGainFollowsItsParticlesAndEndsEqualToTheValue) {
    counter.SetValue(100);
    // The hold must be set before the value: 140 with 40 held back leaves 100 on the label.
    hold.SetDelayed(40);
    counter.SetValue(140);
    EXPECT_TRUE(counter.WaitParticles);
    Frames(10);
    EXPECT_EQ(Shown(), "100") << "waits for the particles";
    counter.ChangeWithParticles();
    counter.ParticleCame(0.5f);
    Frames(1);
    EXPECT_EQ(Shown(), "120");
    counter.ParticleCame(0.999f);
    // 100 + 0.999 * 40 is 139.96, which already rounds to 140, so the text can't tell whether the
    // wait is over and the flag is checked instead.
    Frames(30);
    EXPECT_TRUE(counter.WaitParticles) << "0.999 is not the last particle";
    counter.ParticleCame(1);
    EXPECT_EQ(hold.holdValue, 0) << "the hold is dropped";
    Frames(1);
    EXPECT_EQ(Shown(), "140");
    Seconds(0.15f);
    EXPECT_FALSE(counter.WaitParticles) << "released 0.1 s later";
}

TEST_F(CounterTest, ASpendingEndsTheWaitOfAHoldWhoseParticlesNeverCome) {
    counter.SetValue(1000);
    hold.SetDelayed(200);
    counter.SetValue(1200);
    Frames(5);
    EXPECT_EQ(Shown(), "1 000");
    hold.DropHoldValue();
    // 900 is below the 1 000 on the label, so it counts as a spending and ends the wait without a
    // particle. The 60 frames after it would reveal a late return to 1 000 or 1 200.
    counter.SetValue(900);
    EXPECT_FALSE(counter.WaitParticles);
    Frames(60);
    EXPECT_EQ(Shown(), "900") << "no jump back to the old balance";
}

class BarTest : public WidgetTest {
protected:
    BarTest() {
        Engine::Object& fill = bar.object().CreateChild("Fill");
        // The fill is the right anchor: x runs from 0 for empty to 1 for full, which FillX reads
        // back.
        fill.transform().MakeRect().anchorMax = {0, 1};
        bar.Filler = Engine::Ref<Engine::Transform>(&fill.transform());
        bar.ValueText = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Label", &bar.object()));
        hold.type = RewardType::AccountExp;
        bar.AfterBattleTarget = Engine::Ref<DelayedRewardTargetBehaviour>(&hold);
        bar.FullBarEvent.Add(bar, [this] { ++fulls; });
        bar.OneLevelBack.Add(bar, [this] { ++levelsBack; });
        bar.ValueChangedWithHoldValue.Add(bar, [this](int32_t held) { inFlight = held; });
    }
    float FillX() const { return bar.Filler->rect()->anchorMax.x; }

    ProgressBarChangeValueBehaviour& bar = Make<ProgressBarChangeValueBehaviour>("Bar");
    DelayedRewardTargetBehaviour& hold = bar.object().Add<DelayedRewardTargetBehaviour>();
    int fulls = 0;
    int levelsBack = 0;
    // Starts at -1 so that a reported 0 differs from no report at all.
    int32_t inFlight = -1;
};

TEST_F(BarTest, ANewBarFillsFromEmptyAndTellsOnceWhenFull) {
    bar.Set(50, true, 100);
    EXPECT_FLOAT_EQ(bar.currentValue, 0) << "the first Set without a hold fills up from empty";
    Frames(1);
    EXPECT_NEAR(bar.currentValue, 20, 1e-3) << "0.4 of the gap a frame";
    Frames(60);
    EXPECT_EQ(bar.ValueText->text, "50 / 100");
    EXPECT_NEAR(FillX(), 0.5f, 0.01f);
    bar.ChangeValue(100);
    Frames(60);
    EXPECT_EQ(fulls, 1);
    bar.ChangeValue(100);
    Frames(10);
    EXPECT_EQ(fulls, 1) << "once while it stays full";
    bar.ChangeValue(10);
    Frames(60);
    bar.ChangeValue(100);
    Frames(60);
    EXPECT_EQ(fulls, 2) << "re-armed after dropping below";
}

TEST_F(BarTest, AHoldReachingBackALevelFillsToTheTopThenEasesToTheValue) {
    hold.SetDelayed(30);
    // 20 less the held 30 is -10, one level down, so the bar starts at 100 - 10 = 90 and
    // OneLevelBack fires once.
    bar.Set(20, true, 100);
    EXPECT_FLOAT_EQ(bar.currentValue, 90);
    EXPECT_EQ(levelsBack, 1);
    EXPECT_EQ(inFlight, 30) << "the whole hold is in flight before any particle";
    bar.ParticleCame(0.5f);
    EXPECT_FLOAT_EQ(bar.currentValue, 95) << "the goal is the maximum: 20 < 90";
    bar.ParticleCame(1);
    EXPECT_FLOAT_EQ(bar.currentValue, 100);
    EXPECT_EQ(hold.holdValue, 0);
    Frames(1);
    EXPECT_EQ(inFlight, 0);
    Seconds(0.5f);
    EXPECT_TRUE(bar.WaitParticles) << "held for a second after the last particle";
    // Brings the time since the last share to 1.5 s, past the pause; the bar then eases from 100
    // down to 20.
    Seconds(1);
    EXPECT_FALSE(bar.WaitParticles);
    Frames(60);
    EXPECT_EQ(bar.currentValueInt(), 20);
}

TEST_F(BarTest, StoppedAndTimedFills) {
    bar.Set(40, true, 100);
    bar.ParticleCame(0.5f);
    EXPECT_FLOAT_EQ(bar.currentValue, 0) << "not waiting: a particle changes nothing";

    bar.SetStaticValue(80, 100, false);
    Frames(30);
    bar.AnimationToZero(0.75f);
    Seconds(0.5f);
    EXPECT_NEAR(FillX(), 0.4f, 0.05f) << "half-way after half a second: the time passed is not used";
    Seconds(0.55f);
    EXPECT_NEAR(FillX(), 0, 0.02f);

    bool called = false;
    // A target of 0 leaves the bar empty with updates off and doesn't run the callback, whereas 3
    // of 4 runs it once the 0.2 s are over.
    bar.SetAnim(0, 100, 0.2f, [&] { called = true; });
    Frames(30);
    EXPECT_FALSE(bar.canUpdate);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(FillX(), 0);
    bar.SetAnim(3, 4, 0.2f, [&] { called = true; });
    Seconds(0.3f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(FillX(), 0.75f, 1e-3);
    EXPECT_EQ(bar.ValueText->text, "3 / 4");
}

TEST_F(BarTest, RefillsToTheCurrentValueWhileAnEmptyingIsStillTimed) {
    bar.SetStaticValue(80, 100, false);
    bar.SetMaxSlider();
    bar.AnimationToZero(1);
    Seconds(0.5f);
    // Half a second of the emptying is still to run. Were it to go on beside the refill, the bar
    // could end at 0 instead of 80 / 100 = 0.8.
    bar.AnimationToCurrentValue(1);
    EXPECT_FLOAT_EQ(FillX(), 0) << "the refill starts from empty";
    Seconds(1);
    EXPECT_NEAR(FillX(), 0.8f, 0.02f) << "and ends at the current value, not at the emptying's target";
}

TEST_F(BarTest, ZeroMaximaGiveNothing) {
    bar.SetStaticValue(5, 0, false);
    EXPECT_FLOAT_EQ(bar.PercentComplete(), 0);
    Engine::Object& layer = bar.object().CreateChild("Lines");
    layer.transform().MakeRect();
    bar.lineLayer = Engine::Ref<Engine::Transform>(&layer.transform());
    files.Add("mark", "name: Mark\nrect: {size: [4, 10]}");
    bar.line = "mark";
    // Even a count of 0 uses up the single call, which is why the 3 below is ignored until isInit
    // is cleared. Three parts then need 3 - 1 = 2 marks between them.
    bar.SetDelitel(0);
    EXPECT_EQ(layer.childCount(), 0u);
    bar.SetDelitel(3);
    EXPECT_EQ(layer.childCount(), 0u) << "only the first call acts";
    bar.isInit = false;
    bar.SetDelitel(3);
    EXPECT_EQ(layer.childCount(), 2u) << "marks at a third and two thirds";
}

}  // namespace
}  // namespace Tarvex::Client
