/*
 * Turns SDL events into engine input and platform state. Pump drains SDL's queue through
 * Translate, which pushes pointer, key and text events into the Input and passes window events to
 * OnWindowEvent. Pointer positions go through WindowScale, so that mouse and fingers share one
 * pixel space with its origin at the lower left. Fingers get ids of their own, kept in a map for
 * as long as they are down.
 */
#include "engine/platform/event_pump.h"

#include <SDL.h>

namespace Tarvex::Engine {
namespace {

/// Window points from the top left to drawable pixels from the bottom left.
struct WindowScale {
    Vec2 points{};
    Vec2 pixels{};

    static WindowScale Of(Uint32 windowId) {
        // An event may name no window, or one that is gone; the focused windows stand in. With
        // none at all, both sizes stay zero.
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
        if (!window) window = SDL_GetKeyboardFocus();
        WindowScale scale;
        if (!window) return scale;
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        int pixelWidth = 0, pixelHeight = 0;
        SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
        // Without a usable drawable size, one point counts as one pixel.
        if (pixelWidth <= 0 || pixelHeight <= 0) {
            pixelWidth = width;
            pixelHeight = height;
        }
        scale.points = Vec2(width, height);
        scale.pixels = Vec2(pixelWidth, pixelHeight);
        return scale;
    }

    // Scales and flips y. In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200,
    // 1100).
    Vec2 FromPoints(float x, float y) const {
        const Vec2 factor(Ratio(pixels.x, points.x), Ratio(pixels.y, points.y));
        return {x * factor.x, pixels.y - y * factor.y};
    }
    // SDL gives fingers as fractions of the window, so the point size is not needed: in the same
    // window (0.25, 0.25) becomes (400, 900).
    Vec2 FromNormalised(float x, float y) const { return {x * pixels.x, (1.f - y) * pixels.y}; }
};

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        // Other keys are dropped here; the characters they type arrive as SDL_TEXTINPUT.
        default: return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Primary;
        case SDL_BUTTON_RIGHT: return MouseButton::Secondary;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

void EventPump::Pump() {
    platform_.DeliverAnswers();
    // Has to come before NewFrame, which applies the touches under this setting. NewFrame runs
    // last so that the events polled now belong to this frame and not the next.
    input_.SetMultiTouch(platform_.MultiTouch());
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
    input_.NewFrame();
}

void EventPump::Translate(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT: platform_.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: platform_.SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: platform_.SetPaused(false); break;
        case SDL_WINDOWEVENT: OnWindowEvent(event); break;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = ButtonOf(event.button.button);
            // SDL also makes mouse events out of touches; letting them through would report a
            // finger twice. Buttons without a counterpart are dropped as well, so the dereference
            // below is valid.
            if (event.button.which == SDL_TOUCH_MOUSEID || !button) break;  // fingers come as touches
            const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            const Vec2 position = WindowScale::Of(event.button.windowID).FromPoints(event.button.x, event.button.y);
            input_.Push({.kind = kind, .position = position, .button = *button});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 position = WindowScale::Of(event.motion.windowID).FromPoints(event.motion.x, event.motion.y);
            input_.Push({.kind = Kind::MouseMove, .position = position});
            break;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse comes as itself
            const bool up = event.type == SDL_FINGERUP;
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown : up ? Kind::TouchUp : Kind::TouchMove;
            const Vec2 position =
                WindowScale::Of(event.tfinger.windowID).FromNormalised(event.tfinger.x, event.tfinger.y);
            input_.PushTouch(kind, FingerId(event.tfinger.fingerId, up), position);
            break;
        }

        case SDL_KEYDOWN: {
            const auto key = KeyOf(event.key.keysym.sym);
            // Holding Back counts once, so it cannot step back repeatedly. Other keys keep their
            // repeats, which lets a held Backspace go on deleting.
            if (!key || (event.key.repeat && *key == Key::Back)) break;
            input_.Push({.kind = Kind::KeyDown, .key = *key});
            break;
        }
        // The text is copied into a string because SDL's buffer lives in the event, which the next
        // poll overwrites.
        case SDL_TEXTINPUT: input_.Push({.kind = Kind::Text, .text = event.text.text}); break;
        default: break;
    }
}

void EventPump::OnWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: platform_.SetFocus(true); break;
        // Losing focus does not pause by itself, as the window may still be in view; only
        // minimizing or hiding it does.
        case SDL_WINDOWEVENT_FOCUS_LOST: platform_.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: platform_.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: platform_.SetPaused(false); break;
        // SDL sends this for every change of size, including those made by the program, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The size is read from the window because the event carries it in points, while the
            // input and platform get pixels.
            const WindowScale scale = WindowScale::Of(event.window.windowID);
            input_.SetScreenSize(scale.pixels);
            platform_.NotifyResized(Truncate(scale.pixels.x), Truncate(scale.pixels.y));
            break;
        }
        case SDL_WINDOWEVENT_CLOSE: platform_.RequestQuit(); break;
        default: break;
    }
}

int EventPump::FingerId(int64_t finger, bool release) {
    auto found = fingers_.find(finger);
    // A finger first seen by a move or release gets an id too. Ids start above kMouseTouch, so
    // they cannot clash with the mouse's touch: the first finger is 1, and after it lifts, the
    // same system finger returns as 2.
    if (found == fingers_.end()) found = fingers_.emplace(finger, nextFinger_++).first;
    const int id = found->second;
    // The id was copied first because erasing invalidates the iterator.
    if (release) fingers_.erase(found);
    return id;
}

}  // namespace Tarvex::Engine
