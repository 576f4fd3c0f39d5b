/*
 * Feeds hand-made events to Input and checks the state it reports frame by frame. What Push and
 * PushTouch bring in shows only after NewFrame, so a step of a test pushes a batch, begins a frame
 * and then reads touches, buttons, keys or text. Two helpers boil a run of frames down to a short
 * string, which lets a table row state the whole life of a touch or button. The fixture at the end
 * sends SDL events through an EventPump instead, which fills an Input and tells a FakePlatform of
 * focus, pause, quit and size; Pump begins the frame there, as those tests do not call NewFrame.
 */
#include <gmock/gmock.h>

#include <SDL.h>

#include "engine/platform/event_pump.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/input.h"

namespace Tarvex::Engine {
namespace {

using Kind = InputEvent::Kind;
using enum TouchPhase;

/// The phase of touch `id` in each frame, "-" where it is not reported.
std::string Phases(Input& input, int id, const std::vector<std::vector<InputEvent>>& frames) {
    std::string seen;
    for (const auto& frame : frames) {
        for (const InputEvent& event : frame) input.Push(event);
        input.NewFrame();
        const Touch* touch = input.FindTouch(id);
        // The phase's number picks the letter, so "BMSEC" has to keep the order of TouchPhase's
        // values. Reordering the enum would change the letters without a compile error.
        seen += touch ? std::string(1, "BMSEC"[static_cast<int>(touch->phase)]) : "-";
    }
    return seen;
}

// The touch is fixed at 3, the id the loop below asks Phases about. With any other id here each
// letter would turn into "-".
InputEvent Touching(Kind kind, Vec2 at = {}) { return {.kind = kind, .position = at, .touch = 3}; }

TEST(Input, TouchPhasesFollowTheirEvents) {
    const InputEvent down = Touching(Kind::TouchDown), move = Touching(Kind::TouchMove, {5, 0});
    const InputEvent up = Touching(Kind::TouchUp), cancel = Touching(Kind::TouchCancel);
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        const char* phases;
    };
    // An inner brace is one frame and yields one letter. In the tap row the down and the up share
    // the first frame, which still reads B; the end is held over and read as E in the second, and
    // the third finds no touch. A cancel in the first frame waits the same way. In the drag row
    // the second move lands on the same {5, 0} as the first and still reads M, while a repeated
    // down of a held finger reads S and does not begin anew.
    const Case cases[] = {
        {"a held touch", {{down}, {}, {move}, {}, {up}, {}}, "BSMSE-"},
        {"a tap within one frame", {{down, up}, {}, {}}, "BE-"},
        {"a drag within its first frame", {{down, move}, {move}, {up}}, "BME"},
        {"a cancel", {{down}, {cancel}, {}}, "BC-"},
        {"a cancel within the first frame", {{down, cancel}, {}}, "BC"},
        {"events without a touch", {{move}, {up}}, "--"},
        {"a second press of the same finger", {{down}, {down}}, "BS"},
        {"a new touch right after the end", {{down}, {up}, {down}}, "BEB"},
    };
    for (const Case& c : cases) {
        // Some rows leave the finger down, such as the second press, so a shared Input would carry
        // it into the next row.
        Input input;
        EXPECT_EQ(Phases(input, 3, c.frames), c.phases) << c.what;
    }
}

TEST(Input, TouchesKeepTheirPlaceAndMovement) {
    Input input;
    input.PushTouch(Kind::TouchDown, 1, {10, 20});
    input.PushTouch(Kind::TouchDown, 2, {300, 40});
    input.NewFrame();
    input.PushTouch(Kind::TouchMove, 1, {15, 20});
    // Two moves in one frame add up. The delta runs from the last frame's {10, 20} to {18, 24},
    // which is {8, 4}, and not from the middle stop at {15, 20}, which would give {3, 4}.
    input.PushTouch(Kind::TouchMove, 1, {18, 24});
    EXPECT_EQ(input.FindTouch(1)->position, Vec2(10, 20)) << "pushed events wait for the frame";
    input.NewFrame();
    ASSERT_EQ(input.touches().size(), 2u);
    const Touch& first = *input.FindTouch(1);
    EXPECT_EQ(first.position, Vec2(18, 24));
    EXPECT_EQ(first.delta, Vec2(8, 4));
    EXPECT_EQ(first.startPosition, Vec2(10, 20));
    EXPECT_EQ(input.FindTouch(2)->phase, Stationary);
    // A frame without a move sets the delta back to zero although the finger is still down;
    // otherwise a resting finger would seem to go on dragging.
    input.NewFrame();
    EXPECT_EQ(input.FindTouch(1)->delta, Vec2(0, 0));
}

TEST(Input, WithMultiTouchOffASecondFingerIsIgnoredForItsWholeLife) {
    Input input;
    input.SetMultiTouch(false);
    input.PushTouch(Kind::TouchDown, 1, {10, 20});
    input.PushTouch(Kind::TouchDown, 2, {300, 40});
    input.NewFrame();
    input.PushTouch(Kind::TouchUp, 1, {10, 20});
    // Finger 1 lifts earlier in this same frame, yet the move of finger 2 must not bring it in
    // late: only a new TouchDown can start a touch.
    input.PushTouch(Kind::TouchMove, 2, {310, 40});
    input.NewFrame();
    EXPECT_FALSE(input.FindTouch(2)) << "it began while the first was down";
    input.PushTouch(Kind::TouchUp, 2, {310, 40});
    input.PushTouch(Kind::TouchDown, 3, {50, 50});
    input.NewFrame();
    ASSERT_TRUE(input.FindTouch(3)) << "the first has ended";
    // Finger 3 is still down, so finger 4 makes two touches once the setting is back on.
    input.SetMultiTouch(true);
    input.PushTouch(Kind::TouchDown, 4, {60, 60});
    input.NewFrame();
    EXPECT_EQ(input.touches().size(), 2u);
}

TEST(Input, ThePrimaryButtonMirrorsATouchAndTheOthersDoNot) {
    Input input;
    // Both buttons go down at one point, but a single touch comes of it, under the id kMouseTouch.
    // The secondary button is seen only through WasPressed, IsHeld and WasReleased.
    input.Push({.kind = Kind::MouseDown, .position = {40, 50}, .button = MouseButton::Primary});
    input.Push({.kind = Kind::MouseDown, .position = {40, 50}, .button = MouseButton::Secondary});
    input.NewFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, Input::kMouseTouch);
    EXPECT_EQ(input.touches()[0].phase, Began);
    EXPECT_TRUE(input.WasPressed(MouseButton::Secondary));

    input.Push({.kind = Kind::MouseMove, .position = {60, 50}});
    input.Push({.kind = Kind::MouseUp, .position = {60, 55}, .button = MouseButton::Secondary});
    input.NewFrame();
    EXPECT_EQ(input.FindTouch(Input::kMouseTouch)->phase, Moved);
    EXPECT_TRUE(input.WasReleased(MouseButton::Secondary)) << "a secondary click";
    EXPECT_FALSE(input.IsHeld(MouseButton::Secondary));
    EXPECT_TRUE(input.IsHeld(MouseButton::Primary));

    // The release carries a place of its own: the ended touch stands at {61, 55}, not at the {60,
    // 55} of the event before it.
    input.Push({.kind = Kind::MouseUp, .position = {61, 55}, .button = MouseButton::Primary});
    input.NewFrame();
    EXPECT_EQ(input.FindTouch(Input::kMouseTouch)->phase, Ended);
    EXPECT_EQ(input.FindTouch(Input::kMouseTouch)->position, Vec2(61, 55));
    input.Push({.kind = Kind::MouseMove, .position = {90, 90}});
    input.NewFrame();
    EXPECT_TRUE(input.touches().empty()) << "a moving mouse without a button is no touch";
    EXPECT_EQ(input.mousePosition(), Vec2(90, 90));
}

/// The primary button in each frame: "h" held, "p" pressed, "r" released, "." none; "-" apart.
std::string Button(Input& input, const std::vector<std::vector<InputEvent>>& frames) {
    std::string seen;
    for (const auto& frame : frames) {
        for (const InputEvent& event : frame) input.Push(event);
        input.NewFrame();
        // The letters are added in the order h, p, r. A tap inside one frame gives "pr" without
        // "h", because the button is up again when the frame is read, and "hpr" is a release and a
        // new press in the same frame.
        std::string now;
        if (input.IsHeld(MouseButton::Primary)) now += 'h';
        if (input.WasPressed(MouseButton::Primary)) now += 'p';
        if (input.WasReleased(MouseButton::Primary)) now += 'r';
        // A frame adds at least ".", so seen is empty only before the first one, and no dash leads
        // the string.
        seen += (seen.empty() ? "" : "-") + (now.empty() ? "." : now);
    }
    return seen;
}

TEST(Input, AScreenTouchHoldsThePrimaryButton) {
    const auto touch = [](Kind kind, int id, Vec2 at = {}) {
        return InputEvent{.kind = kind, .position = at, .touch = id};
    };
    const InputEvent down = touch(Kind::TouchDown, 3, {10, 20}), move = touch(Kind::TouchMove, 3, {30, 40});
    const InputEvent up = touch(Kind::TouchUp, 3, {30, 40}), cancel = touch(Kind::TouchCancel, 3);
    const InputEvent second = touch(Kind::TouchDown, 4), secondUp = touch(Kind::TouchUp, 4);
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        const char* button;
    };
    // The button belongs to the finger that took it. In the fourth row finger 4 comes and goes
    // while finger 3 holds the button, so both frames read "h". In the last row finger 3 lifts
    // just before finger 4 lands: the frame reads "hpr", and the lift of finger 4 then gives "r".
    const Case cases[] = {
        {"a held touch", {{down}, {}, {up}, {}}, "hp-h-r-."},
        {"a tap within one frame", {{down, up}, {}}, "pr-."},
        {"a cancel", {{down}, {cancel}}, "hp-r"},
        {"a second finger neither presses nor lets go", {{down}, {second}, {secondUp}, {up}}, "hp-h-h-r"},
        {"the next touch takes the button", {{down}, {up, second}, {secondUp}}, "hp-hpr-r"},
    };
    for (const Case& c : cases) {
        Input input;
        EXPECT_EQ(Button(input, c.frames), c.button) << c.what;
    }

    Input input;
    input.Push(down);
    input.NewFrame();
    EXPECT_EQ(input.mousePosition(), Vec2(10, 20));
    input.Push(move);
    input.NewFrame();
    EXPECT_EQ(input.mousePosition(), Vec2(30, 40)) << "the pointer follows the touch";
    input.Push(up);
    input.NewFrame();
    ASSERT_TRUE(input.FindTouch(3)) << "the ended touch is reported once more";
    EXPECT_EQ(input.FindTouch(3)->phase, Ended);
    EXPECT_FALSE(input.IsHeld(MouseButton::Primary)) << "with the button already up";
    EXPECT_EQ(input.touches().size(), 1u) << "the mirrored button makes no touch of its own";
}

TEST(Input, KeysAndTextLastOneFrame) {
    Input input;
    input.Push({.kind = Kind::KeyDown, .key = Key::Back});
    // Text events of one frame are joined in the order they came, "Жу" and "k" making "Жуk".
    input.Push({.kind = Kind::Text, .text = "Жу"});
    input.Push({.kind = Kind::Text, .text = "k"});
    input.NewFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.WasPressed(Key::Enter));
    EXPECT_EQ(input.text(), "Жуk");
    input.NewFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_EQ(input.text(), "");
}

/// The real pump over SDL's offscreen video, fed with the events a window would get.
class SdlPump : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input", 0, 0, 400, 300, 0);
        ASSERT_TRUE(window_) << SDL_GetError();
        pump_.Pump();  // the window's own first events
    }
    // The window goes before the video subsystem it was created in, and the quit balances the
    // SDL_InitSubSystem of SetUp.
    void TearDown() override {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL_PushEvent copies the event into its queue, so a test can change its own and send it
    // again. It returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure. The ASSERT leaves only Send; the test that called it goes on.
    void Send(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    Uint32 windowId() const { return SDL_GetWindowID(window_); }

    SDL_Window* window_ = nullptr;
    Input input_;
    FakePlatform platform_;
    // Members are constructed in the order of declaration, so the pump has to come after the input
    // and the platform it is given.
    EventPump pump_{input_, platform_};
};

TEST_F(SdlPump, TurnsThePointerIntoTouchesFromTheLowerLeft) {
    SDL_Event press{};
    // SDL counts y downwards from the top, Input upwards from the bottom: in the window of 400 by
    // 300, y 50 becomes 300 - 50 = 250.
    press.button = {SDL_MOUSEBUTTONDOWN, 0, windowId(), 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 100, 50};
    Send(press);
    SDL_Event finger{};
    // Finger positions are fractions of the window. 0.25 of 400 is 100, and 0.75 of 300 is 225
    // from the top, which is 75 from the bottom. SDL's finger id 42 is not passed on; the touch is
    // found under 1.
    finger.tfinger = {SDL_FINGERDOWN, 0, 7, 42, 0.25f, 0.75f, 0, 0, 1, windowId()};
    Send(finger);
    SDL_Event fromTouch = press;
    // SDL marks the mouse events it makes out of touches with this id. The right button is used so
    // that a leak would show in WasPressed(MouseButton::Secondary), apart from the real left
    // press.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_RIGHT;
    Send(fromTouch);
    pump_.Pump();

    ASSERT_EQ(input_.touches().size(), 2u) << "a mouse click made from a finger is not counted twice";
    EXPECT_EQ(input_.FindTouch(Input::kMouseTouch)->position, Vec2(100, 250));
    const Touch* touch = input_.FindTouch(1);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->position, Vec2(100, 75));
    EXPECT_FALSE(input_.WasPressed(MouseButton::Secondary));

    finger.tfinger.type = SDL_FINGERUP;
    Send(finger);
    pump_.Pump();
    EXPECT_EQ(input_.FindTouch(1)->phase, Ended);
}

TEST_F(SdlPump, TellsKeysTextAndTheWindowsState) {
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.windowID = windowId();
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    Send(text);
    SDL_Event window{};
    window.window = {SDL_WINDOWEVENT, 0, windowId(), SDL_WINDOWEVENT_FOCUS_LOST};
    Send(window);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Send(window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    pump_.Pump();

    EXPECT_TRUE(input_.BackPressed());
    EXPECT_EQ(input_.text(), "é");
    EXPECT_FALSE(platform_.HasFocus());
    EXPECT_TRUE(platform_.IsPaused());
    EXPECT_TRUE(platform_.IsQuitRequested());

    Tracked owner;
    // Stays empty unless the handler runs, which tells a missing Resized from one with a wrong
    // size.
    std::optional<std::pair<int, int>> size;
    platform_.Resized.Add(owner, [&](int width, int height) { size = {width, height}; });
    SDL_SetWindowSize(window_, 640, 360);
    pump_.Pump();
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, std::make_pair(640, 360));
    EXPECT_EQ(input_.screenSize(), Vec2(640, 360));
}

}  // namespace
}  // namespace Tarvex::Engine
