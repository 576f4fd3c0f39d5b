#pragma once

#include "engine/core/color.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

/// How the glyphs of a text are painted. Widths and offsets are fractions of each glyph's font size, so a
/// title and a caption in one style look alike.
struct TextLook {
    /// The face colours, blended across the text's lines from corner to corner.
    CornerColors face = CornerColors::Uniform(Color::White());
    Color outlineColor = Color::Black();
    /// 0 for none; the look's titles use 0.1.
    float outlineWidth = 0;
    /// Drawn behind the glyph, outline included; a zero offset draws none. The look's is (0, -0.07).
    Color shadowColor = Color::Black();
    Vec2 shadowOffset{0};
};

/// Appends the quads of a laid-out text, shadows first, so that one draw call paints it: each vertex's colour is
/// the face's, and its `edges` say where the distance-field shader shows the face (x) and the outline (y) in the
/// outline colour (the draw's own). Shadow quads are shadow-coloured with both edges at the outline's.
/// `origin` is the layout box's lower-left corner; `tint` multiplies every colour (a canvas group's alpha, for
/// one). A character's markup colour replaces the face gradient.
void BuildTextQuads(const TextLayout& layout, const StyledText& text, GlyphAtlas& atlas, const TextLook& look,
                    Color tint, Vec2 origin, UiMesh& out);

}  // namespace Tarvex::Engine
