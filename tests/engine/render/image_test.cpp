/*
 * Checks how pictures come into being and how they are packed into an atlas. The Image tests
 * raster a small SVG at several sizes, both from text and from a file, then confirm that what
 * cannot be loaded, saved or read throws. The Atlas tests pack coloured rectangles and follow each
 * returned region back to its pixels. Files go into a temporary folder made by the test that needs
 * them.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/render/atlas.h"
#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Twice as tall as wide, with one colour in each half, so a single pixel per half tells both the
// scale and which way up the picture is.
constexpr std::string_view kBadge =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">
  <rect x="0" y="0" width="10" height="10" fill="#FFB327"/>
  <rect x="0" y="10" width="10" height="10" fill="#1FB5A8"/>
</svg>)";

TEST(Image, SvgRastersAtTheRequestedSize) {
    const Image image = ParseSvg(kBadge, {40, 80}, "badge");
    EXPECT_EQ(image.Size(), glm::ivec2(40, 80));
    EXPECT_EQ(image.At(20, 10), Color::FromRgb(0xFFB327)) << "the top row comes first";
    EXPECT_EQ(image.At(20, 70), Color::FromRgb(0x1FB5A8));
    // The missing width follows from the height: 40 * 10 / 20 = 20.
    EXPECT_EQ(ParseSvg(kBadge, {0, 40}, "badge").Size(), glm::ivec2(20, 40)) << "a zero keeps the aspect";

    // Both sizes given: the drawing stretches to them, wider or taller than its own aspect.
    for (const glm::ivec2 size : {glm::ivec2(60, 30), glm::ivec2(8, 64)}) {
        const Image stretched = ParseSvg(kBadge, size, "badge");
        ASSERT_EQ(stretched.Size(), size);
        EXPECT_EQ(stretched.At(size.x / 2, size.y / 4), Color::FromRgb(0xFFB327));
        EXPECT_EQ(stretched.At(size.x / 2, size.y * 3 / 4), Color::FromRgb(0x1FB5A8));
        // Kept to its own aspect, the drawing would cover 15 of the 60 columns at 60 by 30, and
        // this corner would stay unpainted.
        EXPECT_EQ(stretched.At(size.x - 1, size.y - 1), Color::FromRgb(0x1FB5A8)) << "filled to the corner";
    }

    const TemporaryFolder folder;
    WriteFileAtomically(folder.path() / "badge.svg", kBadge);
    EXPECT_EQ(LoadSvg(folder.path() / "badge.svg", {5, 10}).Size(), glm::ivec2(5, 10));
}

TEST(Image, UnreadableFilesNameThemselves) {
    const TemporaryFolder folder;
    const auto missing = folder.path() / "gone.png";
    EXPECT_THAT([&] { LoadImage(missing); }, ThrowsMessage<RenderError>(HasSubstr("gone.png")));
    WriteFileAtomically(folder.path() / "junk.png", "not a picture");
    EXPECT_THAT([&] { LoadImage(folder.path() / "junk.png"); }, ThrowsMessage<RenderError>(HasSubstr("junk.png")));
    EXPECT_THAT([&] { LoadSvg(folder.path() / "gone.svg", {8, 8}); },
                ThrowsMessage<RenderError>(HasSubstr("gone.svg")));
    EXPECT_THROW(SavePng(Image(), folder.path() / "empty.png"), RenderError);
    // Columns run from 0 to 1 here, so x = 2 is the first one outside.
    EXPECT_THROW(Image(2, 2).At(2, 0), std::out_of_range);
}

TEST(Atlas, PacksWithoutOverlapAndRepeatsEdgesIntoThePadding) {
    std::vector<AtlasEntry> entries;
    const std::array colors{0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u};
    for (int i = 0; i < 12; ++i) {
        // Sizes run from 10 by 30 to 87 by 8, so the packer meets both tall and wide entries.
        entries.push_back({fmt::format("icon{}", i), Image(10 + i * 7, 30 - i * 2, Color::FromRgb(colors[i % 4]))});
    }
    const PackedAtlas packed = PackAtlas(entries, 2);
    EXPECT_EQ(packed.regions.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const AtlasRegion& region = packed.regions.at(fmt::format("icon{}", i));
        EXPECT_EQ(region.size, entries[i].image.Size());
        const Color color = Color::FromRgb(colors[i % 4]);
        EXPECT_EQ(packed.image.At(region.origin.x, region.origin.y), color);
        // Two pixels out on both axes is the farthest corner of the padding.
        EXPECT_EQ(packed.image.At(region.origin.x - 2, region.origin.y - 2), color) << "padding repeats the corner";
        // Texture coordinates lead back to the same pixels, with v counted from the bottom.
        EXPECT_FLOAT_EQ(region.uv.min.x * packed.image.width, region.origin.x);
        // The region's top edge has the larger v, so 1 - max.y turns it back into a row counted
        // from the top.
        EXPECT_FLOAT_EQ((1 - region.uv.max.y) * packed.image.height, region.origin.y);
        for (int j = 0; j < i; ++j) {
            const AtlasRegion& other = packed.regions.at(fmt::format("icon{}", j));
            EXPECT_TRUE(region.uv.Intersection(other.uv).IsEmpty()) << i << " overlaps " << j;
        }
    }
}

TEST(Atlas, RefusesDuplicatesAndWhatCannotFit) {
    EXPECT_THAT([] { PackAtlas({{"a", Image(2, 2)}, {"a", Image(3, 3)}}); },
                ThrowsMessage<RenderError>(HasSubstr("a comes twice")));
    EXPECT_THROW(PackAtlas({{"huge", Image(5000, 10)}}), RenderError);
    EXPECT_THROW(PackAtlas({{"empty", Image()}}), RenderError);
}

}  // namespace
}  // namespace Tarvex::Engine
