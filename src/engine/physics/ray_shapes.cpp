/*
 * Finds where a unit-direction ray first enters a box or a capsule by solving for the distance
 * directly. The box test carries the ray into the box's frame and intersects three slabs. The
 * capsule test tries the curved side, then falls back on the sphere test at both ends, which also
 * serves a capsule of no length.
 */
#include "engine/physics/ray_shapes.h"

namespace Tarvex::Engine {
namespace {

// With a unit direction the quadratic's leading coefficient is 1. An origin 5 from the centre of a
// radius 1 sphere, aimed at it, gives b = -5, c = 24, h = 1 and t = 4.
std::optional<float> RaySphere(const Ray& ray, Vec3 centre, float radius) {
    const Vec3 offset = ray.origin - centre;
    const float b = glm::dot(ray.direction, offset);
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0) return std::nullopt;  // inside
    const float h = b * b - c;
    if (h < 0) return std::nullopt;
    const float t = -b - std::sqrt(h);
    return t >= 0 ? std::optional(t) : std::nullopt;
}

}  // namespace

std::optional<float> RayBox(const Ray& ray, const Mat4& world, Vec3 centre, Vec3 size) {
    // In the box's frame the ray keeps its parameter, so distances need no conversion back.
    const Mat4 inverse = glm::inverse(world);
    const Vec3 origin = Vec3(inverse * Vec4(ray.origin, 1));
    const Vec3 direction = Vec3(inverse * Vec4(ray.direction, 0));
    // The absolute size keeps low below high when a component is negative.
    const Vec3 low = centre - glm::abs(size) * 0.5f, high = centre + glm::abs(size) * 0.5f;
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to a slab would divide by nearly zero; it can only miss or lie between
        // the planes all along.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // The negated comparison also rejects NaN. A negative entry means that the origin is inside or
    // the box is behind.
    if (!(enter <= leave) || enter < 0 || !std::isfinite(enter)) return std::nullopt;
    return enter;
}

std::optional<float> RayCapsule(const Ray& ray, Vec3 a, Vec3 b, float radius) {
    if (!(radius > 0)) return std::nullopt;
    const Vec3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    if (length2 < 1e-12f) return RaySphere(ray, a, radius);

    // Inside: nearer to the segment than the radius.
    const Vec3 offset = ray.origin - a;
    const float along = std::clamp(glm::dot(offset, axis) / length2, 0.f, 1.f);
    if (glm::distance(ray.origin, a + axis * along) <= radius) return std::nullopt;

    // The infinite cylinder first, kept where it lies between the ends; otherwise the sphere at the nearer end.
    const float axisDirection = glm::dot(axis, ray.direction);
    const float axisOffset = glm::dot(axis, offset);
    const float qa = length2 - axisDirection * axisDirection;
    // For a unit direction qa is length2 times the squared sine of the angle to the axis. Near
    // zero the ray runs along the axis, so only the ends can be entered.
    if (qa > 1e-9f * length2) {
        const float qb = length2 * glm::dot(ray.direction, offset) - axisOffset * axisDirection;
        const float qc = length2 * glm::dot(offset, offset) - axisOffset * axisOffset - radius * radius * length2;
        const float h = qb * qb - qa * qc;
        // Both end spheres lie within the infinite cylinder, so missing it misses them too.
        if (h < 0) return std::nullopt;
        const float t = (-qb - std::sqrt(h)) / qa;
        // Scaled by length2: 0 at a, length2 at b.
        const float y = axisOffset + t * axisDirection;
        if (y > 0 && y < length2) return t >= 0 ? std::optional(t) : std::nullopt;
    }
    const std::optional<float> first = RaySphere(ray, a, radius);
    const std::optional<float> second = RaySphere(ray, b, radius);
    if (first && second) return std::min(*first, *second);
    return first ? first : second;
}

}  // namespace Tarvex::Engine
