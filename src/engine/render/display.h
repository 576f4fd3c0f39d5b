#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/render/image.h"

namespace Tarvex::Engine {

class RenderTarget;

struct DisplaySettings {
    std::string title = "Tarvex";
    /// In pixels.
    glm::ivec2 size{1280, 720};
    bool resizable = true;
    bool vsync = true;
};

/// The window and its OpenGL ES 3.0 context. One at a time; GPU resources must go before it.
/// Works headless with SDL_VIDEODRIVER=offscreen.
class Display : public Tracked {
public:
    /// Throws RenderError, one line that names the cause, when no window or context can be made.
    explicit Display(const DisplaySettings& settings = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The size of the drawable area in pixels.
    glm::ivec2 Size() const { return size_; }
    /// The platform's event pump reports a new size here; raises Resized when it changed.
    void OnResized(glm::ivec2 pixels);
    /// Asks the window to take a size; raises Resized.
    void SetSize(glm::ivec2 pixels);
    /// The window that events name.
    uint32_t WindowId() const;
    /// Shows what was drawn to the window; the window itself appears at the first one.
    void Present();
    /// Reads back what has been drawn to the window since the last Present.
    Image Capture() const;
    /// Where drawing to the window goes: 0, or without a real window (the offscreen driver, whose surface keeps
    /// its first size) a texture of the window's size.
    uint32_t Framebuffer() const;

    /// The display that is open, or null.
    static Display* Current();

    Event<glm::ivec2> Resized;

private:
    void FollowSize();

    void* window_ = nullptr;
    void* context_ = nullptr;
    glm::ivec2 size_{0};
    bool offscreen_ = false;
    bool shown_ = false;
    std::unique_ptr<RenderTarget> backBuffer_;
};

/// Whether a display and its GL context are open.
bool HasGlContext();
/// Counts the contexts made so far, 0 while none is open. A resource keeps the number that it was made in and skips
/// the GL call when it is released after its context is gone, since the names of the next context may collide.
uint64_t GlContextGeneration();

}  // namespace Tarvex::Engine
