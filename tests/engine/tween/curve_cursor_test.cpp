#include <gmock/gmock.h>

#include "engine/tween/curve.h"

namespace Tarvex::Engine::Testing {
namespace {

/// The cursor only saves the search: whatever order the times come in, each value is the one found without it.
TEST(CurveCursorTest, GivesTheValuesOfASearchInAnyOrderOfTimes) {
    const std::vector<Curve> curves = {
        Curve(),
        Curve({{0.5f, 3}}),
        Curve::Line(2, -1),
        Curve::Through({{0, 0}, {0.2f, 1}, {0.5f, -1}, {0.9f, 4}, {1.2f, 0}}, {}),
        // Two keys at 0.4 make a step; the cursor must land after it as the search does.
        Curve({{0, 0, 1, 1}, {0.4f, 1, 0, 0}, {0.4f, 5, 0, 0}, {0.8f, 2, 2, -3}, {1, 0, 0, 0}}),
    };
    std::vector<float> times;
    for (int i = -2; i <= 26; ++i) times.push_back(static_cast<float>(i) * 0.05f);          // forward, past both ends
    for (int i = 26; i >= -2; i -= 3) times.push_back(static_cast<float>(i) * 0.05f);       // backward
    for (float t : {0.4f, 0.1f, 1.1f, 0.39f, 0.41f, 0.95f, 0.f, 0.4f}) times.push_back(t);  // jumps, as a loop wraps
    for (size_t c = 0; c < curves.size(); ++c) {
        size_t cursor = 0;
        for (float t : times) {
            EXPECT_EQ(curves[c].Evaluate(t, cursor), curves[c].Evaluate(t)) << "curve " << c << " at " << t;
        }
    }
}

TEST(CurveCursorTest, AStaleCursorFromAnotherCurveIsSafe) {
    const Curve curve = Curve::Line(0, 1);
    size_t cursor = 40;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f, cursor), 0.25f);
    EXPECT_EQ(cursor, 0u);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
