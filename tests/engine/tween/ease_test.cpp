/*
 * Easing functions are checked at their ends and at points with known values, then keyed curves
 * are read from YAML text and evaluated. An easing maps progress from 0 to 1 onto a value that may
 * leave that range on the way, with EaseShape adjusting some of them. A curve interpolates between
 * timed keys and holds its end values outside them.
 */
#include <gmock/gmock.h>

#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace Tarvex::Engine::Testing {
namespace {

// Every easing listed here must end at 1 with the default shape. That includes the flashes, whose
// end depends on the overshoot count.
constexpr Ease kEndToEnd[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

TEST(Ease, EveryEasingRunsFromZeroToOneAndClampsItsInput) {
    for (Ease ease : kEndToEnd) {
        SCOPED_TRACE(EnumName(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5f);
        EXPECT_EQ(Evaluate(ease, -2), Evaluate(ease, 0));
        EXPECT_EQ(Evaluate(ease, 3), Evaluate(ease, 1));
        const float middle = Evaluate(ease, 0.5f);
        // Only finiteness is asked of the middle, since the easings differ there and share no
        // common value.
        EXPECT_TRUE(std::isfinite(middle));
    }
}

TEST(Ease, ShapesBetweenTheEnds) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5f), std::sin(kPi / 4), 1e-6f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "winds up below the start";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "swings past the end";
    EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 0.5f, {.overshoot = 0}), 0.125f) << "no overshoot is a cubic";
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, FlashesGoBackAndForthAsManyTimesAsAsked) {
    const EaseShape two{.overshoot = 2};
    // Two flashes split the time into a rise over the first half and a return over the second, so
    // the peak is at 0.5. With three, the last leg is a rise again and ends at 1.
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.5f, two), 1, 1e-6f) << "the top of the first flash";
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 1, two), 0, 1e-6f) << "an even count ends where it began";
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 1, {.overshoot = 3}), 1, 1e-6f);
    // Rocking a hundred times: every second hundredth is back at rest.
    const EaseShape hundred{.overshoot = 100};
    // A hundred legs last 0.01 each: up at 0.01, back down at 0.02.
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.02f, hundred), 0, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.01f, hundred), 1, 1e-4f);
    // A positive period lets them die down.
    EXPECT_LT(Evaluate(Ease::Flash, 0.75f, {.overshoot = 2, .period = 1}), Evaluate(Ease::Flash, 0.75f, two));
}

TEST(Curve, ReadsKeysAndJoinsThemSmoothly) {
    const Curve curve = Curve::Read(ContentNode::Parse("[[0, 0], [0.5, 1], [1, 0]]", "curve.yaml"));
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0) << "holds the first value before it";
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0) << "and the last after it";
    // Well above zero half-way to the peak, so the curve does not linger at the first key.
    EXPECT_GT(curve.Evaluate(0.25f), 0.4f);
    EXPECT_FLOAT_EQ(curve.duration(), 1);

    const Curve line = Curve::Read(ContentNode::Parse("[{time: 0, value: 2}, {time: 2, value: 4}]", "line.yaml"));
    // The value climbs from 2 to 4 over two units of time, so time 1 gives 3.
    EXPECT_FLOAT_EQ(line.Evaluate(1), 3) << "two keys without slopes make a straight line";
    EXPECT_FLOAT_EQ(Curve::Line().Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0);
}

TEST(Curve, RefusesKeysThatGoBackOrHaveNoValue) {
    EXPECT_THAT([] { Curve::Read(ContentNode::Parse("[[0, 0], [1, 1]\n , [0.5, 2]]", "back.yaml")); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("back.yaml:2")));
    EXPECT_THROW(Curve::Read(ContentNode::Parse("[[0]]", "short.yaml")), ContentError);
    EXPECT_THROW(Curve::Read(ContentNode::Parse("[{time: 0}]", "map.yaml")), ContentError);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
