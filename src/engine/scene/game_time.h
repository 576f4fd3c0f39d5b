#pragma once

#include <cstdint>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// The times of the logic step that is running. Logic steps at a fixed rate, so `delta` is the same every step
/// but for the time scale.
struct GameTime {
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStep = 1.f / kStepsPerSecond;

    /// Steps run so far; the first step is number 1.
    int64_t frame = 0;
    /// Scaled seconds since the runtime began, and in this step.
    double time = 0;
    float delta = 0;
    /// The same without the time scale.
    double unscaledTime = 0;
    float unscaledDelta = 0;
    float scale = 1;
};

}  // namespace Tarvex::Engine
