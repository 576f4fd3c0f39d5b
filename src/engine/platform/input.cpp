/*
 * Turns queued pointer and keyboard events into a state that stays fixed for one frame. NewFrame
 * ages the tracked touches, clears the per-frame results, applies the queue in order and publishes
 * a copy of the touches for readers. Down, Move and End keep the touches, while the Mirror methods
 * make the primary button follow one of them. Events pushed after NewFrame stay unseen until its
 * next call.
 */
#include "engine/platform/input.h"

#include <algorithm>

namespace Tarvex::Engine {

void Input::PushTouch(InputEvent::Kind kind, int touch, Vec2 position) {
    Push(InputEvent{.kind = kind, .position = position, .touch = touch});
}

void Input::NewFrame() {
    // Runs before ageing, so a touch that ended last frame has been published once and can go.
    std::erase_if(tracked_, [](const TouchState& tracked) {
        return !tracked.pendingEnd &&
               (tracked.touch.phase == TouchPhase::Ended || tracked.touch.phase == TouchPhase::Cancelled);
    });
    for (TouchState& tracked : tracked_) {
        Touch& touch = tracked.touch;
        touch.delta = {};
        if (tracked.pendingEnd) {
            // A tap that begins and ends within frame 1 is published as Began there, as Ended in
            // frame 2, and is removed in frame 3.
            touch.phase = *tracked.pendingEnd;
            tracked.pendingEnd.reset();
        } else {
            touch.phase = TouchPhase::Stationary;
        }
    }
    // Presses and releases last one frame; held_ is left alone because it spans frames.
    std::ranges::fill(pressed_, false);
    std::ranges::fill(released_, false);
    keys_.clear();
    text_.clear();

    // Events pushed while applying wait for the next frame.
    std::deque<InputEvent> events;
    events.swap(waiting_);
    for (const InputEvent& event : events) Apply(event);
    Publish();
}

void Input::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::TouchDown:
            // Down has to run before MirrorDown, which looks the touch up to learn whether it was
            // accepted.
            Down(event.touch, event.position);
            MirrorDown(event.touch, event.position);
            break;
        case Kind::TouchMove:
            Move(event.touch, event.position);
            MirrorMove(event.touch, event.position);
            break;
        case Kind::TouchUp:
            End(event.touch, event.position, TouchPhase::Ended);
            MirrorEnd(event.touch, event.position);
            break;
        case Kind::TouchCancel:
            End(event.touch, event.position, TouchPhase::Cancelled);
            MirrorEnd(event.touch, event.position);
            break;
        case Kind::MouseDown:
            mousePosition_ = event.position;
            // A second press of a held button is ignored, so it reports no new press and starts no
            // second touch.
            if (held_[Index(event.button)]) break;
            held_[Index(event.button)] = pressed_[Index(event.button)] = true;
            if (event.button == MouseButton::Primary) Down(kMouseTouch, event.position);
            break;
        case Kind::MouseUp:
            mousePosition_ = event.position;
            // A release without a press that was seen has no effect beyond the position.
            if (!held_[Index(event.button)]) break;
            held_[Index(event.button)] = false;
            released_[Index(event.button)] = true;
            if (event.button == MouseButton::Primary) End(kMouseTouch, event.position, TouchPhase::Ended);
            break;
        case Kind::MouseMove:
            mousePosition_ = event.position;
            // A mouse moving with the button up has no touch to move.
            if (held_[Index(MouseButton::Primary)]) Move(kMouseTouch, event.position);
            break;
        case Kind::KeyDown: keys_.push_back(event.key); break;
        case Kind::Text: text_ += event.text; break;
    }
}

// The pointer leads into tracked_, so adding or erasing touches invalidates it.
Input::TouchState* Input::Find(int id) {
    const auto found =
        std::ranges::find_if(tracked_, [&](const TouchState& tracked) { return tracked.touch.id == id; });
    return found == tracked_.end() ? nullptr : &*found;
}

void Input::Down(int id, Vec2 position) {
    // A finger cannot touch twice; a new touch with the id of one that just ended takes its place.
    if (TouchState* old = Find(id)) {
        if (old->touch.phase != TouchPhase::Ended && old->touch.phase != TouchPhase::Cancelled) return;
        std::erase_if(tracked_, [&](const TouchState& tracked) { return tracked.touch.id == id; });
    }
    const auto down = [](const TouchState& tracked) {
        // A touch whose end is pending no longer counts as down, so with multi-touch off another
        // may begin in the same frame.
        return !tracked.pendingEnd && tracked.touch.phase != TouchPhase::Ended &&
               tracked.touch.phase != TouchPhase::Cancelled;
    };
    // A refused touch is not tracked, so its later moves and end find nothing and are ignored.
    if (!multiTouch_ && std::ranges::any_of(tracked_, down)) return;
    tracked_.push_back({Touch{id, TouchPhase::Began, position, {}, position}, std::nullopt});
}

void Input::Move(int id, Vec2 position) {
    TouchState* tracked = Find(id);
    if (!tracked || tracked->pendingEnd) return;
    Touch& touch = tracked->touch;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) return;
    // Adds up over the frame: moves from x = 10 to 13 and then to 18 leave a delta of 8.
    touch.delta += position - touch.position;
    touch.position = position;
    // Began is kept even if the touch moves, so that readers do not miss its start.
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

void Input::End(int id, Vec2 position, TouchPhase phase) {
    TouchState* tracked = Find(id);
    if (!tracked || tracked->pendingEnd) return;
    Touch& touch = tracked->touch;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) return;
    // A cancelled touch keeps its last known position and delta.
    if (phase == TouchPhase::Ended) {
        touch.delta += position - touch.position;
        touch.position = position;
    }
    // Ending it at once would hide the beginning, so the final phase waits for the next NewFrame.
    if (touch.phase == TouchPhase::Began) {
        tracked->pendingEnd = phase;
    } else {
        touch.phase = phase;
    }
}

void Input::MirrorDown(int id, Vec2 position) {
    const size_t primary = Index(MouseButton::Primary);
    // The mouse's own touch is the button already; a second finger, or a touch while the mouse holds the button,
    // leaves it alone; and so does a touch that the input did not take (a second one with multi-touch off).
    if (id == kMouseTouch || buttonTouch_ || held_[primary] || !Find(id)) return;
    buttonTouch_ = id;
    held_[primary] = pressed_[primary] = true;
    mousePosition_ = position;
}

void Input::MirrorMove(int id, Vec2 position) {
    if (buttonTouch_ == id) mousePosition_ = position;
}

void Input::MirrorEnd(int id, Vec2 position) {
    // Only the touch that holds the button releases it. If two fingers are down and the first
    // lifts, the button goes up; the second does not take over, but a later touch may.
    if (buttonTouch_ != id) return;
    const size_t primary = Index(MouseButton::Primary);
    buttonTouch_.reset();
    held_[primary] = false;
    released_[primary] = true;
    mousePosition_ = position;
}

void Input::Publish() {
    // Readers get copies without the pending ends. Spans and pointers to them hold until the next
    // NewFrame rebuilds the list.
    touches_.clear();
    for (const TouchState& tracked : tracked_) touches_.push_back(tracked.touch);
}

const Touch* Input::FindTouch(int id) const {
    const auto found = std::ranges::find_if(touches_, [&](const Touch& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

bool Input::WasPressed(Key key) const { return std::ranges::find(keys_, key) != keys_.end(); }

}  // namespace Tarvex::Engine
