#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace Tarvex::Bench {

/// What a player's finger does during a measured stretch of a menu screen: taps and swipes, each at a frame of the
/// stretch. A gesture that would not end within the stretch is left out, so that no touch stays held after it.
class TouchScript {
public:
    /// Frames a swipe moves over, as a quick flick of the finger.
    static constexpr int kSwipeFrames = 12;

    explicit TouchScript(int frames) : frames_(frames) {}

    /// Down before step `frame`, up before the next.
    void Tap(int frame, Engine::Vec2 point);
    /// Down at `from` before step `frame`, moving in even steps to `to` over the next kSwipeFrames, up at once
    /// after, so that a scroll glides on.
    void Swipe(int frame, Engine::Vec2 from, Engine::Vec2 to);
    /// Hands the touches due before step `frame` to the game's input.
    void Play(int frame, Engine::Input& input) const;

private:
    struct Touch {
        int frame = 0;
        Engine::InputEvent::Kind kind = Engine::InputEvent::Kind::TouchDown;
        int finger = 0;
        Engine::Vec2 at{0};
    };
    std::vector<Touch> touches_;
    int frames_;
    /// Each gesture is a finger of its own, apart from the ones BenchRun::Tap uses.
    int nextFinger_ = 10;
};

}  // namespace Tarvex::Bench
