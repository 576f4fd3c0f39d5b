/*
 * Simulates scrolling along one axis as an offset and a velocity. A drag sets the offset directly
 * while Step measures its speed; after EndDrag, Step uses that speed either to spring back to the
 * nearest resting offset or to coast. SetSizes has to supply the content and view lengths first,
 * since Rest and the normalized position both derive from them.
 */
#include "engine/ui/scroll_physics.h"

#include <cmath>

namespace Tarvex::Engine {
namespace {

/// Below this speed, in units a second, coasting stops.
constexpr float kRestingSpeed = 1;
/// Closer than this to its resting place, springing content snaps there.
constexpr float kSnapDistance = 0.01f;
/// How quickly the measured drag speed follows the pointer.
constexpr float kDragSpeedFollow = 10;

/// Stretching past an end gives ever less: never more than the view's size.
float Rubber(float overshoot, float view) {
    // Overshooting by 100 in a view of 100 shows about 35 units of stretch.
    if (view <= 0) return 0;
    return (1 - 1 / (std::abs(overshoot) * 0.55f / view + 1)) * view * (overshoot < 0 ? -1.f : 1.f);
}

}  // namespace

// The caller keeps velocity between calls, as each step continues from it. The polynomial in decay
// approximates exp(x), which keeps long steps stable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds) {
    smoothTime = std::max(smoothTime, 1e-4f);
    if (seconds <= 0) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * seconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * pull) * decay;
    float out = target + (change + pull) * decay;
    // True when the result lies beyond the target as seen from the starting side.
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}

void ScrollAxis::SetSizes(float content, float view) {
    content_ = std::max(content, 0.f);
    view_ = std::max(view, 0.f);
}

float ScrollAxis::Rest(float offset) const {
    const float range = Range();
    // For content of 60 in a view of 100 the range is -40, and resting there lines up the upper
    // edges.
    if (range <= 0) return restAtUpperEnd ? range : 0;
    return std::clamp(offset, 0.f, range);
}

float ScrollAxis::Normalized() const {
    const float range = Range();
    return range > 0 ? offset_ / range : 0;
}

void ScrollAxis::SetNormalized(float position) {
    const float range = Range();
    // Without any range the position means nothing, so the content goes to its resting place.
    SetOffset(range > 0 ? position * range : Rest(0));
}

void ScrollAxis::SetOffset(float offset) {
    // An elastic axis keeps an offset past the ends, and Step later springs it back.
    offset_ = settings.elastic ? offset : Rest(offset);
    velocity_ = 0;
}

void ScrollAxis::BeginDrag(float pointer) {
    dragging_ = true;
    velocity_ = 0;
    // Resetting previousOffset_ keeps movement from before the drag out of the first speed
    // measurement.
    dragStartOffset_ = previousOffset_ = offset_;
    dragStartPointer_ = pointer;
}

void ScrollAxis::Drag(float pointer) {
    if (!dragging_) return;
    // The content follows the pointer, so the view moves the other way.
    const float wanted = dragStartOffset_ - (pointer - dragStartPointer_);
    const float rest = Rest(wanted);
    offset_ = settings.elastic ? rest + Rubber(wanted - rest, view_) : rest;
}

void ScrollAxis::EndDrag() { dragging_ = false; }

void ScrollAxis::Step(float seconds) {
    if (seconds <= 0) return;
    if (dragging_) {
        const float speed = (offset_ - previousOffset_) / seconds;
        // The speed is smoothed so that one uneven frame does not decide the coasting; from 0.1
        // seconds a step, the new speed replaces the old entirely.
        velocity_ = velocity_ + (speed - velocity_) * Clamp01(seconds * kDragSpeedFollow);
        previousOffset_ = offset_;
        return;
    }
    const float rest = Rest(offset_);
    // Springing takes precedence over coasting, and the velocity left from the drag feeds into the
    // spring.
    if (offset_ != rest && settings.elastic) {
        offset_ = SmoothDamp(offset_, rest, velocity_, settings.elasticity, seconds);
        if (std::abs(offset_ - rest) < kSnapDistance) {
            offset_ = rest;
            velocity_ = 0;
        }
        return;
    }
    if (settings.inertia && velocity_ != 0) {
        // The power makes the slowdown independent of step length: at rate 0.135, a speed of 1000
        // falls to 135 after one second however it is divided.
        velocity_ *= std::pow(settings.decelerationRate, seconds);
        if (std::abs(velocity_) < kRestingSpeed) velocity_ = 0;
        offset_ += velocity_ * seconds;
    } else {
        velocity_ = 0;
    }
    if (!settings.elastic) {
        const float clamped = Rest(offset_);
        if (clamped != offset_) velocity_ = 0;
        offset_ = clamped;
    }
}

}  // namespace Tarvex::Engine
