#pragma once

#include <optional>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// Where a ray with a unit direction first enters a shape, as a distance along it. A ray that starts inside a shape
/// does not hit it; neither does one that enters behind its origin.

/// A box of `size` around `centre` in the frame of `world` (which may scale, rotate and mirror).
std::optional<float> RayBox(const Ray& ray, const Mat4& world, Vec3 centre, Vec3 size);
/// The points within `radius` of the segment from `a` to `b`; a sphere when they meet.
std::optional<float> RayCapsule(const Ray& ray, Vec3 a, Vec3 b, float radius);

}  // namespace Tarvex::Engine
