#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {

class Runtime;

/// Lets colliders take pointer events as interface elements do: the pointer handlers (PointerDownHandler and the
/// rest) on a collider's object and on its parents hear the pointer when that collider is the nearest under it
/// through the cameras (PickAll). Any canvas under the pointer stays in front of every collider. The UI system
/// makes one for its runtime.
class ColliderRaycaster final : public Tracked, public PointerRaycaster {
public:
    explicit ColliderRaycaster(Runtime& runtime) : runtime_(runtime) {}

    void Raycast(Vec2 screen, std::vector<PointerHit>& hits) override;

private:
    Runtime& runtime_;
};

}  // namespace Tarvex::Engine
