#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {

enum class Projection { Perspective, Orthographic };
enum class ClearMode { ColorAndDepth, DepthOnly, Nothing };

/// Where a camera is and how it sees. Left-handed: the camera looks along its own +z, with +y up.
///
/// Screen points are in pixels of the target with the origin at its lower left; viewport points run from 0 to 1
/// across the camera's own viewport. The z of either is the distance in front of the camera, in world units.
struct CameraView {
    Vec3 position{0, 0, -10};
    Quat rotation = kNoRotation;
    /// Added to the position, in world units, while the camera shakes.
    Vec3 shake{0};

    Projection projection = Projection::Perspective;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the visible height, for an orthographic camera.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    /// The part of the target that this camera draws into, from 0 to 1.
    Rect viewport{{0, 0}, {1, 1}};

    ClearMode clear = ClearMode::ColorAndDepth;
    Color clearColor = Color::FromRgb(0x1E1633);

    Vec3 Forward() const { return rotation * kForward; }
    Mat4 View() const;
    Mat4 ProjectionMatrix(float aspect) const;
    /// The viewport in pixels of a target of `screen` pixels.
    Rect PixelViewport(Vec2 screen) const;
    Mat4 ViewProjection(Vec2 screen) const;

    Vec3 WorldToScreen(Vec3 world, Vec2 screen) const;
    Vec3 ScreenToWorld(Vec3 point, Vec2 screen) const;
    Vec3 WorldToViewport(Vec3 world, Vec2 screen) const;
    Vec3 ViewportToWorld(Vec3 point, Vec2 screen) const;
    Vec2 ScreenToViewport(Vec2 point, Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 point, Vec2 screen) const;
    /// From the near plane through the point, with a unit direction.
    Ray ScreenPointToRay(Vec2 point, Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 point, Vec2 screen) const;

    bool operator==(const CameraView&) const = default;
};

}  // namespace Tarvex::Engine
