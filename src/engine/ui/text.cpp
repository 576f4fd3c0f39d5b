#include "engine/ui/text.h"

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

TextLayout Text::Layout() { return LayoutText(ParseRichText(text, richText), Atlas().font(), Settings(), rect().Size()); }

Paint Text::paint(float alpha) const {
    const Color outline = outlineWidth > 0 ? outlineColor.WithAlpha(outlineColor.a * color.a * alpha) : Color::Clear();
    return {nullptr, &Atlas(), outline};
}

LayoutChild Text::LayoutSizes(float width) const {
    const StyledText styled = ParseRichText(text, richText);
    const Font& face = Atlas().font();
    const float size = autoSize ? maxSize : fontSize;
    const Vec2 preferred = PreferredTextSize(styled, face, size, lineSpacing);
    TextLayoutSettings settings = Settings();
    settings.autoSize = false;
    settings.fontSize = size;
    const float height = wrap && width > 0 ? LayoutText(styled, face, settings, {width, 0}).extent.y : preferred.y;
    return {Vec2(0), {preferred.x, height}, Vec2(0)};
}

void Text::Fill(UiMesh& mesh, const Rect& area, Color tint) {
    const StyledText styled = ParseRichText(text, richText);
    GlyphAtlas& atlas = Atlas();
    const TextLayout layout = LayoutText(styled, atlas.font(), Settings(), area.Size());
    BuildTextMesh(layout, styled, atlas, Look(), tint, area.min, mesh);
}

}  // namespace Tarvex::Engine
