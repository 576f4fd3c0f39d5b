#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

class Text;

/// A line of text that the player types into. A press gives it the keyboard focus, a press elsewhere or Enter
/// takes it away. What is typed shows as written: markup in it is not read.
class InputField : public Selectable, public KeyboardReceiver {
public:
    static void Describe(Schema<InputField>& s);

    /// Shows the text, with a caret while focused.
    Ref<Text> textComponent;
    /// Shown while the text is empty and the field not focused.
    Ref<Graphic> placeholder;
    /// In characters; 0 for no limit.
    int characterLimit = 0;
    OperationCalls onValueChanged;
    OperationCalls onEndEdit;
    Event<const std::string&> ValueChanged;
    Event<const std::string&> EndEdit;

    const std::string& text() const { return text_; }
    /// Raises ValueChanged when the text changed. A listener may set the text in turn: that change is raised by
    /// itself, and the caret stays within the text.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const;
    /// In characters from the start.
    size_t caret() const { return caret_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnTextInput(std::string_view text) override;
    void OnKeyInput(Key key) override;
    void OnFocusLost() override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Change(std::u32string text, size_t caret);

    std::string text_;
    size_t caret_ = std::string::npos;
    bool focused_ = false;
};

}  // namespace Tarvex::Engine
