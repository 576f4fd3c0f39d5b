/*
 * Checks the ground the rest of the engine stands on: references that notice a destroyed object,
 * events that survive their listeners, number conversions and rotations with fixed results, and
 * content that reports mistakes by line. The tests share no state except the fault count, which
 * the event test takes back to zero.
 */
#include <gmock/gmock.h>

#include <cfloat>

#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Ref, StaysEmptyWhenItsSlotIsReused) {
    auto first = std::make_unique<Tracked>();
    // The second object may take the slot that the first gave up, so a Ref must tell the two apart
    // and not just look at the slot.
    const Ref stale = first.get();
    first.reset();
    const Tracked second;
    EXPECT_FALSE(stale);
    EXPECT_THROW(*stale, EmptyRefError);
}

TEST(Event, RaisesASnapshotSkipsDeadOwnersAndSurvivesAFault) {
    Event<int> event;
    Tracked owner;
    auto doomed = std::make_unique<Tracked>();
    std::vector<std::string> calls;
    // The first call destroys the owner of the next listener, adds another and throws. In that
    // same Invoke the doomed listener is skipped, the late one waits for the next Invoke, and
    // "last" still runs.
    event.Add(owner, [&](int) {
        doomed.reset();
        event.Add(owner, [&](int) { calls.push_back("late"); });
        throw std::runtime_error("broken listener");
    });
    event.Add(*doomed, [&](int) { calls.push_back("doomed"); });
    event.Add(owner, [&](int) { calls.push_back("last"); });

    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("last"));
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("last", "last", "late"));
    EXPECT_EQ(event.ListenerCount(), 3u) << "the same lambda was added twice";
    // The first listener throws in both calls, and each throw is caught and counted as one fault.
    EXPECT_EQ(TakeFaultCount(), 2);
}

TEST(Math, ConversionsSaturate) {
    // A plain cast of these values would be undefined in C++, so out-of-range values go to the
    // nearest limit and NaN to 0.
    EXPECT_EQ(Truncate(1e20f), INT32_MAX);
    EXPECT_EQ(Truncate<uint8_t>(-3.f), 0);
    EXPECT_EQ(Truncate(NAN), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
}

// Client and server must compute the same bits: floats stay floats, and no multiply-add is fused.
static_assert(FLT_EVAL_METHOD == 0, "floats must be evaluated in single precision");
#ifdef __FAST_MATH__
#error "fast-math changes results between builds"
#endif

TEST(Math, ProductsRoundBeforeTheyAreAdded) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the last term is lost when the product rounds, kept when it is fused.
    volatile float factor = 1.f + 0x1p-12f;
    // Volatile keeps the compiler from working out the result in advance, so the product is
    // computed as the program runs.
    volatile float rounded = 1.f + 0x1p-11f;
    const float a = factor, c = rounded;
    EXPECT_EQ(a * a - c, 0.f);
}

TEST(Math, RotationsAreLeftHanded) {
    // A quarter turn about the up axis takes forward to right, and one about the right axis takes
    // it down. Angles come back from 0 to 360, so -10 returns as 350.
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * kForward, -kUp), 1e-5f);
    EXPECT_LT(glm::distance(ToEuler(FromEuler({20, 250, -10})), Vec3(20, 250, 350)), 1e-3f);
    EXPECT_LT(glm::distance(ToEuler(LookRotation(-kRight)), Vec3(0, 270, 0)), 1e-3f);
}

// The gap before 5 shows that names are matched to values, not to positions.
enum class Corner { TopLeft, BottomRight = 5 };

TEST(ContentNode, ReadsValuesAndNamesTheLineOfAMistake) {
    const auto node = ContentNode::Parse("corner: bottom-right\ntint: '#FF0000 0.5'\nsize: 300\n", "a.yaml");
    EXPECT_EQ(ReadEnum<Corner>(node["corner"]), Corner::BottomRight);
    EXPECT_EQ(node["tint"].AsColor(), (Color{1, 0, 0, 0.5f}));
    // 300 does not fit into eight bits, whose limit is 255, so reading it is an error and not a
    // wrapped 44.
    EXPECT_THAT([&] { node["size"].AsInt<uint8_t>(); }, ThrowsMessage<ContentError>(HasSubstr("a.yaml:3")));
    EXPECT_THAT([&] { node.AllowKeys({"corner", "size"}); }, ThrowsMessage<ContentError>(HasSubstr("a.yaml:2")));
    EXPECT_THAT([] { ContentNode::Parse("a: 1\na: 2", "b.yaml"); }, ThrowsMessage<ContentError>(HasSubstr("b.yaml:2")));
}

}  // namespace
}  // namespace Tarvex::Engine
