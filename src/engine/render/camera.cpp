/*
 * Finds a runtime's cameras and describes one for drawing. Each camera enters a per-runtime list
 * when enabled and leaves it when disabled; Active filters and sorts that list, and Main chooses
 * from the result. View gathers the fields into a plain value that the header's conversions use
 * together with ScreenSize.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

namespace {

/// The enabled cameras of one runtime, in the order they were enabled.
struct EnabledCameras {
    explicit EnabledCameras(Runtime&) {}
    std::vector<Ref<Camera>> cameras;
};

}  // namespace

void Camera::OnEnable() { runtime().Service<EnabledCameras>().cameras.emplace_back(this); }

void Camera::OnDisable() {
    // Also clears out references whose camera is gone.
    std::erase_if(runtime().Service<EnabledCameras>().cameras,
                  [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

std::vector<Ref<Camera>> Camera::Active(Runtime& runtime) {
    const std::vector<Scene*> scenes = runtime.scenes();
    std::vector<std::pair<std::vector<size_t>, Ref<Camera>>> placed;
    for (const Ref<Camera>& camera : runtime.Service<EnabledCameras>().cameras) {
        if (!camera || !camera->isActiveAndEnabled()) continue;
        std::vector<size_t> place = HierarchyPlace(camera->object(), scenes);
        // A camera without a place in the scenes is left out.
        if (!place.empty()) placed.emplace_back(std::move(place), camera);
    }
    // Sorts by place alone, compared number by number: {0, 2} comes before {0, 2, 1}, and that
    // before {1}. The list itself is in enabling order.
    std::ranges::sort(placed, {}, &decltype(placed)::value_type::first);
    std::vector<Ref<Camera>> active;
    for (auto& [place, camera] : placed) active.push_back(std::move(camera));
    return active;
}

Ref<Camera> Camera::Main(Runtime& runtime) {
    Ref<Camera> lowest;
    for (const Ref<Camera>& camera : Active(runtime)) {
        // The tag wins at once, whatever the depth.
        if (camera->object().tag() == "MainCamera") return camera;
        // Strictly less, so the earlier of two equal depths stays: depths 1, 0, 0 give the second
        // camera.
        if (!lowest || camera->depth < lowest->depth) lowest = camera;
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
    // From position and size to two corners: (0.5, 0, 0.5, 1) becomes (0.5, 0) to (1, 1), the
    // right half.
    view.viewport = {{viewport.x, viewport.y}, {viewport.x + viewport.z, viewport.y + viewport.w}};
    view.clear = clear;
    view.clearColor = clearColor;
    return view;
}

Vec2 Camera::ScreenSize() const {
    // A camera that draws into a texture measures in that texture's pixels even while a display is
    // open.
    if (target) return Vec2(target->Size());
    if (const Display* display = Display::Current()) return Vec2(display->Size());
    throw std::logic_error(fmt::format("camera {} has no target and no display is open", object().Path()));
}

}  // namespace Tarvex::Engine
