#pragma once

#include "engine/render/draw_list.h"

namespace Tarvex::Engine {

class Camera;
class Graphics;

/// A behaviour that puts something on screen implements this too. In the draw phase every active and enabled one
/// on an object whose layer a camera sees adds its items for that camera.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Collect(DrawList& list, const Camera& camera, Graphics& graphics) = 0;
};

}  // namespace Tarvex::Engine
