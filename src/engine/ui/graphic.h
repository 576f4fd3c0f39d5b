#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/inherited_field.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

class Texture;
class UiSystem;

/// Changes the triangles of a graphic on the same object after the graphic has built them: a skewed or bent
/// image, a mesh made elsewhere.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    /// `rect` is the graphic's rectangle in its own space.
    virtual void ModifyMesh(UiMesh& mesh, const Rect& rect) = 0;
};

class GlyphAtlas;

/// What a graphic's triangles are painted with: a texture (none: plain colour), or a font's distance fields with
/// an outline colour. Neighbours draw together unless they need different textures or fonts (see UiBatch).
struct Paint {
    std::shared_ptr<Texture> texture;
    GlyphAtlas* font = nullptr;
    Color outline = Color::Clear();
    /// The texture gives only its coverage; the colour is the vertex colour throughout.
    bool silhouette = false;

    bool operator==(const Paint&) const = default;
};

/// Something that a canvas draws and, when `raycastTarget`, that takes the pointer within its rectangle.
/// The mesh is rebuilt every frame in the object's own space, from the rectangle the layout gave it.
class Graphic : public Behaviour {
public:
    template <class T>
    static void DescribeGraphic(Schema<T>& s) {
        s.Field("color", Inherited<T>(&Graphic::color));
        s.Field("raycastTarget", Inherited<T>(&Graphic::raycastTarget));
    }

    Color color = Color::White();
    bool raycastTarget = true;
    /// Set by a selectable that shows its state on this graphic (pressed, disabled); multiplies `color`.
    Color stateTint = Color::White();

    /// The triangles in the object's own space, the colour of `color` and of the canvas groups above
    /// (`alpha`) already applied. Modifiers on the object run after.
    void BuildMesh(UiMesh& mesh, float alpha);
    Rect rect() const;
    /// With the canvas groups' `alpha`, which an outline colour carries.
    virtual Paint paint(float alpha) const = 0;

protected:
    virtual void Fill(UiMesh& mesh, const Rect& rect, Color tint) = 0;
    /// The UI of the runtime; throws when none was made.
    UiSystem& ui() const;
    void Awake() override;
};

enum class ImageType { Simple, Sliced, Filled };

/// A picture (content names it Image): a sprite of the UI's sprite sheets (or plain colour without one), simple,
/// sliced, filled, with a gradient across it.
class UiImage : public Graphic {
public:
    static void Describe(Schema<UiImage>& s);

    /// The sprite's name; empty draws plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    /// Sliced images: the borders' scale, and whether the middle is drawn.
    float borderScale = 1;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// A gradient over the image: when set, the corners' colours (lower-left, lower-right, upper-left,
    /// upper-right) multiply `color`.
    bool gradient = false;
    /// Draws the sprite as a flat shape of `color` wherever it is opaque, keeping its edges' softness.
    bool silhouette = false;
    Color gradientLowerLeft = Color::White();
    Color gradientLowerRight = Color::White();
    Color gradientUpperLeft = Color::White();
    Color gradientUpperRight = Color::White();

    /// Top to bottom, or left to right, with two colours.
    void SetVerticalGradient(Color top, Color bottom);
    void SetHorizontalGradient(Color left, Color right);
    /// Shows a texture made at run time (a camera's render target) in place of the sprite; null goes back to it.
    void SetTexture(std::shared_ptr<Texture> texture, Rect uv = {{0, 0}, {1, 1}});

    Paint paint(float alpha) const override;

protected:
    void Fill(UiMesh& mesh, const Rect& rect, Color tint) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect textureUv_{{0, 0}, {1, 1}};
    /// The sprite name last found missing, reported once.
    std::string missing_;
};

}  // namespace Tarvex::Engine
