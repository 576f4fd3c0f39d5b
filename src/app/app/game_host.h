#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/render/camera_view.h"
#include "engine/render/image.h"
#include "engine/scene/content_names.h"

namespace Tarvex::Engine {
class Assets;
class AudioSystem;
class Catalogue;
class Display;
class EventPump;
class Graphics;
class Input;
class Platform;
class Runtime;
class Scene;
class UiRenderer;
class UiSystem;
}  // namespace Tarvex::Engine

namespace Tarvex::App {

/// Why the game cannot start, in one line that names the cause.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HostSettings {
    /// The folder of catalogue.yaml and everything it lists.
    std::filesystem::path contentFolder;
    /// The window's drawable size in pixels.
    glm::ivec2 size{1280, 720};
    /// Off: sound plays silently, as it does on a machine without a device.
    bool openAudioDevice = true;
    /// Off: a shown picture does not wait for the screen's refresh.
    bool vsync = true;
};

/// The engine put together for one run of the game: display, runtime with every registered class, drawing of
/// the world and the interface, input from the system's events, sound and the content catalogue.
///
/// The clock and the platform are injected, so that the same host runs the game in a window and a journey on a
/// virtual clock. Every frame's input phase first pumps the system's events into the input, then the interface
/// dispatches the pointers.
class GameHost {
public:
    /// Throws StartupError for a missing content folder, a missing font or no GL context.
    GameHost(const Engine::Clock& clock, Engine::Platform& platform, const HostSettings& settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine::Runtime& runtime() { return *runtime_; }
    Engine::Display& display() { return *display_; }
    Engine::Graphics& graphics() { return *graphics_; }
    Engine::UiSystem& ui() { return *ui_; }
    Engine::Input& input() { return *input_; }
    Engine::Assets& assets() { return *assets_; }
    const Engine::Catalogue& catalogue() const { return *catalogue_; }
    Engine::AudioSystem& audio() { return *audio_; }
    Engine::Platform& platform() { return platform_; }
    const Engine::Clock& clock() const { return clock_; }

    /// Whether each frame's draw phase draws and shows the picture. A journey draws only what it captures.
    void SetDrawEachFrame(bool draw) { drawEachFrame_ = draw; }
    /// Draws the cameras of the world, the canvases placed in the world through the main camera, then the
    /// overlay canvases over everything. Each frame of the running game rasterises new glyphs for at most
    /// kGlyphSeconds, the rest in the frames after; a `whole` frame (a captured picture) draws every glyph at once.
    void DrawFrame(bool whole = false);
    /// A frame's share for rasterising new glyphs.
    static constexpr double kGlyphSeconds = 0.004;
    /// Draws now and reads the picture back.
    Engine::Image Capture();

private:
    void OnResized(glm::ivec2 size);
    /// Lets the interface hit canvases in the world through where the main camera is this frame.
    void FollowMainCamera();

    const Engine::Clock& clock_;
    Engine::Platform& platform_;
    bool drawEachFrame_ = true;
    Engine::CameraView worldCamera_;
    std::unique_ptr<Engine::Catalogue> catalogue_;
    std::unique_ptr<Engine::Display> display_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Engine::Input> input_;
    std::unique_ptr<Engine::EventPump> pump_;
    std::unique_ptr<Engine::Graphics> graphics_;
    std::unique_ptr<Engine::UiSystem> ui_;
    std::unique_ptr<Engine::UiRenderer> uiRenderer_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    std::unique_ptr<Engine::Assets> assets_;
    /// Owns the host's own subscriptions.
    std::unique_ptr<Engine::Tracked> subscriptions_;
};

/// The content folder of this build.
std::filesystem::path DefaultContentFolder();

/// What the host gives content to name, for the loader to check: the sprites of the sheet and the portraits, the
/// clips of the catalogue's sounds, and the keys of `englishLocales` (the text of the English locale file, which
/// the file host serves).
Engine::ContentNames ContentNamesOf(const Engine::Catalogue& catalogue, std::string_view englishLocales);

}  // namespace Tarvex::App
