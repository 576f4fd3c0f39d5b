#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

class RenderTarget;
class Runtime;

/// A camera on an object: it looks along the object's forward (+z) and draws the layers of `cullingMask`.
/// Cameras draw in order of `depth`, lowest first, so the interface camera (higher, clearing depth only) stacks
/// over the world camera. Conversions use the size of the camera's target, or of the display.
class Camera final : public Behaviour {
public:
    static void Describe(Schema<Camera>& s) {
        s.Field("projection", &Camera::projection);
        s.Field("fieldOfView", &Camera::fieldOfView);
        s.Field("orthographicSize", &Camera::orthographicSize);
        s.Field("nearPlane", &Camera::nearPlane);
        s.Field("farPlane", &Camera::farPlane);
        s.Field("viewport", &Camera::viewport);
        s.Field("clear", &Camera::clear);
        s.Field("clearColor", &Camera::clearColor);
        s.Field("depth", &Camera::depth);
        s.Field("cullingMask", &Camera::cullingMask);
    }

    /// The camera tagged "MainCamera", or else the active camera of lowest depth; empty when there is none.
    /// Where several qualify, the first in scene and hierarchy order wins.
    static Ref<Camera> Main(Runtime& runtime);
    /// The active and enabled cameras of the runtime's scenes, in scene and hierarchy order.
    static std::vector<Ref<Camera>> Active(Runtime& runtime);

    /// Where the camera is this frame, shake included.
    CameraView View() const;
    /// In pixels: the target's, or the display's. Throws std::logic_error when there is neither.
    Vec2 ScreenSize() const;
    bool Sees(int layer) const { return (cullingMask >> layer & 1u) != 0; }

    Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world, ScreenSize()); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorld(screen, ScreenSize()); }
    Vec3 WorldToViewportPoint(Vec3 world) const { return View().WorldToViewport(world, ScreenSize()); }
    Vec3 ViewportToWorldPoint(Vec3 point) const { return View().ViewportToWorld(point, ScreenSize()); }
    Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen, ScreenSize()); }
    Ray ViewportPointToRay(Vec2 point) const { return View().ViewportPointToRay(point, ScreenSize()); }

    Projection projection = Projection::Perspective;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    /// x, y, width and height, from 0 to 1 of the target.
    Vec4 viewport{0, 0, 1, 1};
    ClearMode clear = ClearMode::ColorAndDepth;
    Color clearColor = Color::FromRgb(0x1E1633);
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFF;
    /// An offset in world units that shaking writes; it moves the picture without moving the object.
    Vec3 shake{0};
    /// Draws into this texture instead of the display when set.
    std::shared_ptr<RenderTarget> target;

private:
    // The runtime keeps a list of its enabled cameras, so that finding them walks no hierarchy.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarvex::Engine
