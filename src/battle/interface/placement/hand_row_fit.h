#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Shrinks the hand row on narrow screens: its scale becomes the share of its width that fits in its parent's
/// width less `margin`, never above 1. The deck fits it before it makes the cards, whose views keep that scale.
///
/// On a screen whose canvas is narrower than `narrowBelow` the Fight button stands above the tray (its
/// `NarrowScreenLift`), so the row takes that room too: the margin becomes `narrowMargin` and the row moves
/// `narrowShift` to the right, into the space the button left.
class HandRowFit : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HandRowFit>& s) {
        s.Field("margin", &HandRowFit::margin);
        s.Field("narrowBelow", &HandRowFit::narrowBelow);
        s.Field("narrowMargin", &HandRowFit::narrowMargin);
        s.Field("narrowShift", &HandRowFit::narrowShift);
    }

    void Fit();
    /// The scale for a row `width` wide in a parent `room` wide.
    static float ScaleFor(float width, float room);
    /// Whether a canvas `width` wide counts as narrow below `narrowBelow` (0: never).
    static bool IsNarrow(float width, float narrowBelow) { return narrowBelow > 0 && width < narrowBelow; }

    float margin = 0;
    float narrowBelow = 0;
    float narrowMargin = 0;
    float narrowShift = 0;

private:
    /// The row's authored anchored position, taken at the first fit.
    std::optional<Vec2> home_;
};

/// Moves an interface object to the anchored y `y` while the canvas is narrower than `narrowBelow`, and back to its
/// authored y otherwise; the x stays free for the object's own slides. With a `width`, the object also takes that
/// width while the canvas is narrow (a panel that would reach what stands at the sides of a narrow screen).
class NarrowScreenLift : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<NarrowScreenLift>& s) {
        s.Field("narrowBelow", &NarrowScreenLift::narrowBelow);
        s.Field("y", &NarrowScreenLift::y);
        s.Field("width", &NarrowScreenLift::width);
    }

    void LateUpdate() override;

    float narrowBelow = 0;
    float y = 0;
    /// 0: the width stays as authored.
    float width = 0;

private:
    std::optional<Vec2> home_;
};

}  // namespace Tarvex::Client
