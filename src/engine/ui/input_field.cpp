/*
 * Keeps the typed text as UTF-8 in text_ but edits it as UTF-32, so that the caret and the limit
 * count code points, not bytes. Typing and deleting pass through Change to SetText, which raises
 * the change events only when the stored text really differs. Focus starts with a press and ends
 * in OnFocusLost, which raises the end-of-edit events. LateUpdate copies text_ to the label and
 * draws the caret into that copy, so text_ never holds it.
 */
#include "engine/ui/input_field.h"

#include "engine/core/utf8.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {
namespace {

/// The caret shows for half of every second.
constexpr double kBlinkPeriod = 1.0;

}  // namespace

void InputField::Describe(Schema<InputField>& s) {
    DescribeSelectable(s);
    s.Field("text", &InputField::text_);
    s.Field("textComponent", &InputField::textComponent);
    s.Field("placeholder", &InputField::placeholder);
    s.Field("characterLimit", &InputField::characterLimit);
    s.Field("onValueChanged", &InputField::onValueChanged);
    s.Field("onEndEdit", &InputField::onEndEdit);
}

bool InputField::IsFocused() const { return focused_; }

void InputField::SetTextWithoutNotify(std::string text) {
    std::u32string chars = DecodeUtf8(text);
    if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit))
        chars.resize(static_cast<size_t>(characterLimit));
    text_ = EncodeUtf8(chars);
    // caret_ starts as npos, so this clamp puts it at the end of the first text set; a shorter
    // text pulls it back the same way.
    caret_ = std::min(caret_, chars.size());
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // A text cut back to the present one raises nothing: with a limit of 3, setting "abcd" over
    // "abc" ends here.
    if (text_ == before) return;
    // A listener may set the text again (to filter what was typed): each listener gets the text as it was when
    // the change was made, and a text set inside a listener notifies on its own.
    const std::string changed = text_;
    ValueChanged.Invoke(changed);
    // A listener that set another text has already raised onValueChanged through its own SetText.
    if (text_ == changed) onValueChanged.Invoke();
}

void InputField::Change(std::u32string chars, size_t caret) {
    if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit)) return;  // the typing is refused
    caret_ = caret;
    SetText(EncodeUtf8(chars));
    // Clamps the wanted caret afresh, as texts set by listeners may have pulled caret_ back
    // further than the final text needs. If "12a" is filtered to "12", caret 3 becomes 2.
    caret_ = std::min(caret, DecodeUtf8(text_).size());
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Of(runtime())) {
        // A press while already focused leaves the caret where it is.
        if (!focused_) caret_ = DecodeUtf8(text_).size();
        focused_ = true;
        ui->SetFocus(Ref<KeyboardReceiver>(this, this));
    }
}

void InputField::OnTextInput(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string chars = DecodeUtf8(text_);
    std::u32string added = DecodeUtf8(typed);
    std::erase_if(added, [](char32_t c) { return c < 0x20 || c == 0x7F; });  // a line holds no control characters
    if (characterLimit > 0) {
        // The inner std::min keeps the unsigned subtraction from wrapping when the text is already
        // over the limit. With a limit of 5 and "abc" there is room for 2, so "xyz" adds "xy".
        const size_t room =
            static_cast<size_t>(characterLimit) - std::min(chars.size(), static_cast<size_t>(characterLimit));
        if (added.size() > room) added.resize(room);
    }
    if (added.empty()) return;
    const size_t at = std::min(caret_, chars.size());
    chars.insert(at, added);
    Change(std::move(chars), at + added.size());
}

void InputField::OnKeyInput(Key key) {
    if (!focused_) return;
    std::u32string chars = DecodeUtf8(text_);
    const size_t at = std::min(caret_, chars.size());
    switch (key) {
        case Key::Backspace:
            if (at > 0) {
                chars.erase(at - 1, 1);
                Change(std::move(chars), at - 1);
            }
            break;
        case Key::Delete:
            if (at < chars.size()) {
                chars.erase(at, 1);
                Change(std::move(chars), at);
            }
            break;
        case Key::Left: caret_ = at > 0 ? at - 1 : 0; break;
        case Key::Right: caret_ = std::min(at + 1, chars.size()); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = chars.size(); break;
        case Key::Enter:
            if (UiSystem* ui = UiSystem::Of(runtime())) ui->ClearFocus();
            break;
        default: break;
    }
}

void InputField::OnFocusLost() {
    if (!focused_) return;
    // Cleared before the events, so that listeners find the field unfocused and a repeated call
    // returns at once.
    focused_ = false;
    EndEdit.Invoke(text_);
    onEndEdit.Invoke();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Without the comparison, disabling this field would take the focus from another receiver.
    if (UiSystem* ui = UiSystem::Of(runtime()); ui && ui->focus() == this) ui->ClearFocus();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* shown = placeholder.Get()) shown->SetEnabled(text_.empty() && !focused_);
    Text* label = textComponent.Get();
    if (!label) return;
    label->richText = false;
    std::u32string chars = DecodeUtf8(text_);
    // At 3.2 seconds the remainder is 0.2 and the caret shows; at 3.7 it is 0.7 and the caret is
    // hidden.
    const bool caretOn = focused_ && std::fmod(time().unscaledTime, kBlinkPeriod) < kBlinkPeriod / 2;
    if (caretOn) chars.insert(std::min(caret_, chars.size()), 1, U'|');
    label->SetText(EncodeUtf8(chars));
}

}  // namespace Tarvex::Engine
