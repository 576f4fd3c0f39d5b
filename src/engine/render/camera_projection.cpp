/*
 * Converts points between world, viewport and screen with matrices computed once in the
 * constructor. Screen conversions go through the viewport ones, and rays are built from two
 * converted points. The z of a point is its depth along the camera's view, in world units, in both
 * directions.
 */
#include "engine/render/camera_projection.h"

namespace Tarvex::Engine {
namespace {

/// Clip space's x and y of a viewport point.
Vec2 ToClip(Vec2 viewport) { return viewport * 2.f - 1.f; }

}  // namespace

// Members initialise in the order the class declares them, and later ones use earlier ones: the
// inverse needs view_, the projection needs pixels_, and the product needs both matrices. Keep
// that order in the header.
CameraProjection::CameraProjection(const CameraView& view, Vec2 screen)
    : screen_(screen),
      pixels_(view.PixelViewport(screen)),
      orthographic_(view.projection == Projection::Orthographic),
      nearPlane_(view.nearPlane),
      view_(view.View()),
      inverseView_(glm::inverse(view_)),
      projection_(view.ProjectionMatrix(Ratio(pixels_.Size().x, pixels_.Size().y))),
      viewProjection_(projection_ * view_) {}

bool CameraProjection::operator==(const CameraProjection& other) const {
    // The inverse and the product are left out because they follow from the matrices compared
    // here.
    return screen_ == other.screen_ && pixels_ == other.pixels_ && orthographic_ == other.orthographic_ &&
           nearPlane_ == other.nearPlane_ && view_ == other.view_ && projection_ == other.projection_;
}

Vec3 CameraProjection::WorldToViewport(Vec3 world) const {
    const Vec4 clip = viewProjection_ * Vec4(world, 1);
    const Vec3 local = Vec3(view_ * Vec4(world, 1));
    // A point in the camera's own plane can have w of zero; it goes to the viewport's centre
    // instead of dividing by zero.
    const Vec2 ndc = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    return {ndc * 0.5f + 0.5f, local.z};
}

Vec3 CameraProjection::ViewportToWorld(Vec3 point) const {
    const Vec2 clip = ToClip(Vec2(point));
    Vec3 local;
    if (orthographic_) {
        // The orthographic projection's x and y do not depend on depth.
        local = {clip.x / projection_[0][0], clip.y / projection_[1][1], point.z};
    } else {
        // Undoes the perspective division, so x and y grow with depth: viewport x 0.75 is clip
        // 0.5, which at depth 10 with a matrix scale of 1 lies 5 units aside.
        local = {clip.x * point.z / projection_[0][0], clip.y * point.z / projection_[1][1], point.z};
    }
    return Vec3(inverseView_ * Vec4(local, 1));
}

Vec2 CameraProjection::ScreenToViewport(Vec2 point) const {
    // With a viewport 800 pixels wide starting at 100, screen x 500 gives 0.5.
    return {Ratio(point.x - pixels_.min.x, pixels_.Size().x), Ratio(point.y - pixels_.min.y, pixels_.Size().y)};
}

Vec2 CameraProjection::ViewportToScreen(Vec2 point) const { return pixels_.min + point * pixels_.Size(); }

Vec3 CameraProjection::WorldToScreen(Vec3 world) const {
    const Vec3 point = WorldToViewport(world);
    return {ViewportToScreen(Vec2(point)), point.z};
}

Vec3 CameraProjection::ScreenToWorld(Vec3 point) const {
    return ViewportToWorld({ScreenToViewport(Vec2(point)), point.z});
}

Ray CameraProjection::ViewportPointToRay(Vec2 point) const {
    const Vec3 near = ViewportToWorld({point, nearPlane_});
    // One unit deeper at the same viewport point. The difference gives the direction for both
    // projections: parallel rays in orthographic, spreading ones in perspective.
    const Vec3 far = ViewportToWorld({point, nearPlane_ + 1});
    return {near, Normalized(far - near)};
}

Ray CameraProjection::ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(ScreenToViewport(point)); }

}  // namespace Tarvex::Engine
