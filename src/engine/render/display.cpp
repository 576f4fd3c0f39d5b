/*
 * Opens the one SDL window with its GL context, tracks its drawable size and presents or reads
 * back its picture. The constructor builds up in steps and undoes the finished ones by hand when a
 * later one fails. OnResized and SetSize share one path that updates the size, remakes the
 * offscreen back buffer if there is one, and only then tells listeners. Two file-level variables,
 * the open display and a context counter, answer the free functions that GPU resources ask about
 * their context.
 */
#include "engine/render/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include "engine/core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/texture.h"

namespace Tarvex::Engine {
namespace {

Display* gCurrent = nullptr;
// Only ever goes up, so a number kept from a closed context never equals that of a later one.
uint64_t gGeneration = 0;

SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

[[noreturn]] void Fail(std::string_view what) {
    throw RenderError(fmt::format("no OpenGL ES 3.0 display: {}: {}", what, SDL_GetError()));
}

/// The GL driver stays loaded once it has been: closing the display would unload it with allocations that it never
/// frees, and loading it again for the next display is slow.
void PinDriver() {
    for (const char* library : {"libEGL_mesa.so.0", "swrast_dri.so", "libgallium_dri.so", "libGLX_mesa.so.0",
                                "libEGL.so.1", "libGLESv2.so.2", "libglapi.so.0", "libLLVM-15.so.1"}) {
        // RTLD_NOLOAD touches only libraries that are in the process already and RTLD_NODELETE
        // then keeps them there; names that are not loaded give null and are passed over.
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

glm::ivec2 DrawableSize(SDL_Window* window) {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

}  // namespace

Display::Display(const DisplaySettings& settings) {
    // Both argument checks come before SDL is started, so these throws leave nothing to undo.
    if (gCurrent) throw RenderError("no OpenGL ES 3.0 display: a display is open already");
    if (settings.size.x <= 0 || settings.size.y <= 0) {
        throw RenderError(
            fmt::format("no OpenGL ES 3.0 display: size {}x{} is empty", settings.size.x, settings.size.y));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("the video system did not start");

    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    // Hidden until the first frame is presented: the start-up work before it would show an empty black window.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.size.x, settings.size.y, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("the window could not be made");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The message is copied before the clean-up, because further SDL calls may replace it.
        const std::string cause = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(fmt::format("no OpenGL ES 3.0 display: the GL context could not be made: {}", cause));
    }
    PinDriver();
    window_ = window;
    context_ = context;
    // Set before FollowSize, so that HasGlContext and GlContextGeneration already answer for this
    // context while the back buffer is made.
    gCurrent = this;
    ++gGeneration;
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    size_ = DrawableSize(window);
    offscreen_ = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    try {
        FollowSize();
    } catch (const RenderError& error) {
        // A constructor that throws never reaches the destructor, so context, window and video
        // system are released here, in the reverse order of their making.
        gCurrent = nullptr;
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(fmt::format("no OpenGL ES 3.0 display: {}", error.what()));
    }
    Log::Info("display {}x{}: {} ({})", size_.x, size_.y, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Display::~Display() {
    Expire();
    // The back buffer's GL objects belong to the context, so they go while it still exists and is
    // still the current one.
    backBuffer_.reset();
    gCurrent = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(AsWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::OnResized(glm::ivec2) {
    // The event's size is in screen units; the drawable may have more pixels.
    const glm::ivec2 now = DrawableSize(AsWindow(window_));
    // An unchanged size raises nothing, so a resize event that repeats what SetSize already
    // applied is harmless. An empty drawable keeps the last usable size.
    if (now == size_ || now.x <= 0 || now.y <= 0) return;
    // FollowSize reads size_, and listeners may read both the size and the back buffer, hence this
    // order.
    size_ = now;
    FollowSize();
    Resized.Invoke(size_);
}

void Display::SetSize(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0)
        throw std::invalid_argument(fmt::format("window size {}x{} is empty", pixels.x, pixels.y));
    SDL_SetWindowSize(AsWindow(window_), pixels.x, pixels.y);
    // Takes the new size at once instead of waiting for the event; the drawable is measured again,
    // so the size raised may differ from `pixels`.
    OnResized(pixels);
}

uint32_t Display::WindowId() const { return SDL_GetWindowID(AsWindow(window_)); }

void Display::Present() {
    if (!shown_) {
        SDL_ShowWindow(AsWindow(window_));
        shown_ = true;
    }
    SDL_GL_SwapWindow(AsWindow(window_));
}

void Display::FollowSize() {
    if (!offscreen_) return;
    // Frees the old target before making the new one, so that two window-sized targets are not
    // held at once.
    backBuffer_.reset();
    backBuffer_ = std::make_unique<RenderTarget>(size_);
}

uint32_t Display::Framebuffer() const { return backBuffer_ ? backBuffer_->Framebuffer() : 0; }

Image Display::Capture() const {
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    // Rows must be packed tightly to match the image: under an alignment of 8, a row 3 pixels wide
    // would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL returns the bottom row first.
    image.FlipRows();
    // The window's alpha means nothing once it is on screen.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

Display* Display::Current() { return gCurrent; }

bool HasGlContext() { return gCurrent != nullptr; }

uint64_t GlContextGeneration() { return gCurrent ? gGeneration : 0; }

}  // namespace Tarvex::Engine
