#pragma once

#include "engine/core/math.h"

namespace Tarvex::Engine {

struct ScrollSettings {
    /// Past either end the content stretches like rubber and springs back; otherwise it stops at the ends.
    bool elastic = true;
    /// Roughly how long the spring back takes, in seconds.
    float elasticity = 0.1f;
    /// Released content coasts on.
    bool inertia = true;
    /// The share of its speed that coasting content keeps after one second.
    float decelerationRate = 0.135f;
};

/// The motion of a scroll view's content along one axis. `Offset` is how far the view's lower (or left)
/// edge lies above the content's, in content units: 0 shows the content's lower end, `Range()` its upper end.
/// Content shorter than the view rests at its upper end when `restAtUpperEnd` (a list that reads from the
/// top), else at its lower end.
class ScrollAxis {
public:
    ScrollSettings settings;
    bool restAtUpperEnd = false;

    void SetSizes(float content, float view);
    float Range() const { return content_ - view_; }
    float Offset() const { return offset_; }
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    bool IsMoving() const { return velocity_ != 0 || offset_ != Rest(offset_); }

    /// 0 at the lower end, 1 at the upper; values beyond show the content past its end, and an elastic
    /// axis springs back from there. Writing stops any coasting.
    float Normalized() const;
    void SetNormalized(float position);
    void SetOffset(float offset);
    void StopMovement() { velocity_ = 0; }

    /// The pointer's coordinate along the axis, in content units.
    void BeginDrag(float pointer);
    void Drag(float pointer);
    void EndDrag();

    /// Advances coasting and springing by `seconds`; while dragging, it measures the speed to coast with.
    void Step(float seconds);

private:
    /// Where the offset may rest that is nearest to `offset`.
    float Rest(float offset) const;

    float content_ = 0, view_ = 0;
    float offset_ = 0, velocity_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0, dragStartPointer_ = 0, previousOffset_ = 0;
};

/// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds);

}  // namespace Tarvex::Engine
