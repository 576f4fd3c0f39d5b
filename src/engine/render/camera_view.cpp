/*
 * Turns a camera's pose and lens settings into view and projection matrices and a pixel viewport.
 * ViewProjection chains them: the viewport's pixel size gives the aspect, the aspect the
 * projection, and that multiplies the view. The point and ray conversions hold no maths of their
 * own and go through a CameraProjection built for the call.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_projection.h"

namespace Tarvex::Engine {
Mat4 CameraView::View() const {
    // The shake is added in world axes, outside the rotation, so turning the camera does not turn
    // the shake.
    const Mat4 world = glm::translate(Mat4(1), position + shake) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

Mat4 CameraView::ProjectionMatrix(float aspect) const {
    // A zero, negative or NaN aspect fails the comparison and becomes 1, which keeps an empty
    // viewport from breaking the matrix.
    aspect = aspect > 0 ? aspect : 1;
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        // A half height of 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Rect CameraView::PixelViewport(Vec2 screen) const { return {viewport.min * screen, viewport.max * screen}; }

Mat4 CameraView::ViewProjection(Vec2 screen) const {
    const Vec2 size = PixelViewport(screen).Size();
    return ProjectionMatrix(Ratio(size.x, size.y)) * View();
}

// The conversions of one point: a projection made for it alone.
Vec3 CameraView::WorldToViewport(Vec3 world, Vec2 screen) const {
    return CameraProjection(*this, screen).WorldToViewport(world);
}
Vec3 CameraView::ViewportToWorld(Vec3 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ViewportToWorld(point);
}
Vec2 CameraView::ScreenToViewport(Vec2 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ScreenToViewport(point);
}
Vec2 CameraView::ViewportToScreen(Vec2 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ViewportToScreen(point);
}
Vec3 CameraView::WorldToScreen(Vec3 world, Vec2 screen) const {
    return CameraProjection(*this, screen).WorldToScreen(world);
}
Vec3 CameraView::ScreenToWorld(Vec3 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ScreenToWorld(point);
}
Ray CameraView::ViewportPointToRay(Vec2 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ViewportPointToRay(point);
}
Ray CameraView::ScreenPointToRay(Vec2 point, Vec2 screen) const {
    return CameraProjection(*this, screen).ScreenPointToRay(point);
}

}  // namespace Tarvex::Engine
