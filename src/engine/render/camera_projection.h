#pragma once

#include "engine/core/math.h"
#include "engine/render/camera_view.h"

namespace Tarvex::Engine {

/// A camera view's conversions for a target of one size, with the matrices they need worked out once: converting
/// many points then costs a few products each. A point converts exactly as the view's own conversions convert it.
class CameraProjection {
public:
    CameraProjection(const CameraView& view, Vec2 screen);

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec2 ScreenToViewport(Vec2 point) const;
    Vec2 ViewportToScreen(Vec2 point) const;
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

    Vec2 screen() const { return screen_; }
    /// Whether the two convert every point alike: the same matrices for the same target.
    bool operator==(const CameraProjection& other) const;

private:
    Vec2 screen_;
    Rect pixels_;
    bool orthographic_;
    float nearPlane_;
    Mat4 view_;
    Mat4 inverseView_;
    Mat4 projection_;
    Mat4 viewProjection_;
};

}  // namespace Tarvex::Engine
