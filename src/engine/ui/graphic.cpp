/*
 * Appends a graphic's triangles to a mesh shared with other graphics. BuildMesh works out the
 * tint, calls Fill, then lets the object's mesh modifiers rework just the part that was added. For
 * an image, `paint` picks the texture and Fill the matching geometry. Both take a texture set
 * directly first, then the named sprite, then plain colour; the two must keep the same order, or
 * coordinates would be applied to the wrong texture.
 */
#include "engine/ui/graphic.h"

#include <utility>

#include "engine/core/fault.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

void Graphic::Awake() { transform().MakeRect(); }

Rect Graphic::rect() const {
    const RectTransform* data = std::as_const(transform()).rect();
    // A transform without a rectangle gives an empty area, not an error.
    return data ? data->rect : Rect{};
}

// Needed only to look up sprites by name: an image with its own texture, or with no sprite name,
// never gets here.
UiSystem& Graphic::ui() const {
    UiSystem* system = UiSystem::Of(runtime());
    if (!system) throw std::logic_error("no UI system runs on this runtime");
    return *system;
}

void Graphic::BuildMesh(UiMesh& mesh, float alpha) {
    // Everything before these marks belongs to graphics already built and must stay untouched.
    const size_t firstVertex = mesh.vertices.size();
    const size_t firstIndex = mesh.indices.size();
    const Rect area = rect();
    const Color tint = color * stateTint;
    Fill(mesh, area, tint.WithAlpha(tint.a * alpha));
    const auto modifiers = object().GetAll<MeshModifier>();
    // Without modifiers the triangles are already in place, which saves the copy out and back.
    if (modifiers.empty()) return;
    // A modifier sees this graphic's triangles alone, numbered from 0.
    UiMesh own;
    own.vertices.assign(mesh.vertices.begin() + static_cast<ptrdiff_t>(firstVertex), mesh.vertices.end());
    // With 100 vertices already in the mesh, index 102 becomes 2 here and 102 again when it is put
    // back.
    for (size_t i = firstIndex; i < mesh.indices.size(); ++i) {
        own.indices.push_back(mesh.indices[i] - static_cast<uint32_t>(firstVertex));
    }
    for (const auto& modifier : modifiers) {
        // Each modifier receives what the one before it left, so their order matters, while `area`
        // remains the graphic's own rectangle.
        if (MeshModifier* live = modifier.Get()) live->ModifyMesh(own, area);
    }
    // The original triangles are cut off and replaced, not overwritten, because a modifier may
    // change the number of vertices and indices.
    mesh.vertices.resize(firstVertex);
    mesh.indices.resize(firstIndex);
    mesh.vertices.insert(mesh.vertices.end(), own.vertices.begin(), own.vertices.end());
    for (const uint32_t index : own.indices) mesh.indices.push_back(static_cast<uint32_t>(firstVertex) + index);
}

void UiImage::Describe(Schema<UiImage>& s) {
    DescribeGraphic(s);
    s.Field("sprite", &UiImage::sprite, NameKind::Sprite);
    s.Field("type", &UiImage::type);
    s.Field("preserveAspect", &UiImage::preserveAspect);
    s.Field("borderScale", &UiImage::borderScale);
    s.Field("fillCenter", &UiImage::fillCenter);
    s.Field("fillMethod", &UiImage::fillMethod);
    s.Field("fillAmount", &UiImage::fillAmount);
    s.Field("fillOrigin", &UiImage::fillOrigin);
    s.Field("fillClockwise", &UiImage::fillClockwise);
    s.Field("gradient", &UiImage::gradient);
    s.Field("gradientLowerLeft", &UiImage::gradientLowerLeft);
    s.Field("gradientLowerRight", &UiImage::gradientLowerRight);
    s.Field("gradientUpperLeft", &UiImage::gradientUpperLeft);
    s.Field("gradientUpperRight", &UiImage::gradientUpperRight);
    s.Field("silhouette", &UiImage::silhouette);
}

// Replaces all four corners and leaves the gradient switched on; the image's tint still multiplies
// it.
void UiImage::SetVerticalGradient(Color top, Color bottom) {
    gradient = true;
    gradientUpperLeft = gradientUpperRight = top;
    gradientLowerLeft = gradientLowerRight = bottom;
}

void UiImage::SetHorizontalGradient(Color left, Color right) {
    gradient = true;
    gradientLowerLeft = gradientUpperLeft = left;
    gradientLowerRight = gradientUpperRight = right;
}

// A texture set here takes precedence over `sprite`; a null one hands the image back to the sprite
// name.
void UiImage::SetTexture(std::shared_ptr<Texture> texture, Rect uv) {
    texture_ = std::move(texture);
    textureUv_ = uv;
}

Paint UiImage::paint(float) const {
    if (texture_) return {.texture = texture_, .silhouette = silhouette};
    if (sprite.empty()) return {};
    const UiSprite* found = ui().FindSprite(sprite);
    // An unknown sprite gives no texture, in line with Fill, which then draws plain colour.
    return {.texture = found ? found->texture : nullptr, .silhouette = silhouette};
}

void UiImage::Fill(UiMesh& mesh, const Rect& area, Color tint) {
    SpriteFrame frame;
    if (texture_) {
        frame.uv = textureUv_;
        // The size in pixels of the part shown: a 256 by 128 texture with coordinates from 0 to
        // 0.5 both ways gives 128 by 64. At least 1, so that an empty part does not give a size of
        // zero.
        frame.size = glm::max(Vec2(texture_->Size()) * (textureUv_.max - textureUv_.min), Vec2(1));
    } else if (!sprite.empty()) {
        if (const UiSprite* found = ui().FindSprite(sprite)) {
            frame = found->frame;
        } else {
            // Drawn in plain colour; the mistake is reported once, not every frame.
            frame.size = glm::max(area.Size(), Vec2(1));
            // `missing_` holds the last name reported, so changing to another unknown name is
            // reported again.
            if (std::exchange(missing_, sprite) != sprite)
                ReportFault("image " + object().Path(), "no sprite named " + sprite);
        }
    } else {
        // With no picture to go by, the frame takes the area's own size.
        frame.size = glm::max(area.Size(), Vec2(1));
    }
    // The gradient stands in for white before the tint is applied, so state tint and transparency
    // affect both alike.
    const CornerColors colors =
        (gradient ? CornerColors{gradientLowerLeft, gradientLowerRight, gradientUpperLeft, gradientUpperRight}
                  : CornerColors::Uniform(Color::White())) *
        tint;
    // Each type reads its own settings: `preserveAspect` counts only for Simple, the border
    // settings only for Sliced and the fill amount, method, origin and direction only for Filled.
    switch (type) {
        case ImageType::Simple: AddSimple(mesh, area, frame, colors, preserveAspect); break;
        case ImageType::Sliced: AddSliced(mesh, area, frame, colors, borderScale, fillCenter); break;
        case ImageType::Filled:
            AddFilled(mesh, area, frame, colors,
                      {.method = fillMethod, .amount = fillAmount, .origin = fillOrigin, .clockwise = fillClockwise});
            break;
    }
}

}  // namespace Tarvex::Engine
