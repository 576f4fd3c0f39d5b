#pragma once

#include "engine/core/event.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_physics.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Engine {

enum class MovementType { Elastic, Clamped };

/// Moves `content` (a child of `viewport`) inside the viewport as the pointer drags it, coasting on after release
/// and springing back from past the ends. The viewport should clip (a RectMask). A drag that this view cannot
/// follow (a vertical drag on a horizontal list) goes to the scroll view around it, so lists nest.
class ScrollRect : public Behaviour, public DragHandler {
public:
    /// A template, so that a view made from this one describes the same fields.
    template <class T>
    static void Describe(Schema<T>& s) {
        s.Field("content", &ScrollRect::content);
        s.Field("viewport", &ScrollRect::viewport);
        s.Field("horizontal", &ScrollRect::horizontal);
        s.Field("vertical", &ScrollRect::vertical);
        s.Field("movementType", &ScrollRect::movementType);
        s.Field("elasticity", &ScrollRect::elasticity);
        s.Field("inertia", &ScrollRect::inertia);
        s.Field("decelerationRate", &ScrollRect::decelerationRate);
        s.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    }

    Ref<Transform> content;
    /// None: this object's own rectangle.
    Ref<Transform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// A slider from 0 to 1 that shows the horizontal position and moves the content when it is moved.
    Ref<Slider> horizontalScrollbar;
    /// Raised with the normalized position whenever the content moved.
    Event<Vec2> ValueChanged;

    /// 0 at the left and at the bottom, 1 at the right and at the top. Writing moves the content now (past the
    /// ends too, from where an elastic view springs back) and stops any coasting.
    Vec2 normalizedPosition() const { return {horizontal_.Normalized(), vertical_.Normalized()}; }
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return horizontal_.Normalized(); }
    float verticalNormalizedPosition() const { return vertical_.Normalized(); }
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    Vec2 velocity() const { return {horizontal_.Velocity(), vertical_.Velocity()}; }
    /// A pointer is dragging the content.
    bool Dragging() const { return horizontal_.IsDragging() || vertical_.IsDragging(); }
    void StopMovement();

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Reads the sizes and the content's place into the two axes.
    bool Measure();
    /// Moves the content to the axes' offsets.
    void Apply();
    std::optional<Vec2> PointerIn(const PointerEventData& data) const;
    ScrollAxis& Axis(int axis) { return axis == 0 ? horizontal_ : vertical_; }

    ScrollAxis horizontal_, vertical_;
    /// A drag that this view handed on to the one around it.
    Ref<ScrollRect> handedTo_;
    Vec2 lastNormalized_{0};
};

}  // namespace Tarvex::Engine
