/*
 * Handles angles, vectors and rotations in degrees, turning to radians only around the glm calls.
 * AngleAxis and LookRotation pass their directions through Normalized and turn its zero result
 * into no rotation. ToEuler undoes the turn order of FromEuler, so the two must change together.
 */
#include "engine/core/math.h"

namespace Tarvex::Engine {
namespace {

constexpr float kShortestDirection = 1e-5f;

float WrapDegrees(float degrees) {
    const float wrapped = degrees - 360.f * std::floor(degrees / 360.f);
    // A tiny negative angle such as -1e-9 rounds to exactly 360 above; giving 0 keeps the result
    // below 360.
    return wrapped < 360.f ? wrapped : 0.f;
}

}  // namespace

float DeltaAngle(float from, float to) {
    const float delta = WrapDegrees(to - from);
    // From 10 to 350 the wrapped difference 340 becomes -20; exactly half a turn stays +180.
    return delta > 180.f ? delta - 360.f : delta;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0.f ? to : from + (to - from) / distance * maxStep;
}

Vec2 Normalized(Vec2 vector) { return Normalized(Vec3(vector, 0)); }

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vec3(0);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can carry the sine slightly past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-m[2].y, -1.f, 1.f);
    const bool straightUpOrDown = std::abs(sinPitch) > 0.999999f;
    // Looking straight up or down, yaw and roll turn about the same line, so yaw takes both: pitch
    // 90, yaw 50, roll 20 reads back as yaw 30, roll 0.
    const float yaw = straightUpOrDown ? std::atan2(-m[0].z, m[0].x) : std::atan2(m[2].x, m[2].z);
    const float roll = straightUpOrDown ? 0.f : std::atan2(m[0].y, m[1].y);
    const Vec3 degrees = glm::degrees(Vec3(std::asin(sinPitch), yaw, roll));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3(0) ? kNoRotation : glm::angleAxis(glm::radians(degrees), direction);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kNoRotation;
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) x = Normalized(glm::cross(std::abs(z.y) > 0.5f ? -z.y * kForward : kUp, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

}  // namespace Tarvex::Engine
