#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/namespace.h"

// Space is left-handed: x right, y up, z away from the viewer. Angles are in degrees.
namespace Tarvex::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// The one float-to-integer conversion: cuts towards zero, stops at the type's limits, and reads NaN as 0.
template <std::integral Integer = int, std::floating_point Real>
constexpr Integer Truncate(Real value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<Real>(Limits::min())) return Limits::min();
    if (value >= static_cast<Real>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

/// Halves round to the even neighbour.
template <std::integral Integer = int, std::floating_point Real>
Integer RoundToInt(Real value) {
    return Truncate<Integer>(std::nearbyint(value));
}

template <std::integral Integer = int, std::floating_point Real>
Integer FloorToInt(Real value) {
    return Truncate<Integer>(std::floor(value));
}

template <std::integral Integer = int, std::floating_point Real>
Integer CeilToInt(Real value) {
    return Truncate<Integer>(std::ceil(value));
}

/// NaN gives 0.
constexpr float Clamp01(float value) { return value > 0.f ? std::min(value, 1.f) : 0.f; }

/// A zero divisor gives 0.
constexpr float Ratio(float dividend, float divisor) { return divisor == 0.f ? 0.f : dividend / divisor; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

constexpr float InverseLerp(float from, float to, float value) { return Clamp01(Ratio(value - from, to - from)); }

/// The shortest signed turn from one angle to another.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

/// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle is in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Points +z along `forward`. A zero vector gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat Slerp(Quat from, Quat to, float t);

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction = kForward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace Tarvex::Engine
