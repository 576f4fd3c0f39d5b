#include "engine/ui/collider_raycaster.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/render/display.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Engine {

namespace {

/// Below every sorting layer of the canvases, so that a canvas hit always wins.
constexpr int kBehindCanvases = std::numeric_limits<int>::min();

}  // namespace

void ColliderRaycaster::Raycast(Vec2 screen, std::vector<PointerHit>& hits) {
    // Cameras measure the screen by the display; without one nothing is shown, so nothing can be touched.
    if (!Display::Current()) return;
    const std::vector<RaycastHit> found = PickAll(runtime_, screen);
    if (found.empty() || !found.front().object) return;
    const Object& nearest = *found.front().object;
    hits.push_back({ReceiverPath(nearest), kBehindCanvases, 0, 0, found.front().distance, &nearest});
}

}  // namespace Tarvex::Engine
