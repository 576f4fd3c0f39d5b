#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/render/svg_gradients.h"

namespace Tarvex::Engine {
namespace {

TEST(SvgGradients, BoundingBoxCoordinatesBecomePercentages) {
    struct Case {
        std::string_view svg;
        std::string_view expected;
    };
    const Case cases[] = {
        // Plain numbers in the default units, on both kinds of gradient.
        {R"(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)",
         R"(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)"},
        {R"(<radialGradient cx=".5" cy='0.25' r="0.75" fx="-0.1" fy="+1e-1"/>)",
         R"(<radialGradient cx="50%" cy='25%' r="75%" fx="-10%" fy="10%"/>)"},
        {R"(<linearGradient gradientUnits="objectBoundingBox" x2=" 1 "><stop offset="1"/></linearGradient>)",
         R"(<linearGradient gradientUnits="objectBoundingBox" x2="100%"><stop offset="1"/></linearGradient>)"},
        {"<linearGradient\n  x1=\"0.333333\"\n>", "<linearGradient\n  x1=\"33.3333%\"\n>"},
        // Only the coordinates of that kind: a linear gradient has no cx, a radial one no x1; ids and stops stay.
        {R"(<linearGradient cx="1" x1="1"><radialGradient x1="1" r="1">)",
         R"(<linearGradient cx="1" x1="100%"><radialGradient x1="1" r="100%">)"},
        // Already placed on the box, or with a unit: left alone.
        {R"(<linearGradient x1="0%" x2="100%" y2="4px">)", R"(<linearGradient x1="0%" x2="100%" y2="4px">)"},
        // In user space a plain number is a pixel, as the library reads it.
        {R"(<linearGradient x1="0" x2="64" gradientUnits="userSpaceOnUse">)",
         R"(<linearGradient x1="0" x2="64" gradientUnits="userSpaceOnUse">)"},
        // Other elements and comments are not gradients.
        {R"(<rect x1="1"/><linearGradientX x1="1"/><!-- <linearGradient x1="1"> -->)",
         R"(<rect x1="1"/><linearGradientX x1="1"/><!-- <linearGradient x1="1"> -->)"},
        // A '>' inside a quoted value does not end the tag.
        {R"(<linearGradient id="a>b" x2="1">)", R"(<linearGradient id="a>b" x2="100%">)"},
        // Malformed: kept as it came.
        {R"(<linearGradient x1="0" x2="1)", R"(<linearGradient x1="0" x2="1)"},
        {R"(<linearGradient x1="0" x2=1>)", R"(<linearGradient x1="0" x2=1>)"},
        {R"(<linearGradient x1="abc" x2="" y1="1.5.2" y2="nan" id="0">)",
         R"(<linearGradient x1="abc" x2="" y1="1.5.2" y2="nan" id="0">)"},
        {"<linearGradient", "<linearGradient"},
        {R"(<!-- <linearGradient x1="1">)", R"(<!-- <linearGradient x1="1">)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BoundingBoxGradientsAsPercent(c.svg), c.expected) << c.svg;
}

TEST(SvgGradients, AGradientInBoundingBoxUnitsSpansTheShape) {
    // Red at the top of the shape, blue at its foot; drawn flat, every row would be blue.
    constexpr std::string_view kBar =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FF0000"/><stop offset="1" stop-color="#0000FF"/></linearGradient></defs>
  <rect x="0" y="20" width="40" height="20" fill="url(#g)"/>
</svg>)svg";
    const Image image = ParseSvg(kBar, {40, 40}, "bar");
    const Color top = image.At(20, 21);
    const Color middle = image.At(20, 30);
    const Color foot = image.At(20, 38);
    EXPECT_GT(top.r, 0.8f) << "the first stop at the shape's top";
    EXPECT_GT(foot.b, 0.8f) << "the last stop at its foot";
    EXPECT_NEAR(middle.r, 0.5f, 0.15f) << "half way between them in the middle";
    EXPECT_NEAR(middle.b, 0.5f, 0.15f);
}

}  // namespace
}  // namespace Tarvex::Engine
