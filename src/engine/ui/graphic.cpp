#include "engine/ui/graphic.h"

#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

void Graphic::Awake() { transform().MakeRect(); }

Rect Graphic::rect() const {
    const RectTransform* data = transform().rect();
    return data ? data->rect : Rect{};
}

UiSystem& Graphic::ui() const {
    UiSystem* system = UiSystem::Of(runtime());
    if (!system) throw std::logic_error("no UI system runs on this runtime");
    return *system;
}

void Graphic::BuildMesh(UiMesh& mesh, float alpha) {
    const size_t first = mesh.indices.size();
    const Rect area = rect();
    const Color tint = color * stateTint;
    Fill(mesh, area, tint.WithAlpha(tint.a * alpha));
    const auto modifiers = object().GetAll<MeshModifier>();
    if (modifiers.empty()) return;
    // A modifier sees this graphic's triangles alone.
    UiMesh own;
    own.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    own.indices.assign(mesh.indices.begin() + static_cast<ptrdiff_t>(first), mesh.indices.end());
    mesh.indices.resize(first);
    UiMesh compact;
    for (const uint32_t index : own.indices) {
        compact.indices.push_back(static_cast<uint32_t>(compact.vertices.size()));
        compact.vertices.push_back(own.vertices[index]);
    }
    for (const auto& modifier : modifiers) {
        if (MeshModifier* live = modifier.Get()) live->ModifyMesh(compact, area);
    }
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), compact.vertices.begin(), compact.vertices.end());
    for (const uint32_t index : compact.indices) mesh.indices.push_back(base + index);
}

void UiImage::Describe(Schema<UiImage>& s) {
    DescribeGraphic(s);
    s.Field("sprite", &UiImage::sprite);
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
}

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

Paint UiImage::paint(float) const {
    if (sprite.empty()) return {};
    const UiSprite* found = ui().FindSprite(sprite);
    return {found ? found->texture : nullptr};
}

void UiImage::Fill(UiMesh& mesh, const Rect& area, Color tint) {
    SpriteFrame frame;
    if (!sprite.empty()) {
        const UiSprite* found = ui().FindSprite(sprite);
        if (!found) throw std::runtime_error("no sprite named " + sprite);
        frame = found->frame;
    } else {
        frame.size = glm::max(area.Size(), Vec2(1));
    }
    const CornerColors colors =
        (gradient ? CornerColors{gradientLowerLeft, gradientLowerRight, gradientUpperLeft, gradientUpperRight}
                  : CornerColors::Uniform(Color::White())) *
        tint;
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
