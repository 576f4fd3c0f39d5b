#pragma once

#include <optional>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// How a tween's progress runs from 0 to 1. Every easing starts at 0 and ends at 1 (the flashes excepted: they
/// end at 1 after an odd number of flashes and at 0 after an even one). Content names them as written here.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// What every tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The two numbers that shape some easings.
/// - Back: `overshoot` is how far it swings past the ends (0 gives a cubic).
/// - Elastic: `overshoot` is the amplitude (below 1 counts as 1), `period` the length of one swing as a share
///   of the whole (0 picks 0.3, or 0.45 for InOutElastic).
/// - Flashes: `overshoot` is the number of flashes (at least 1), each a run from 0 to 1 or back; `period` from
///   -1 to 1 bends them: 0 keeps every flash full, above 0 they die down towards the end, below 0 they build up.
/// Left out, `overshoot` takes the easing's own default: 1.70158 for Back, 1 for Elastic and the flashes.
struct EaseShape {
    std::optional<float> overshoot;
    float period = 0;
};

/// The eased value of `t` (clamped to 0..1).
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

}  // namespace Tarvex::Engine
