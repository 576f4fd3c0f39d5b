#include "client/ui/ui_timer.h"
#include "data/database/locales.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using enum TimerValueType;

class Timers : public Testing::ClientUiTest {
protected:
    Timers() { timer = Place("ui/timer").Get<UITimerBehaviour>().Get(); }

    /// The numbers the shown cells head for, in unit order; 0 for a hidden or missing cell.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (TimerValueType type : {d, h, m, s}) {
            UITimerValueBehaviour* cell = timer->Cell(type);
            shown.push_back(cell && cell->object().activeSelf() ? cell->newValue() : 0);
        }
        return shown;
    }

    UITimerBehaviour* timer = nullptr;
};

TEST_F(Timers, ACountdownShowsItsLargestUnitsAndFinishesOnce) {
    struct Case {
        uint32_t seconds;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {86400 + 5 * 3600 + 3 * 60, {1, 5, 0, 0}},
        {5 * 3600 + 3 * 60 + 10, {0, 5, 3, 0}},
        {3 * 60, {0, 0, 3, 0}},  // the seconds place is used but hidden
        {86400 + 5 * 60, {1, 0, 0, 0}},
        {300 * 86400, {255, 0, 0, 0}},  // days beyond a cell's range are clamped
    };
    for (const Case& c : cases) {
        timer->SetFinishedTime(c.seconds);
        EXPECT_EQ(Shown(), c.shown) << c.seconds;
    }

    std::vector<uint32_t> updates;
    int finished = 0;
    timer->OnTimerUpdate.Add(*timer, [&](uint32_t left) { updates.push_back(left); });
    timer->TimerFinished.Add(*timer, [&] { ++finished; });
    timer->SetFinishedTime(clock.UtcNow() + TimeSpan(602'000'000));  // 60.2 s
    EXPECT_EQ(updates.back(), 61u);
    EXPECT_EQ(timer->GetSecondsToFinish(), 61);
    Run(61);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->object().activeSelf());

    // More seconds than the answer's type holds are clamped to it, not wrapped.
    timer->SetFinishedTime(100000);
    EXPECT_EQ(timer->GetSecondsToFinish(), 65535);
    EXPECT_EQ(updates.back(), 100000u);

    // A moment long past counts as nothing left, not as a wrapped number.
    timer->SetFinishedTime(clock.UtcNow() - TimeSpan(3600 * TimeSpan::period::den));
    EXPECT_EQ(updates.back(), 0u);
    EXPECT_EQ(timer->GetSecondsToFinish(), 0);
    Run(0.1f);
    EXPECT_EQ(finished, 2);
}

TEST_F(Timers, AFixedDurationNarrowsToOneUnit) {
    const std::pair<uint32_t, std::vector<int>> narrowed[] = {
        {59, {0, 0, 0, 59}}, {60, {0, 0, 1, 0}}, {5999, {0, 0, 99, 0}}, {6000, {0, 1, 0, 0}}, {360000, {4, 0, 0, 0}},
    };
    for (const auto& [seconds, shown] : narrowed) {
        timer->SetStaticTime(seconds, true);
        EXPECT_TRUE(timer->isNarrowed());
        EXPECT_EQ(Shown(), shown) << seconds;
    }
    // Not narrowed: one cell for each non-zero unit, at most ShowingItemsCount of them shown.
    timer->SetStaticTime(3725, false);
    EXPECT_FALSE(timer->isNarrowed());
    EXPECT_EQ(timer->Cell(d), nullptr);
    ASSERT_NE(timer->Cell(s), nullptr);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(Timers, AGlideShowsItsTargetWhereItStops) {
    timer->SetStaticTime(10, true);
    Run(3);
    UITimerValueBehaviour* cell = timer->Cell(s);
    EXPECT_EQ(cell->ValueText->text, "10");
    timer->SetValue(s, 9);  // 10 → 9.8 stops at once (truncation), and shows 9, not the rounded 10
    Run(0.1f);
    EXPECT_EQ(cell->ValueText->text, "9");
}

}  // namespace
}  // namespace Tarvex::Client
