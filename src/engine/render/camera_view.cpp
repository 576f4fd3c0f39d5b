#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Tarvex::Engine {
namespace {

/// Clip space's x and y of a viewport point.
Vec2 ToClip(Vec2 viewport) { return viewport * 2.f - 1.f; }

}  // namespace

Mat4 CameraView::View() const {
    const Mat4 world = glm::translate(Mat4(1), position + shake) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

Mat4 CameraView::ProjectionMatrix(float aspect) const {
    aspect = aspect > 0 ? aspect : 1;
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Rect CameraView::PixelViewport(Vec2 screen) const { return {viewport.min * screen, viewport.max * screen}; }

Mat4 CameraView::ViewProjection(Vec2 screen) const {
    const Vec2 size = PixelViewport(screen).Size();
    return ProjectionMatrix(Ratio(size.x, size.y)) * View();
}

Vec3 CameraView::WorldToViewport(Vec3 world, Vec2 screen) const {
    const Vec4 clip = ViewProjection(screen) * Vec4(world, 1);
    const Vec3 local = Vec3(View() * Vec4(world, 1));
    const Vec2 ndc = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    return {ndc * 0.5f + 0.5f, local.z};
}

Vec3 CameraView::ViewportToWorld(Vec3 point, Vec2 screen) const {
    const Vec2 size = PixelViewport(screen).Size();
    const Mat4 projectionMatrix = ProjectionMatrix(Ratio(size.x, size.y));
    const Vec2 clip = ToClip(Vec2(point));
    Vec3 local;
    if (projection == Projection::Orthographic) {
        // The orthographic projection's x and y do not depend on depth.
        local = {clip.x / projectionMatrix[0][0], clip.y / projectionMatrix[1][1], point.z};
    } else {
        local = {clip.x * point.z / projectionMatrix[0][0], clip.y * point.z / projectionMatrix[1][1], point.z};
    }
    return Vec3(glm::inverse(View()) * Vec4(local, 1));
}

Vec2 CameraView::ScreenToViewport(Vec2 point, Vec2 screen) const {
    const Rect pixels = PixelViewport(screen);
    return {Ratio(point.x - pixels.min.x, pixels.Size().x), Ratio(point.y - pixels.min.y, pixels.Size().y)};
}

Vec2 CameraView::ViewportToScreen(Vec2 point, Vec2 screen) const {
    const Rect pixels = PixelViewport(screen);
    return pixels.min + point * pixels.Size();
}

Vec3 CameraView::WorldToScreen(Vec3 world, Vec2 screen) const {
    const Vec3 point = WorldToViewport(world, screen);
    return {ViewportToScreen(Vec2(point), screen), point.z};
}

Vec3 CameraView::ScreenToWorld(Vec3 point, Vec2 screen) const {
    return ViewportToWorld({ScreenToViewport(Vec2(point), screen), point.z}, screen);
}

Ray CameraView::ViewportPointToRay(Vec2 point, Vec2 screen) const {
    const Vec3 near = ViewportToWorld({point, nearPlane}, screen);
    const Vec3 far = ViewportToWorld({point, nearPlane + 1}, screen);
    return {near, Normalized(far - near)};
}

Ray CameraView::ScreenPointToRay(Vec2 point, Vec2 screen) const {
    return ViewportPointToRay(ScreenToViewport(point, screen), screen);
}

}  // namespace Tarvex::Engine
