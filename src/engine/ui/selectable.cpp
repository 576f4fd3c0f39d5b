/*
 * Implements the pointer-driven controls: a shared pressed and disabled state, and on top of it
 * buttons, toggles with exclusive groups, and sliders. Pointer handlers change the state and raise
 * events, while LateUpdate carries the state over to graphics and rectangles. Toggle and Slider
 * override LateUpdate and call the base version first, which keeps their tint current. Toggles and
 * their group call each other: a toggle that turns on notifies the group, which turns the others
 * off.
 */
#include "engine/ui/selectable.h"

#include <utility>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

// The control's own flag and the state of the groups around it must both allow interaction.
bool Selectable::IsInteractable() const { return interactable && GroupStateOf(object()).interactable; }

void Selectable::Awake() {
    transform().MakeRect();
    // A graphic chosen in content takes precedence over the one on this object.
    if (!targetGraphic) targetGraphic = object().Get<Graphic>();
}

// A control disabled while held would otherwise come back still showing as pressed.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button == PointerButton::Primary) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    if (data.button == PointerButton::Primary) pressed_ = false;
}

void Selectable::LateUpdate() {
    if (Graphic* graphic = targetGraphic.Get()) {
        // The disabled tint wins over the pressed one. Recomputing it here picks up group changes
        // without any notification.
        graphic->stateTint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::White();
    }
}

void Button::Describe(Schema<Button>& s) {
    DescribeSelectable(s);
    s.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Primary) OnClick();
}

void Button::OnClick() {
    // The check sits here and not in the pointer handler, so it covers every caller of OnClick.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Clicked.Invoke();
    onClick.Invoke();
}

void Toggle::Describe(Schema<Toggle>& s) {
    DescribeSelectable(s);
    // Bound to the field itself, so a described value does not pass through SetIsOn; OnEnable
    // tells the group about a toggle that starts on.
    s.Field("isOn", &Toggle::isOn_);
    s.Field("graphic", &Toggle::graphic);
    s.Field("group", &Toggle::group);
    s.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
    if (ToggleGroup* owner = group.Get()) {
        owner->Register(*this);
        if (isOn_) owner->NotifyOn(*this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Returning on an unchanged value keeps events to real changes and ends the exchange between
    // toggle and group.
    if (on == isOn_) return;
    isOn_ = on;
    if (on) {
        // isOn_ is already set, and the group answers only by turning others off, which does not
        // notify it again. The others change before this toggle raises its own events.
        if (ToggleGroup* owner = group.Get()) owner->NotifyOn(*this);
    }
    if (notify) {
        ValueChanged.Invoke(on);
        onValueChanged.Invoke();
    }
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Primary || !isActiveAndEnabled() || !IsInteractable()) return;
    const ToggleGroup* owner = group.Get();
    // Only a click is held back here; code can still turn off the last active toggle through
    // SetIsOn.
    if (isOn_ && owner && !owner->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(isOn_);
}

void ToggleGroup::Describe(Schema<ToggleGroup>& s) { s.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::Register(Toggle& toggle) {
    // Dropping empty references on each registration keeps the list from growing as toggles come
    // and go.
    std::erase_if(toggles_, [](const Ref<Toggle>& each) { return !each; });
    if (std::ranges::none_of(toggles_, [&](const Ref<Toggle>& each) { return each.Get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    Register(toggle);
    // Iterates over a copy, because listeners run by SetIsOn may register toggles and so change
    // toggles_ during the loop.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& other : toggles) {
        if (other && other.Get() != &toggle) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyOn() const {
    return std::ranges::any_of(toggles_, [](const Ref<Toggle>& each) { return each && each->isOn(); });
}

void Slider::Describe(Schema<Slider>& s) {
    DescribeSelectable(s);
    s.Field("minValue", &Slider::minValue);
    s.Field("maxValue", &Slider::maxValue);
    s.Field("wholeNumbers", &Slider::wholeNumbers);
    s.Field("value", &Slider::value_);
    s.Field("direction", &Slider::direction);
    s.Field("fillRect", &Slider::fillRect);
    s.Field("handleRect", &Slider::handleRect);
    s.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::normalizedValue() const { return InverseLerp(minValue, maxValue, value_); }

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs ordered bounds, and minValue may be the larger: with 10 and 0, a value of
    // 12 becomes 10.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    // Compared after clamping and rounding, so a drag within one whole step raises no events.
    if (value == value_) return;
    value_ = value;
    // The fill and handle move before the events, so listeners find them in place.
    ShowValue();
    if (notify) {
        ValueChanged.Invoke(value_);
        onValueChanged.Invoke();
    }
}

void Slider::Follow(const PointerEventData& data) {
    if (!IsInteractable() || data.button != PointerButton::Primary) return;
    const UiSystem* ui = UiSystem::Of(runtime());
    const auto local = ui ? ui->ScreenToLocal(object(), data.position) : std::nullopt;
    const RectTransform* rect = std::as_const(transform()).rect();
    if (!local || !rect) return;
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    float fraction = InverseLerp(rect->rect.min[axis], rect->rect.max[axis], (*local)[axis]);
    // Fractions are measured from the left or bottom, so the two reversed directions mirror them,
    // just as ShowValue does.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base call records the press for the tint; Follow then makes the slider jump to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(data);
    Follow(data);
}

void Slider::OnBeginDrag(const PointerEventData& data) { Follow(data); }
void Slider::OnDrag(const PointerEventData& data) { Follow(data); }

// Places the parts through their anchors, so they keep their proportion when the parent is
// resized. At a fraction of 0.25, a reversed slider fills from 0.75 to 1 and puts the handle at
// 0.75.
void Slider::ShowValue() {
    const float fraction = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (Transform* fill = fillRect.Get(); fill && fill->rect()) {
        RectTransform& rect = *fill->rect();
        rect.anchorMin[axis] = reversed ? 1 - fraction : 0;
        rect.anchorMax[axis] = reversed ? 1 : fraction;
    }
    if (Transform* handle = handleRect.Get(); handle && handle->rect()) {
        RectTransform& rect = *handle->rect();
        rect.anchorMin[axis] = rect.anchorMax[axis] = reversed ? 1 - fraction : fraction;
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated here because the limits, the direction and the described value can change without
    // going through SetValue.
    ShowValue();
}

}  // namespace Tarvex::Engine
