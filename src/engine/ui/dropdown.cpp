/*
 * Keeps a caption in step with the chosen option and, on a click, builds the list of options from
 * templates under the sorting root canvas. Clicking an item goes through Choose, which closes the
 * list and then stores the value. `list_` is the one record of an open list, so Show, Hide and
 * IsShown all go by it. Code that edits `options` or `captionText` directly has to call
 * RefreshShownValue itself.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {

void Dropdown::Describe(Schema<Dropdown>& s) {
    DescribeSelectable(s);
    s.Field("options", &Dropdown::options);
    s.Field("value", &Dropdown::value_);
    s.Field("captionText", &Dropdown::captionText);
    s.Field("listTemplate", &Dropdown::listTemplate);
    s.Field("itemTemplate", &Dropdown::itemTemplate);
    s.Field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas root, not under this object, so it has to be closed
    // explicitly.
    Hide();
}

void Dropdown::SetValue(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. No options is a case apart, because
    // std::clamp must not get an upper bound of -1 below its lower bound of 0.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    // Done even for an unchanged value, since the option's text may have been edited. Listeners
    // below then find both value and caption up to date.
    RefreshShownValue();
    if (changed && notify) {
        ValueChanged.Invoke(value_);
        onValueChanged.Invoke();
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first option without raising an event.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        caption->SetText(
            value_ >= 0 && static_cast<size_t>(value_) < options.size() ? options[static_cast<size_t>(value_)] : "");
    }
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Primary && isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Show() {
    if (list_) return;
    const Ref<Canvas> canvas = object().GetInParents<Canvas>();
    if (!canvas) throw std::logic_error("a drop-down list needs a canvas above it");
    Object& root = canvas->SortingRoot().object();
    list_ = runtime().templates().Instantiate(listTemplate, &root);
    Object& list = *list_;
    if (const Ref<Button> blocker = list.Get<Button>()) Listen(blocker->Clicked, [this] { Hide(); });

    const Ref<Object> content = list.FindDescendant("Content");
    if (!content) throw std::runtime_error(listTemplate + " has no Content child");
    for (size_t i = 0; i < options.size(); ++i) {
        const Ref<Object> item = runtime().templates().Instantiate(itemTemplate, content.Get());
        if (const Ref<Object> label = item->FindDescendant("Label")) {
            if (const Ref<Text> text = label->Get<Text>()) text->SetText(options[i]);
        }
        if (const Ref<Button> button = item->GetInChildren<Button>()) {
            // Captured by value: each item's handler outlives this loop step and needs its own
            // number.
            const int index = static_cast<int>(i);
            button->Clicked.Add(*this, [this, index] { Choose(index); });
        }
    }
    // The panel hangs from the field's lower-left corner.
    const Ref<Object> panel = list.FindDescendant("Panel");
    RectTransform* panelRect = panel ? panel->transform().rect() : nullptr;
    if (panelRect && transform().rect()) {
        const Vec3 corner = transform().WorldCorners()[0];
        const Vec3 local = list.transform().InverseTransformPoint(corner);
        panelRect->anchorMin = panelRect->anchorMax = Vec2(0.5f);
        // The pivot is the panel's upper-left corner, so the panel extends downwards and to the
        // right from the point it is placed at.
        panelRect->pivot = {0, 1};
        const RectTransform* listRect = list.transform().rect();
        const Vec2 centre = listRect ? listRect->rect.Centre() : Vec2(0);
        // The anchors sit at the parent's centre, so the position is counted from there: a corner
        // at (300, 500) in a list centred on (960, 540) gives (-660, -40).
        panelRect->anchoredPosition = Vec2(local) - centre;
    }
}

void Dropdown::Choose(int index) {
    // Closed first, so that a listener of the new value finds no open list and may call Show
    // again.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    if (Object* list = list_.Get()) Destroy(*list);
    // Cleared at once, so Show can build a new list straight away. With nothing open, Hide does
    // nothing.
    list_ = {};
}

}  // namespace Tarvex::Engine
