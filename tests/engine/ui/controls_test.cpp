/*
 * Drives input fields, buttons, toggles, a slider and a dropdown through simulated input and
 * checks their values, focus and callbacks. Input takes one of two routes: Frame pushes raw events
 * through Input and hands them to the UI, while the tests on toggles, sliders and dropdowns call
 * the Tap and Touch helpers of the base fixture. Positions are written in canvas units, with (960,
 * 540) as the centre, and turned into screen positions by Screen. Listeners are tied to a local
 * Tracked object and write into local variables, which the expectations then compare with the
 * control's own state.
 */
#include <gmock/gmock.h>

#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/memory_content.h"

namespace Tarvex::Engine {
namespace {

using Tarvex::Testing::MemoryContent;
using testing::ElementsAre;

class Controls : public Testing::UiTest {
protected:
    /// One frame through the real input path: events pushed, a new frame, the UI fed.
    void Frame(std::initializer_list<InputEvent> events) {
        // The order matters: events are pushed before NewFrame so that they belong to the frame
        // being started, and layout runs before FeedInput so that objects a test has just created
        // have their rectangles when pointers are matched against them. The single step at the end
        // lets the runtime act on what the input caused.
        for (const InputEvent& event : events) input.Push(event);
        input.NewFrame();
        ui.LayoutNow();
        ui.FeedInput(input);
        runtime.RunSteps(1);
    }
    // Down and Up share touch number 1, so that a release is matched with the press of the same
    // finger.
    static InputEvent Down(Vec2 at) { return {.kind = InputEvent::Kind::TouchDown, .position = at, .touch = 1}; }
    static InputEvent Up(Vec2 at) { return {.kind = InputEvent::Kind::TouchUp, .position = at, .touch = 1}; }
    static InputEvent Typed(std::string text) { return {.kind = InputEvent::Kind::Text, .text = std::move(text)}; }
    static InputEvent Pressed(Key key) { return {.kind = InputEvent::Kind::KeyDown, .key = key}; }

    Input input;
};

TEST_F(Controls, InputFieldTakesTypingWhileFocusedAndShowsItAsWritten) {
    input.SetScreenSize({1280, 720});
    Object& field = Rectangle(canvasObject, "Name", {0.5f, 0.5f}, {0, 0}, {600, 90});
    field.Add<UiImage>();
    auto& input_ = field.Add<InputField>();
    Object& label = Rectangle(field, "Text", {0.5f, 0.5f}, {0, 0}, {580, 80});
    // The field edits its own string and the label only displays it, so the test checks the two
    // separately.
    input_.textComponent = label.Add<Text>();
    // The limit counts characters, not bytes: "<b>Жу" is 5 characters but 7 bytes in UTF-8, and it
    // must fit whole.
    input_.characterLimit = 5;
    std::vector<std::string> changes, ends;
    Tracked listener;
    input_.ValueChanged.Add(listener, [&](const std::string& text) { changes.push_back(text); });
    input_.EndEdit.Add(listener, [&](const std::string& text) { ends.push_back(text); });

    const Vec2 at = Screen({960, 540});
    // Nothing has been pressed yet, so the field has no focus and this text must leave no trace in
    // text or changes.
    Frame({Typed("ignored")});
    Frame({Down(at)});
    Frame({Up(at)});
    EXPECT_TRUE(input_.IsFocused());
    Frame({Typed("<b>Жу")});
    // The field is full at 5 characters, so "xyz" is dropped whole and raises no change; Backspace
    // then removes the one character "у", both of its bytes, leaving 4.
    Frame({Typed("xyz"), Pressed(Key::Backspace)});
    Frame({Pressed(Key::Home)});
    // With 4 characters there is room for one more: Q goes in at the start, where Home put the
    // caret, R is cut, and the caret ends at 1.
    Frame({Typed("QR")});
    EXPECT_EQ(input_.text(), "Q<b>Ж");  // 5 characters at most: what would pass the limit is cut
    EXPECT_EQ(input_.caret(), 1u);
    EXPECT_THAT(changes, ElementsAre("<b>Жу", "<b>Ж", "Q<b>Ж"));
    // Markup has to be off on the label, or the typed "<b>" would be taken as a tag instead of
    // being shown.
    EXPECT_FALSE(label.Get<Text>()->richText);

    Frame({Down(Screen({100, 100}))});  // a press elsewhere takes the focus away
    EXPECT_FALSE(input_.IsFocused());
    EXPECT_THAT(ends, ElementsAre("Q<b>Ж"));
    // After the focus is gone a key must not reach the text, so Backspace leaves it as it was.
    Frame({Pressed(Key::Backspace)});
    EXPECT_EQ(input_.text(), "Q<b>Ж");
}

TEST_F(Controls, EveryPressOfAKeyCountsThoughSeveralComeWithinOneFrame) {
    input.SetScreenSize({1280, 720});
    Object& field = Rectangle(canvasObject, "Name", {0.5f, 0.5f}, {0, 0}, {600, 90});
    field.Add<UiImage>();
    auto& input_ = field.Add<InputField>();
    const Vec2 at = Screen({960, 540});
    Frame({Down(at)});
    Frame({Up(at)});
    Frame({Typed("abcdef")});
    // A quick typist, or a slow frame: three presses of Backspace and two of Left arrive together.
    Frame({Pressed(Key::Backspace), Pressed(Key::Backspace), Pressed(Key::Backspace), Pressed(Key::Left),
           Pressed(Key::Left)});
    EXPECT_EQ(input_.text(), "abc");
    EXPECT_EQ(input_.caret(), 1u);
}

TEST_F(Controls, AListenerMaySetTheTextAgainToFilterWhatIsTyped) {
    input.SetScreenSize({1280, 720});
    Object& field = Rectangle(canvasObject, "Name", {0.5f, 0.5f}, {0, 0}, {600, 90});
    field.Add<UiImage>();
    auto& input_ = field.Add<InputField>();
    std::vector<std::string> changes;
    Tracked listener;
    input_.ValueChanged.Add(listener, [&](const std::string& text) {
        // Logging comes before SetText because SetText calls this listener again from inside: the
        // outer call logs "1a2", the inner one "12". Logged afterwards, the two would appear in
        // reverse.
        changes.push_back(text);
        std::string digits = text;
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        // The recursion ends by itself: the inner call filters "12" to "12", and setting an equal
        // text raises no further change.
        input_.SetText(digits);
    });
    const Vec2 at = Screen({960, 540});
    Frame({Down(at)});
    Frame({Up(at)});
    Frame({Typed("1a2")});
    EXPECT_EQ(input_.text(), "12");
    EXPECT_EQ(input_.caret(), 2u) << "the caret stays within the filtered text";
    // Each listener call saw the text of its own change, the filtered one second.
    EXPECT_THAT(changes, ElementsAre("1a2", "12"));
    // The letter is inserted and reported as "12b" before the listener removes it, so a rejected
    // character still costs two notifications.
    Frame({Typed("b")});
    EXPECT_EQ(input_.text(), "12");
    EXPECT_THAT(changes, ElementsAre("1a2", "12", "12b", "12"));
}

TEST_F(Controls, TheTapThatOpensAWindowIsNoTouchOfItsFirstFrame) {
    const Vec2 at = Screen({960, 540});
    Frame({Down(at)});
    // The number of the frame that held the press; the question asked below is whether a press
    // came in a frame later than a given one.
    const uint64_t pressed = ui.inputFrame();
    Frame({Up(at)});
    // A window opens on the release and starts listening in this frame, while the input still reports the touch.
    const uint64_t opened = ui.inputFrame();
    EXPECT_FALSE(input.touches().empty());
    // One frame back from the press, so the press counts as later. Asked from the release frame,
    // the same press is already past and does not count, even though the touch is still listed.
    EXPECT_TRUE(ui.TouchedSince(pressed - 1));
    EXPECT_FALSE(ui.TouchedSince(opened));
    // An empty frame separates the finished touch from the new press, which then falls in a frame
    // after the opening one.
    Frame({});
    Frame({Down(at)});
    EXPECT_TRUE(ui.TouchedSince(opened));
}

TEST_F(Controls, TheSecondaryButtonGivesSecondaryClicks) {
    // Sits on the same object as the Button, so both are candidates for each press and only the
    // mouse button decides which of them answers.
    class Menu : public Behaviour, public SecondaryClickHandler {
    public:
        int opened = 0;
        void OnSecondaryClick(const PointerEventData&) override { ++opened; }
    };
    input.SetScreenSize({1280, 720});
    Object& card = Rectangle(canvasObject, "Card", {0.5f, 0.5f}, {0, 0}, {200, 200});
    card.Add<UiImage>();
    auto& menu = card.Add<Menu>();
    auto& button = card.Add<Button>();
    int clicks = 0;
    Tracked listener;
    button.Clicked.Add(listener, [&] { ++clicks; });
    const Vec2 at = Screen({960, 540});
    // Brings the mouse over the card before its button goes down.
    Frame({{.kind = InputEvent::Kind::MouseMove, .position = at}});
    Frame({{.kind = InputEvent::Kind::MouseDown, .position = at, .button = MouseButton::Secondary}});
    Frame({{.kind = InputEvent::Kind::MouseUp, .position = at, .button = MouseButton::Secondary}});
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(clicks, 0);
    Frame({Down(at)});
    Frame({Up(at)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu.opened, 1);
}

TEST_F(Controls, TogglesInAGroupKeepOneOn) {
    auto& group = canvasObject.Add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand 200 units apart and are 180 wide, so they do not overlap: the first spans
        // 870 to 1050 and the third, centred on 1360, 1270 to 1450.
        Object& tab = Rectangle(canvasObject, "Tab" + std::to_string(i), {0.5f, 0.5f}, {i * 200.f, 0}, {180, 80});
        tab.Add<UiImage>();
        auto& toggle = tab.Add<Toggle>();
        toggle.group = group;
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // Lands on the third tab; switching it on has to switch the first one off through the group.
    Tap(Screen({960 + 400, 540}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    Tap(Screen({960 + 400, 540}));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(group.AnyOn());

    // A group that is not interactable stops every toggle below it.
    canvasObject.Add<CanvasGroup>().interactable = false;
    // Aims at the first tab, which is off, so a tap that got through would show as a change.
    Tap(Screen({960, 540}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->IsInteractable());
}

TEST_F(Controls, SliderFollowsThePointerAndMovesItsFill) {
    Object& bar = Rectangle(canvasObject, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar.Add<UiImage>();
    auto& slider = bar.Add<Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    Object& fill = Rectangle(bar, "Fill", {0, 0}, {0, 0}, {0, 0});
    // The anchors span the full height and no width. The slider shows its value by moving
    // anchorMax.x alone, so the fill starts empty.
    fill.transform().rect()->anchorMax = {0, 1};
    slider.fillRect = Ref<Transform>(fill.transform());
    // The bar runs from 760 to 1160, so the point at 890 is 130 / 400 of the way; times 10 that is
    // 3.25, which wholeNumbers brings to 3.
    Touch(Screen({960 - 200 + 130, 540}), PointerPhase::Began);  // 0.325 of the way: 3
    EXPECT_EQ(slider.value(), 3);
    // 300 units beyond the right end of the bar: the drag goes on outside it and the value is held
    // at the maximum.
    Touch(Screen({960 + 500, 540}), PointerPhase::Moved);
    Touch(Screen({960 + 500, 540}), PointerPhase::Ended);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(fill.transform().rect()->anchorMax.x, 1);
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(slider.value(), 5);
}

TEST_F(Controls, DropdownListsItsOptionsFromContentAndChoosesOne) {
    MemoryContent content;
    content.Add("ui/dropdown_list", R"(
name: List
rect: {anchor: stretch}
with: {Image: {color: "#00000000"}, Button: {}}
children:
  - name: Panel
    rect: {size: [300, 400]}
    with: {Image: {}}
    children:
      - name: Content
        rect: {anchor: stretch}
        with: {VerticalLayoutGroup: {controlWidth: true, expandWidth: true}}
)");
    content.Add("ui/dropdown_item", R"(
name: Item
rect: {size: [0, 100]}
with: {Image: {}, Button: {}}
children:
  - {name: Label, rect: {anchor: stretch}, with: {Text: {fontSize: 30}}}
)");
    // The dropdown builds its list from these two templates, so the source has to be set before
    // the first tap opens it.
    runtime.templates().SetSource(&content);
    Object& field = Rectangle(canvasObject, "Language", {0.5f, 0.5f}, {0, 0}, {300, 80});
    field.Add<UiImage>();
    auto& dropdown = field.Add<Dropdown>();
    Object& caption = Rectangle(field, "Caption", {0.5f, 0.5f}, {0, 0}, {300, 80});
    dropdown.captionText = caption.Add<Text>();
    dropdown.AddOptions({"en", "ru", "es", "pt"});
    // Starts at -1, which is no option's index, so that a choice of the first option could not
    // pass for no call.
    int chosen = -1;
    Tracked listener;
    dropdown.ValueChanged.Add(listener, [&](int value) { chosen = value; });
    EXPECT_EQ(caption.Get<Text>()->text, "en");

    Tap(Screen({960, 540}));
    ASSERT_TRUE(dropdown.IsShown());
    // The panel hangs below the field: its third item lies 250 units below the field's lower edge.
    Tap(Screen({960 - 150 + 20, 540 - 40 - 250}));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption.Get<Text>()->text, "es");
    // Closing is checked after one more step, so the list need not vanish within the tap itself.
    runtime.RunSteps(1);
    EXPECT_FALSE(dropdown.IsShown());

    Tap(Screen({960, 540}));
    Tap(Screen({1800, 1000}));  // outside the panel: closes without a choice
    runtime.RunSteps(1);
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_EQ(dropdown.value(), 2);
}

}  // namespace
}  // namespace Tarvex::Engine
