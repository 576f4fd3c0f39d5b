#include "engine/render/camera.h"

#include <stdexcept>

#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

Ref<Camera> Camera::Main(Runtime& runtime) {
    Ref<Camera> lowest;
    for (Scene* scene : runtime.scenes()) {
        for (const Ref<Camera>& camera : scene->FindAll<Camera>()) {
            if (!camera->isActiveAndEnabled()) continue;
            if (camera->object().tag() == "MainCamera") return camera;
            if (!lowest || camera->depth < lowest->depth) lowest = camera;
        }
    }
    return lowest;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.shake = shake;
    view.projection = projection;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.nearPlane = nearPlane;
    view.farPlane = farPlane;
    view.viewport = {{viewport.x, viewport.y}, {viewport.x + viewport.z, viewport.y + viewport.w}};
    view.clear = clear;
    view.clearColor = clearColor;
    return view;
}

Vec2 Camera::ScreenSize() const {
    if (target) return Vec2(target->Size());
    if (const Display* display = Display::Current()) return Vec2(display->Size());
    throw std::logic_error(fmt::format("camera {} has no target and no display is open", object().Path()));
}

}  // namespace Tarvex::Engine
