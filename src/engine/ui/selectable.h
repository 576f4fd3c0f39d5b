#pragma once

#include "engine/core/event.h"
#include "engine/scene/operation_calls.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {

class ToggleGroup;

/// The base of the controls: whether it can be used (its own switch and the canvas groups above it), whether a
/// pointer holds it down, and a colour tint on its target graphic that shows both.
class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    template <class T>
    static void DescribeSelectable(Schema<T>& s) {
        s.Field("interactable", Inherited<T>(&Selectable::interactable));
        s.Field("targetGraphic", Inherited<T>(&Selectable::targetGraphic));
        s.Field("pressedTint", Inherited<T>(&Selectable::pressedTint));
        s.Field("disabledTint", Inherited<T>(&Selectable::disabledTint));
    }

    bool interactable = true;
    /// Tinted by state; none: the first graphic on the object.
    Ref<Graphic> targetGraphic;
    Color pressedTint = Color::FromBytes(200, 200, 200);
    Color disabledTint = Color::FromBytes(200, 200, 200, 128);

    /// Its own switch, and every canvas group above allows it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

/// Calls its listeners when clicked while interactable. The click itself reaches the button either way, so a
/// subclass can answer taps on a button that cannot be used (`OnClick`).
class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Button>& s);

    OperationCalls onClick;
    Event<> Clicked;

    void OnPointerClick(const PointerEventData& data) override;
    /// What a click does: here, when interactable, raise `Clicked` and call `onClick`.
    virtual void OnClick();
};

/// On or off; clicking flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Toggle>& s);

    /// Shown while on.
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    OperationCalls onValueChanged;
    Event<bool> ValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the state; raises ValueChanged (and calls onValueChanged) when it changed and `notify`.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool isOn_ = false;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Behaviour {
public:
    static void Describe(Schema<ToggleGroup>& s);

    /// Whether clicking the toggle that is on turns it off.
    bool allowSwitchOff = false;

    void NotifyOn(Toggle& toggle);
    bool AnyOn() const;
    void Register(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between two ends that the pointer sets by pressing or dragging along the slider's rectangle.
/// `fillRect` stretches from the start to the value; `handleRect` sits at the value.
class Slider : public Selectable, public DragHandler {
public:
    static void Describe(Schema<Slider>& s);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Transform> fillRect;
    Ref<Transform> handleRect;
    OperationCalls onValueChanged;
    Event<float> ValueChanged;

    float value() const { return value_; }
    void SetValue(float value, bool notify = true);
    /// 0 at the start, 1 at the end.
    float normalizedValue() const;
    void SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * Clamp01(value)); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}

protected:
    void LateUpdate() override;

private:
    void Follow(const PointerEventData& data);
    void ShowValue();

    float value_ = 0;
};

}  // namespace Tarvex::Engine
