#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Tarvex::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// Positions are in pixels of the drawable area, from its lower left corner.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    /// Movement since the previous frame.
    Vec2 delta{};
    Vec2 startPosition{};
};

enum class MouseButton { Primary, Secondary, Middle };

/// The keys the game reads by themselves. Escape and the system's back button are both Back.
enum class Key { Back, Backspace, Delete, Enter, Left, Right, Home, End, Tab };

/// What happened to the pointer or keyboard, from the system or made up by a script.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, Text };

    Kind kind;
    Vec2 position{};
    int touch = 0;
    MouseButton button = MouseButton::Primary;
    Key key = Key::Back;
    std::string text;
};

/// The pointer and keyboard as the game polls them during one frame.
///
/// Events wait in arrival order until NewFrame, which first moves the old touches on and then applies them, so a
/// touch made up by a script takes exactly the path of one from the screen. A touch is Began in its first frame even
/// when it ended within it, and an ended or cancelled touch is reported for one frame more before it disappears.
/// The primary mouse button and the touches mirror each other: the button is reported as a touch with the id
/// kMouseTouch, and the first touch of the screen holds the button (pressed when it begins, released when it ends,
/// the mouse position following it). So in the frame that still reports an ended touch the button is already up.
class Input {
public:
    static constexpr int kMouseTouch = 0;

    void Push(InputEvent event) { waiting_.push_back(std::move(event)); }
    void PushTouch(InputEvent::Kind kind, int touch, Vec2 position = {});
    /// Starts the frame: what was pushed since the last call becomes this frame's input.
    void NewFrame();

    /// With multi-touch off, a touch that begins while another is down is ignored for its whole life. On at first.
    void SetMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    std::span<const Touch> touches() const { return touches_; }
    const Touch* FindTouch(int id) const;

    bool IsHeld(MouseButton button) const { return held_[Index(button)]; }
    bool WasPressed(MouseButton button) const { return pressed_[Index(button)]; }
    bool WasReleased(MouseButton button) const { return released_[Index(button)]; }
    Vec2 mousePosition() const { return mousePosition_; }

    bool WasPressed(Key key) const;
    /// Every key press of the frame in order, one entry a press: a key tapped twice within a frame is there twice.
    std::span<const Key> keyPresses() const { return keys_; }
    bool BackPressed() const { return WasPressed(Key::Back); }
    /// UTF-8 typed during the frame.
    const std::string& text() const { return text_; }

    /// The drawable size in pixels, which the event pump keeps up to date.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

private:
    static constexpr size_t kButtons = 3;
    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }

    struct TouchState {
        Touch touch;
        /// Ended or cancelled in the frame it began: shown as Began now, as this phase next frame.
        std::optional<TouchPhase> pendingEnd;
    };

    void Apply(const InputEvent& event);
    TouchState* Find(int id);
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void End(int id, Vec2 position, TouchPhase phase);
    /// The primary button following the screen's touch that holds it.
    void MirrorDown(int id, Vec2 position);
    void MirrorMove(int id, Vec2 position);
    void MirrorEnd(int id, Vec2 position);
    void Publish();

    std::deque<InputEvent> waiting_;
    std::vector<TouchState> tracked_;
    std::vector<Touch> touches_;
    bool held_[kButtons] = {};
    bool pressed_[kButtons] = {};
    bool released_[kButtons] = {};
    Vec2 mousePosition_{};
    /// The touch of the screen that holds the primary button, if one does.
    std::optional<int> buttonTouch_;
    std::vector<Key> keys_;
    std::string text_;
    Vec2 screenSize_{};
    bool multiTouch_ = true;
};

}  // namespace Tarvex::Engine
