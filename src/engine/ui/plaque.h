#pragma once

#include "engine/ui/graphic.h"

namespace Tarvex::Engine {

enum class PlaqueShape {
    /// Cut deepest at the upper-left and lower-right corners, a third as deep at the other two.
    Cut,
    /// A regular polygon of `sides` corners in the rectangle's inner circle (6 for a level badge, many for a disc).
    Polygon,
    /// A star of `sides` points whose inner corners lie at `starDepth` of the radius.
    Star,
    /// A drop: a disc below that narrows to a point at the top (mana).
    Drop,
};

/// The enamel plaque of the interface kit, drawn as triangles at any size, back to front: a hard shadow, an
/// outline, a dark lip at the bottom, the face with its gradient, a slanted white facet and a bright rim.
/// Each layer is left out at zero width or alpha. A pressed plaque sinks its face into the lip: set `pressed`, or
/// put it on a control, whose press it follows (sinking in 60 ms, rebounding in 140).
class Plaque : public Graphic {
public:
    static void Describe(Schema<Plaque>& s);

    PlaqueShape shape = PlaqueShape::Cut;
    /// The deep corners' cut; negative: 24% of the height, at most 32.
    float cut = -1;
    int sides = 6;
    float rotation = 0;
    float starDepth = 0.5f;

    Vec2 shadowOffset{0, -8};
    Color shadowColor = Color::FromBytes(0x1E, 0x16, 0x33, 77);
    float outline = 5;
    Color outlineColor = Color::FromRgb(0x1E1633);
    /// The lip's height below the face.
    float lip = 0;
    Color lipColor = Color::FromRgb(0xC45E1A);
    Color faceTop = Color::FromRgb(0x463B7C);
    Color faceBottom = Color::FromRgb(0x332A5C);
    /// The white facet's alpha.
    float facet = 0;
    float rim = 0;
    Color rimTop = Color::White().WithAlpha(0.8f);
    Color rimBottom = Color::White().WithAlpha(0.08f);
    bool pressed = false;

    Paint paint(float) const override { return {}; }
    /// How far the face is down from where it rests, so that a label on it can follow.
    float FaceDrop() const;

protected:
    void Fill(UiMesh& mesh, const Rect& rect, Color tint) override;
    void Update() override;

private:
    /// How far the face has sunk, 0 to 1.
    float sunk_ = 0;
};

}  // namespace Tarvex::Engine
