#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Engine {

class Object;
class Text;

/// A field that shows the chosen one of its options and, tapped, lists them all to choose from.
///
/// The list is content: `listTemplate` is made on the canvas, its "Content" descendant receives one `itemTemplate`
/// for each option (its "Label" descendant shows the option, its Button chooses it), and a Button on the list's root
/// (a full-screen blocker) closes it without a choice. The list's "Panel" descendant, if any, is moved below the field.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Dropdown>& s);

    std::vector<std::string> options;
    Ref<Text> captionText;
    std::string listTemplate = "ui/dropdown_list";
    std::string itemTemplate = "ui/dropdown_item";
    OperationCalls onValueChanged;
    Event<int> ValueChanged;

    int value() const { return value_; }
    /// Clamped to the options; raises ValueChanged when it changed and `notify`.
    void SetValue(int value, bool notify = true);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsShown() const { return bool(list_); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Choose(int index);

    int value_ = 0;
    Ref<Object> list_;
};

}  // namespace Tarvex::Engine
