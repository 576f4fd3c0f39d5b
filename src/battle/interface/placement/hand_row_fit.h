#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Shrinks the hand row on narrow screens: its scale becomes the share of its width that fits in its parent's
/// width less `margin`, never above 1. The deck fits it before it makes the cards, whose views keep that scale.
class HandRowFit : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HandRowFit>& s) { s.Field("margin", &HandRowFit::margin); }

    void Fit();
    /// The scale for a row `width` wide in a parent `room` wide.
    static float ScaleFor(float width, float room);

    float margin = 0;
};

}  // namespace Tarvex::Client
