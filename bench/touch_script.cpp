/*
 * Records gestures as a flat list of touches, each with its frame, and Play feeds those of one
 * frame to the input; a frame that Play is not called for loses its touches.
 */
#include "bench/touch_script.h"

namespace Tarvex::Bench {

using Kind = Engine::InputEvent::Kind;

void TouchScript::Tap(int frame, Engine::Vec2 point) {
    if (frame < 0 || frame + 1 >= frames_) return;
    const int finger = nextFinger_++;
    touches_.push_back({frame, Kind::TouchDown, finger, point});
    touches_.push_back({frame + 1, Kind::TouchUp, finger, point});
}

void TouchScript::Swipe(int frame, Engine::Vec2 from, Engine::Vec2 to) {
    // The finger lifts 13 frames after it lands: in a stretch of 300 frames, 286 is the last frame
    // to start on.
    if (frame < 0 || frame + kSwipeFrames + 1 >= frames_) return;
    const int finger = nextFinger_++;
    touches_.push_back({frame, Kind::TouchDown, finger, from});
    for (int i = 1; i <= kSwipeFrames; ++i) {
        touches_.push_back({frame + i, Kind::TouchMove, finger, from + (to - from) * (float(i) / kSwipeFrames)});
    }
    touches_.push_back({frame + kSwipeFrames + 1, Kind::TouchUp, finger, to});
}

void TouchScript::Play(int frame, Engine::Input& input) const {
    for (const Touch& touch : touches_) {
        if (touch.frame == frame) input.PushTouch(touch.kind, touch.finger, touch.at);
    }
}

}  // namespace Tarvex::Bench
