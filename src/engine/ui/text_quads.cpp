/*
 * Turns a laid-out text into coloured, textured quads in a UI mesh. A first pass over the lines
 * and glyphs measures the block that the face gradient spans. A second fetches the visible glyphs
 * from the atlas, which may grow as it does so, and stores a quad for each. A third refreshes
 * their texture coordinates. The quads are then appended to the mesh, so later glyphs never lie
 * under an earlier glyph's shadow.
 */
#include "engine/ui/text_quads.h"

#include <array>
#include <limits>

namespace Tarvex::Engine {
namespace {

void AddQuad(UiMesh& mesh, const Rect& at, const Rect& uv, const std::array<Color, 4>& faces, Vec2 edges) {
    // Lower-left, lower-right, upper-right, upper-left.
    mesh.AddQuad({at.min, uv.min, faces[0], edges}, {{at.max.x, at.min.y}, {uv.max.x, uv.min.y}, faces[1], edges},
                 {at.max, uv.max, faces[2], edges}, {{at.min.x, at.max.y}, {uv.min.x, uv.max.y}, faces[3], edges});
}

}  // namespace

void BuildTextQuads(const TextLayout& layout, const StyledText& text, GlyphAtlas& atlas, const TextLook& look,
                    Color tint, Vec2 origin, UiMesh& out) {
    // The gradient spans the block of lines.
    Rect block{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const TextLine& line : layout.lines) {
        block.min.y = std::min(block.min.y, line.top - line.height);
        block.max.y = std::max(block.max.y, line.top);
    }
    for (const PlacedGlyph& glyph : layout.glyphs) {
        block.min.x = std::min(block.min.x, glyph.pen.x);
        block.max.x = std::max(block.max.x, glyph.pen.x + glyph.advance);
    }
    // Keeps the division below from dividing by zero when the block has no width or height.
    const Vec2 span = glm::max(block.max - block.min, Vec2(1e-6f));

    const float faceEdge = GlyphAtlas::EdgeValue(0);
    // The outline stops at 90% of the field's spread: with a spread of 0.1 em, a width of 0.1 is
    // cut to 0.09.
    const float outlineEdge = GlyphAtlas::EdgeValue(std::min(look.outlineWidth, GlyphAtlas::SpreadEms() * 0.9f));
    const bool shadow = look.shadowOffset != Vec2(0);
    const Color shadowColor = look.shadowColor * tint;

    struct Quad {
        Rect at;
        Rect uv;
        std::array<Color, 4> faces;
        float size;
    };
    std::vector<Quad> quads;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = atlas.Glyph(placed.code);
        if (!glyph.visible) continue;
        const Rect at{origin + placed.pen + glyph.plane.min * placed.size,
                      origin + placed.pen + glyph.plane.max * placed.size};
        const auto& marked = text.styles[placed.index].color;
        std::array<Color, 4> faces;
        const std::array<Vec2, 4> corners{at.min, Vec2(at.max.x, at.min.y), at.max, Vec2(at.min.x, at.max.y)};
        for (size_t k = 0; k < 4; ++k) {
            // Glyph corners may lie outside the block, where the fractions leave 0 to 1 and the
            // gradient runs on past its corner colours.
            faces[k] = (marked ? *marked : look.face.At((corners[k] - origin - block.min) / span)) * tint;
        }
        quads.push_back({at, atlas.Uv(glyph), faces, placed.size});
    }
    // The atlas may have grown while the glyphs were fetched: texture coordinates are taken afresh.
    size_t n = 0;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = atlas.Glyph(placed.code);
        // Same glyphs in the same order with the same visibility test, so n meets the quad stored
        // for this glyph.
        if (glyph.visible) quads[n++].uv = atlas.Uv(glyph);
    }
    if (shadow) {
        for (const Quad& quad : quads) {
            // The offset grows with the glyph: (0, -0.07) at size 40 moves the shadow down by 2.8.
            const Vec2 offset = look.shadowOffset * quad.size;
            const std::array<Color, 4> shade{shadowColor, shadowColor, shadowColor, shadowColor};
            AddQuad(out, {quad.at.min + offset, quad.at.max + offset}, quad.uv, shade, {outlineEdge, outlineEdge});
        }
    }
    for (const Quad& quad : quads) AddQuad(out, quad.at, quad.uv, quad.faces, {faceEdge, outlineEdge});
}

}  // namespace Tarvex::Engine
