#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

// The arithmetic that counters and bars share.
namespace Tarvex::Client::ValueEasing {

/// a + (b − a) × t with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Engine::Clamp01(t); }
/// To the nearest whole number, halves to the even neighbour; saturating.
inline int32_t Round(float value) { return Engine::RoundToInt<int32_t>(value); }
/// The decimal text of `value`, grouped in threes when `grouped`.
std::string Format(int64_t value, bool grouped = true);

}  // namespace Tarvex::Client::ValueEasing
