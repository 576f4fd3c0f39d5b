#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The mark of a touch that a tutorial message answered: made without a parent, with the touch's screen point
/// (pixels from the lower left) as its position. It draws its `mark` on its own canvas at that point, plays its
/// clip and removes itself after `lifetime` seconds.
class TutorialTouchMark : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialTouchMark>& s);

    Engine::Ref<Engine::Transform> mark;
    float lifetime = 0.6f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// The screen point still to be placed, once the canvas has a size.
    std::optional<Vec2> screenPoint_;
};

}  // namespace Tarvex::Client
