/*
 * Builds meshes for images and text and checks their corners, colours, texture coordinates and
 * area. The mesh builders append to the `UiMesh` they are given, so a mesh used twice is cleared
 * in between, while the clipping test piles two images into one on purpose. Vertex numbers in the
 * checks rely on the order in which quads are added and on corners running counter-clockwise from
 * the lower left.
 */
#include <gmock/gmock.h>

#include "engine/ui/text_quads.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {
namespace {

// Sums the signed areas of the triangles. A clockwise triangle counts negative and overlapping
// ones count twice, so the expected total also speaks for the winding and for pieces that meet
// without overlap.
float Area(const UiMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position;
        const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;  // positive when counter-clockwise
    }
    return area;
}

const Rect kSquare{{0, 0}, {100, 100}};
const SpriteFrame kWhole{};

TEST(UiMesh, SimpleImageBlendsFourCornerColours) {
    UiMesh mesh;
    const Color red = Color::FromRgb(0xFF0000), blue = Color::FromRgb(0x0000FF);
    AddSimple(mesh, kSquare, kWhole, CornerColors::Vertical(red, blue));
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color, blue);  // lower left
    EXPECT_EQ(mesh.vertices[2].color, red);   // upper right
    EXPECT_EQ(mesh.vertices[0].uv, Vec2(0, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(1, 1));
    EXPECT_FLOAT_EQ(Area(mesh), 10000);

    mesh.Clear();
    // The last argument keeps the picture's proportions: 50 x 100 fits the height of 100 unscaled
    // and is centred in 200, from 75 to 125.
    AddSimple(mesh, {{0, 0}, {200, 100}}, {.size = {50, 100}}, CornerColors::Uniform(red), true);
    EXPECT_EQ(mesh.vertices[0].position, Vec2(75, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vec2(125, 100));
}

TEST(UiMesh, SlicedImageKeepsItsBordersAndShrinksThemWhenTooSmall) {
    const SpriteFrame frame{.size = {64, 64}, .border = {16, 16, 16, 16}};
    UiMesh mesh;
    AddSliced(mesh, {{0, 0}, {300, 100}}, frame, CornerColors::Uniform(Color::White()));
    // Nine pieces with four vertices of their own; neighbours share none.
    EXPECT_EQ(mesh.vertices.size(), 36u);
    EXPECT_EQ(mesh.vertices[1].position, Vec2(16, 0));  // the lower-left corner piece keeps 16 units
    // A border of 16 in a picture 64 wide ends at 16 / 64 = 0.25.
    EXPECT_EQ(mesh.vertices[1].uv, Vec2(0.25f, 0));
    EXPECT_FLOAT_EQ(Area(mesh), 30000);

    mesh.Clear();
    // Borders of 16 + 16 do not fit in 20, so they shrink to 10 each. Two columns by three rows
    // leave six pieces, 24 vertices.
    AddSliced(mesh, {{0, 0}, {20, 100}}, frame, CornerColors::Uniform(Color::White()), 1, false);
    EXPECT_EQ(mesh.vertices[1].position, Vec2(10, 0));
    EXPECT_EQ(mesh.vertices.size(), 24u);  // no stretched centre column: borders meet; no centre piece
}

TEST(UiMesh, FillsShowTheirShareOfThePicture) {
    struct Case {
        Fill fill;
        float area;
    };
    // A radial fill sweeps an angle around the centre. An eighth of a turn cuts a triangle of 50 x
    // 50 / 2 = 1250 from the square. The amount 7 is held to 1 and gives the whole picture.
    const Case cases[] = {
        {{.method = FillMethod::Horizontal, .amount = 0.3f}, 3000},
        {{.method = FillMethod::Vertical, .amount = 0.5f, .origin = 1}, 5000},
        {{.method = FillMethod::Horizontal, .amount = 0}, 0},
        {{.method = FillMethod::Radial, .amount = 0.125f}, 1250},
        {{.method = FillMethod::Radial, .amount = 0.25f, .origin = 2, .clockwise = false}, 2500},
        {{.method = FillMethod::Radial, .amount = 0.5f, .origin = 1}, 5000},
        {{.method = FillMethod::Radial, .amount = 1}, 10000},
        {{.method = FillMethod::Radial, .amount = 7}, 10000},
    };
    for (const auto& [fill, area] : cases) {
        UiMesh mesh;
        AddFilled(mesh, kSquare, kWhole, CornerColors::Uniform(Color::White()), fill);
        EXPECT_NEAR(Area(mesh), area, 0.5f) << static_cast<int>(fill.method) << " " << fill.amount;
    }
    UiMesh half;
    // With no method named the fill is horizontal, and origin 1 starts it from the right, so the
    // left edge moves to 50 and its texture coordinate to 0.5.
    AddFilled(half, kSquare, kWhole, CornerColors::Uniform(Color::White()), {.amount = 0.5f, .origin = 1});
    EXPECT_EQ(half.vertices[0].position, Vec2(50, 0));
    EXPECT_EQ(half.vertices[0].uv, Vec2(0.5f, 0));
}

TEST(UiMesh, ClipsToAMaskAndBlendsTheCut) {
    UiMesh mesh;
    const Color black = Color::Black(), white = Color::White();
    AddSimple(mesh, kSquare, kWhole, CornerColors::Horizontal(black, white));
    // This image ends at x = 20, left of the mask, so clipping must remove it entirely; the area
    // below is that of the first image alone.
    AddSimple(mesh, {{10, 10}, {20, 20}}, kWhole, CornerColors::Uniform(white));
    ClipMesh(mesh, {{50, -10}, {200, 60}});
    EXPECT_FLOAT_EQ(Area(mesh), 50 * 60);
    // Goes through the indices because just the vertices that triangles use are drawn.
    for (const uint32_t index : mesh.indices) {
        const UiVertex& v = mesh.vertices[index];
        EXPECT_GE(v.position.x, 50);
        EXPECT_LE(v.position.y, 60);
        // Black to white over 100 units makes red equal x / 100, so a vertex made at the cut, x =
        // 50, must be blended to 0.5.
        EXPECT_NEAR(v.color.r, v.position.x / 100, 1e-5f);
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
    }
}

TEST(TextQuads, DrawsShadowsFirstAndLetsMarkupColoursWin) {
    const auto font = Font::Load(FindFontFile("Manrope", "ExtraBold"));
    GlyphAtlas atlas(*font);
    const StyledText text = ParseRichText("A <color=red>b</color>");
    const TextLayout layout = LayoutText(text, *font, {.fontSize = 40}, {400, 100});
    const TextLook look{.face = CornerColors::Vertical(Color::White(), Color::Black()),
                        .outlineWidth = 0.1f,
                        .shadowOffset = {0, -0.07f}};
    UiMesh mesh;
    BuildTextQuads(layout, text, atlas, look, Color::White().WithAlpha(0.5f), {10, 20}, mesh);
    // The shadows of both letters come first, in vertices 0 to 7, then the faces in 8 to 15, so
    // that no shadow covers a neighbour's face. The blank adds nothing.
    ASSERT_EQ(mesh.vertices.size(), 16u);  // two visible glyphs, each with a shadow
    const UiVertex& shadowA = mesh.vertices[0];
    const UiVertex& faceA = mesh.vertices[8];
    // The shadow offset is in ems: 0.07 at size 40 is 2.8 units down.
    EXPECT_NEAR(faceA.position.y - shadowA.position.y, 0.07f * 40, 1e-4f);
    EXPECT_EQ(shadowA.color, Color::Black().WithAlpha(0.5f));
    EXPECT_EQ(shadowA.edges.x, shadowA.edges.y);
    // Field values fall with distance from the glyph, so the lower edge value lies further out.
    EXPECT_GT(faceA.edges.x, faceA.edges.y);  // the outline reaches further out than the face
    // Red replaces the gradient, but the alpha of the overall tint still applies.
    EXPECT_EQ(mesh.vertices[12].color, Color::FromRgb(0xFF0000).WithAlpha(0.5f));
    EXPECT_GT(mesh.vertices[10].color.r, mesh.vertices[8].color.r);  // lighter at the top
    EXPECT_EQ(mesh.indices.size(), 24u);
}

}  // namespace
}  // namespace Tarvex::Engine
