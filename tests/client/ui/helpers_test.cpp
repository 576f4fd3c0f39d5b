/*
 * Checks the small helpers behind the screens: text formatting, the corners of a leaning image,
 * the split of a three-part bar, the placing of rectangles and the debug console. The first three
 * tests call the helpers directly with tables of inputs and results. The last two need real
 * objects, so they build them from YAML on the fixture's canvas.
 */
#include "client/ui/debug_overlay.h"
#include "client/ui/layout_widgets.h"
#include "client/ui/tarvex_helpers.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using testing::FloatNear;

TEST(Helpers, TextsAreFormattedForTheScreens) {
    const std::pair<std::string_view, std::string_view> digits[] = {
        {"1234567", "1 234 567"}, {"999", "999"}, {"1000", "1 000"}, {"12", "12"}, {"-1234", "-1 234"}, {"", ""},
    };
    for (const auto& [text, grouped] : digits) EXPECT_EQ(TarvexHelpers::FormatByDigits(text), grouped) << text;

    // The value is rounded down, not to the nearest or towards zero: 2.999 at two places gives
    // 2.99, and -1.25 at one place gives -1.3.
    EXPECT_THAT(TarvexHelpers::GetNiceValue(2.999f, 2), FloatNear(2.99f, 1e-5));
    EXPECT_THAT(TarvexHelpers::GetNiceValue(-1.25f, 1), FloatNear(-1.3f, 1e-5));
    EXPECT_EQ(TarvexHelpers::FormatTime(2500), "2s");
    EXPECT_EQ(TarvexHelpers::FormatMana(9000), "x3");
    EXPECT_EQ(TarvexHelpers::FormatMana(4000), "x1");

    constexpr int64_t kSecond = TimeSpan::period::den;
    // At most two non-zero units are written, from the largest down, so 1 d 2 h 3 min loses its
    // minutes. Empty units between them are skipped: a day and 9 s gives "1d. 9s.". The sign is
    // dropped, zero gives an empty text, and a text that ends in hours keeps its trailing space.
    const std::pair<int64_t, std::string_view> spans[] = {
        {86400 + 2 * 3600 + 3 * 60, "1d. 2h. "},
        {5 * 60 + 7, "5m. 7s."},
        {86400 + 9, "1d. 9s."},
        {3 * 3600, "3h. "},
        {-(5 * 60 + 7), "5m. 7s."},
        {0, ""},
    };
    for (const auto& [seconds, text] : spans) {
        EXPECT_EQ(TarvexHelpers::BeautifullTimeText(TimeSpan(seconds * kSecond)), text) << seconds;
    }
    // The second argument at 1 leaves the value as it is; at 2 the factor is 1.21, so 10 becomes
    // 12.1 and not 11.
    EXPECT_THAT(TarvexHelpers::GetMinionValue(10.f, 2), FloatNear(12.1f, 1e-4));
    EXPECT_EQ(TarvexHelpers::GetMinionValue(100, 1), 100);
    EXPECT_TRUE(FloatExtension::AboutEquals(1.f, 1.05f, 0.05));
    EXPECT_FALSE(FloatExtension::AboutEquals(1.f, 1.2f, 0.1));
    EXPECT_EQ(Vector3Extentions::SwapCoords({1, 2, 3}, 0, 5), Vec3(1, 5, 3));
}

TEST(SkewedImage, TheShapeLeansByPixelsOrAngles) {
    const Rect rect{{0, 0}, {100, 50}};
    using Corners = std::array<Vec2, 4>;
    // The corners run from bottom left through top left and top right to bottom right. A lean of
    // 10 pushes the bottom left and top right corners outwards by 10; a lean of -10 pushes out the
    // other two. The rectangle itself stays covered either way.
    EXPECT_EQ(SkewedImage::Corners(rect, {10, 0}), (Corners{Vec2(-10, 0), Vec2(0, 50), Vec2(110, 50), Vec2(100, 0)}));
    EXPECT_EQ(SkewedImage::Corners(rect, {-10, 0}), (Corners{Vec2(0, 0), Vec2(-10, 50), Vec2(100, 50), Vec2(110, 0)}));
    SkewedImage image;
    image.skewMethod = SkewMethod::Angles;
    image.SkewAngles = {45, 0};
    // The lean is the height times the tangent of the angle: 50 * tan 45° = 50.
    const Vec2 skew = image.Skew(rect);
    EXPECT_THAT(skew.x, FloatNear(50, 1e-3));
    EXPECT_THAT(skew.y, FloatNear(0, 1e-5));
}

TEST(DownSlider, ThreeSegmentsShareTheValue) {
    DownSliderBehaviour bar;
    // The parts cover 0.75 to 1, 0.5 to 0.75 and 0 to 0.5, each filled on its own scale: 0.8 gives
    // (0.8 - 0.75) / 0.25 = 0.2 in the first, 0.6 gives 0.4 in the second, and 0.25 gives 0.25 /
    // 0.5 = 0.5 in the last.
    const std::pair<float, Vec3> cases[] = {{0.8f, {0.2f, 1, 1}}, {0.6f, {0, 0.4f, 1}}, {0.25f, {0, 0, 0.5f}}};
    for (const auto& [value, parts] : cases) {
        bar.SetValue(value);
        EXPECT_THAT(bar.value100, FloatNear(parts.x, 1e-5)) << value;
        EXPECT_THAT(bar.value75, FloatNear(parts.y, 1e-5)) << value;
        EXPECT_THAT(bar.value50, FloatNear(parts.z, 1e-5)) << value;
    }
}

class RectHelpers : public Testing::ClientUiTest {};

TEST_F(RectHelpers, CornersAndSizesKeepThePivot) {
    Object& box = PlaceYaml("{name: Box, rect: {anchor: center, size: [100, 50]}}");
    ui.LayoutNow();
    // The pivot is in the middle of the 100 x 50 box, so a bottom left corner at the origin puts
    // it at (50, 25).
    RectExt::SetLeftBottomPosition(box.transform(), {0, 0});
    EXPECT_EQ(Vec2(box.transform().localPosition()), Vec2(50, 25));
    RectExt::SetRightTopPosition(box.transform(), {0, 0});
    EXPECT_EQ(Vec2(box.transform().localPosition()), Vec2(-50, -25));
    RectTransform& rect = *box.transform().rect();
    const Vec2 at = rect.anchoredPosition;
    RectExt::SetWidth(rect, 200);
    // Offsets move by −50 on the left and +50 on the right: the size grows by 100 about the pivot.
    EXPECT_EQ(rect.sizeDelta, Vec2(200, 50));
    EXPECT_EQ(rect.anchoredPosition, at);
}

}  // namespace
}  // namespace Tarvex::Client

namespace Tarvex::Client {
namespace {

class Console : public Testing::ClientUiTest {};

TEST_F(Console, WritesAppendLinesAndToggleShowsTheView) {
    DebugOverlay::Write("before any overlay");  // nothing to write to: nothing happens
    Object& root = PlaceYaml(R"(
name: Debug
rect: {anchor: stretch}
with: {DebugOverlay: {Console: View/Text, View: View}}
children:
  - {name: View, rect: {anchor: stretch}, children: [{use: ui/text/body, name: Text, with: {Text: {text: ""}}}]}
)");
    Run(0.05f);
    Ref<DebugOverlay> overlay = DebugOverlay::instance();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(root.Find("View")->activeSelf());
    DebugOverlay::Write("one");
    DebugOverlay::Write("two");
    // Each write puts its line break before the text, hence the leading one. Lines are kept while
    // the view is hidden, but the one written before the overlay existed is not.
    EXPECT_EQ(overlay->Console->text, "\none\ntwo");
    overlay->Toggle();
    EXPECT_TRUE(root.Find("View")->activeSelf());
    overlay->Toggle();
    EXPECT_FALSE(root.Find("View")->activeSelf());
}

}  // namespace
}  // namespace Tarvex::Client
