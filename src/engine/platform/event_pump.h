#pragma once

#include <map>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"

union SDL_Event;

namespace Tarvex::Engine {

/// Takes the system's events once a frame, in the input phase: pointer, keys and text go to the Input, focus,
/// pause, quit and size to the Platform. The window belongs to the display; its events are read here.
class EventPump {
public:
    EventPump(Input& input, Platform& platform) : input_(input), platform_(platform) {}

    /// Delivers the platform's answers, reads every waiting event, then starts the Input's frame.
    void Pump();

private:
    void Translate(const SDL_Event& event);
    void OnWindowEvent(const SDL_Event& event);
    /// The id of a finger. Each new touch takes a new one, so that a touch that just ended, still reported for a
    /// frame, is never confused with the next.
    int FingerId(int64_t finger, bool release);

    Input& input_;
    Platform& platform_;
    std::map<int64_t, int> fingers_;
    int nextFinger_ = Input::kMouseTouch + 1;
};

}  // namespace Tarvex::Engine
