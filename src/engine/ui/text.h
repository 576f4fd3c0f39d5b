#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_quads.h"

namespace Tarvex::Engine {

/// A text on a canvas: rich-text markup (unless `richText` is off), wrapped, aligned and shrunk to fit its
/// rectangle, painted with a face gradient, an outline and a hard shadow. Distances of the outline and shadow
/// are fractions of the font size. Looks are shared through templates ("ui/text/title").
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(Schema<Text>& s);

    std::string text;
    /// The face of Manrope: "ExtraBold" (the default), "Bold", "SemiBold", "Medium", "Regular".
    std::string font;
    float fontSize = 24;
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 72;
    bool wrap = true;
    Alignment alignment = Alignment::MiddleCenter;
    float lineSpacing = 1;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    /// Space kept free inside the rectangle: left, right, top, bottom (a label above a button's lip).
    Vec4 margin{0};
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0};
    Color shadowColor = Color::Black();
    /// When set, the corners' colours (lower-left, lower-right, upper-left, upper-right) multiply `color`.
    bool gradient = false;
    Color gradientLowerLeft = Color::White();
    Color gradientLowerRight = Color::White();
    Color gradientUpperLeft = Color::White();
    Color gradientUpperRight = Color::White();

    void SetText(std::string value) { text = std::move(value); }
    /// The text as a reader sees it, without markup.
    std::string VisibleText() const;
    /// The layout in the present rectangle: lines, glyphs, and the size that auto size chose.
    TextLayout Layout();

    Paint paint(float alpha) const override;
    LayoutChild LayoutSizes(float width) const override;

protected:
    void Fill(UiMesh& mesh, const Rect& rect, Color tint) override;

private:
    /// The markup read and laid out, kept while nothing that shapes it changes.
    struct Shaped {
        std::string text;
        bool richText = true;
        const GlyphAtlas* atlas = nullptr;
        TextLayoutSettings settings;
        Vec2 box{-1};
        StyledText styled;
        TextLayout layout;
    };
    const Shaped& Shape() const;

    TextLayoutSettings Settings() const;
    /// The rectangle inside the margins.
    Rect Box() const;
    TextLook Look() const;
    GlyphAtlas& Atlas() const;

    mutable Shaped shaped_;
};

}  // namespace Tarvex::Engine
