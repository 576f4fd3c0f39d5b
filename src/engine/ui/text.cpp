/*
 * Connects a text's fields to the layout and quad-building code. Layout and Fill both go through
 * Shape, which parses and lays out the markup again only when one of its inputs differs from the
 * cached one. LayoutSizes bypasses that cache, because it measures for a width it is given and not
 * for the present rectangle.
 */
#include "engine/ui/text.h"

#include "engine/scene/object.h"
#include "engine/ui/plaque.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

void Text::Describe(Schema<Text>& s) {
    DescribeGraphic(s);
    s.Field("text", &Text::text);
    s.Field("font", &Text::font);
    s.Field("fontSize", &Text::fontSize);
    s.Field("autoSize", &Text::autoSize);
    s.Field("minSize", &Text::minSize);
    s.Field("maxSize", &Text::maxSize);
    s.Field("wrap", &Text::wrap);
    s.Field("alignment", &Text::alignment);
    s.Field("lineSpacing", &Text::lineSpacing);
    s.Field("overflow", &Text::overflow);
    s.Field("richText", &Text::richText);
    s.Field("margin", &Text::margin);
    s.Field("outlineWidth", &Text::outlineWidth);
    s.Field("outlineColor", &Text::outlineColor);
    s.Field("shadowOffset", &Text::shadowOffset);
    s.Field("shadowColor", &Text::shadowColor);
    s.Field("gradient", &Text::gradient);
    s.Field("gradientLowerLeft", &Text::gradientLowerLeft);
    s.Field("gradientLowerRight", &Text::gradientLowerRight);
    s.Field("gradientUpperLeft", &Text::gradientUpperLeft);
    s.Field("gradientUpperRight", &Text::gradientUpperRight);
}

GlyphAtlas& Text::Atlas() const { return ui().FindFont(font); }

std::string Text::VisibleText() const { return richText ? StripRichText(text) : text; }

TextLayoutSettings Text::Settings() const {
    // Doubling turns the fractions 0, 0.5 and 1 into 0, 1 and 2, the declaration order of both
    // alignment enums, so reordering either enum would change how texts are aligned.
    const ChildAlignment place = ToChildAlignment(alignment);
    return {.fontSize = fontSize,
            .autoSize = autoSize,
            .minSize = minSize,
            .maxSize = maxSize,
            .wrap = wrap,
            .horizontal = static_cast<HorizontalAlignment>(RoundToInt(place.fraction.x * 2)),
            .vertical = static_cast<VerticalAlignment>(RoundToInt(place.fraction.y * 2)),
            .lineSpacing = lineSpacing,
            .overflow = overflow};
}

TextLook Text::Look() const {
    TextLook look;
    if (gradient) look.face = {gradientLowerLeft, gradientLowerRight, gradientUpperLeft, gradientUpperRight};
    look.outlineColor = outlineColor;
    look.outlineWidth = outlineWidth;
    look.shadowColor = shadowColor;
    look.shadowOffset = shadowOffset;
    return look;
}

Rect Text::Box() const {
    const Rect area = rect();
    // A label on a plaque goes down with its pressed face.
    const Ref<Plaque> plaque = object().Get<Plaque>();
    const Vec2 drop(0, plaque ? plaque->FaceDrop() : 0.f);
    // The margin's x, y, z, w are left, right, top, bottom: an area from (0, 0) to (100, 40) with
    // margin (10, 20, 4, 6) leaves (10, 6) to (80, 36). Both corners take the same drop, so a
    // press moves the box but keeps its size.
    return {area.min + Vec2(margin.x, margin.w) - drop, area.max - Vec2(margin.y, margin.z) - drop};
}

const Text::Shaped& Text::Shape() const {
    const GlyphAtlas& atlas = Atlas();
    const TextLayoutSettings settings = Settings();
    const Vec2 box = Box().Size();
    // These are the inputs of the layout. Colours, outline and shadow are absent because they are
    // read afresh when painting; a new setting that affects line breaks or glyph positions has to
    // be compared here too.
    if (shaped_.text != text || shaped_.richText != richText || shaped_.atlas != &atlas ||
        !(shaped_.settings == settings) || shaped_.box != box) {
        shaped_ = {text, richText, &atlas, settings, box, ParseRichText(text, richText), {}};
        shaped_.layout = LayoutText(shaped_.styled, atlas.font(), settings, box);
    }
    return shaped_;
}

TextLayout Text::Layout() { return Shape().layout; }

Paint Text::paint(float alpha) const {
    // The three alphas multiply, so fading the text fades its outline with it.
    const Color outline = outlineWidth > 0 ? outlineColor.WithAlpha(outlineColor.a * color.a * alpha) : Color::Clear();
    return {nullptr, &Atlas(), outline};
}

LayoutChild Text::LayoutSizes(float width) const {
    const StyledText styled = ParseRichText(text, richText);
    const Font& face = Atlas().font();
    // With auto size on, the largest size is measured, so the preferred box is one that needs no
    // shrinking.
    const float size = autoSize ? maxSize : fontSize;
    const Vec2 preferred = PreferredTextSize(styled, face, size, lineSpacing);
    TextLayoutSettings settings = Settings();
    settings.autoSize = false;
    settings.fontSize = size;
    const Vec2 margins(margin.x + margin.y, margin.z + margin.w);
    const float inner = width - margins.x;
    // A width of 200 with side margins of 10 each leaves 180 to wrap in. When the margins use up
    // the width, the unwrapped height stands in.
    const float height = wrap && inner > 0 ? LayoutText(styled, face, settings, {inner, 0}).extent.y : preferred.y;
    return {Vec2(0), Vec2(preferred.x, height) + margins, Vec2(0)};
}

void Text::Fill(UiMesh& mesh, const Rect&, Color tint) {
    // The rectangle passed in is not used: Box gives the origin, with margins and plaque drop
    // counted.
    const Shaped& shaped = Shape();
    BuildTextQuads(shaped.layout, shaped.styled, Atlas(), Look(), tint, Box().min, mesh);
}

}  // namespace Tarvex::Engine
