/*
 * Builds the engine's parts around one runtime and ties them to its phases. The input phase pumps
 * events and then hands the main camera to the interface, late update runs the sound, and the draw
 * phase draws and presents. Construction goes from the catalogue to the display, the runtime and
 * the parts that use them, and the failures it catches on the way become a StartupError.
 * Destruction follows an order of its own, because the parts refer to each other.
 */
#include "app/app/game_host.h"

#include <fmt/format.h>

#include "app/app/register_all.h"
#include "data/database/locales.h"
#include "engine/audio/audio_system.h"
#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/portrait_sprites.h"
#include "engine/render/render_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/font.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::App {

using namespace Engine;

namespace {

/// The colours that content may name.
constexpr std::string_view kPaletteAddress = "palette";
/// The pictures that images and particles name, when the catalogue lists them.
constexpr std::string_view kSpritesAddress = "sprites";
/// The card and hero portraits, filmed from their models at start.
constexpr std::string_view kPortraitsAddress = "portraits";
/// The canvases' sorting layers, back to front, when the catalogue lists them.
constexpr std::string_view kSortingLayersAddress = "ui/sorting_layers";

// The checks use the error_code overloads, which return false instead of throwing, so a folder
// that cannot be examined ends in the same StartupError as a missing one. The palette is read
// inside the try, so a ContentError from it is also reported as a broken catalogue.
Catalogue OpenCatalogue(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw StartupError(fmt::format("the content folder {} is missing", folder.string()));
    }
    if (!std::filesystem::is_regular_file(folder / Catalogue::kFileName, error)) {
        throw StartupError(fmt::format("the content folder {} has no {}", folder.string(), Catalogue::kFileName));
    }
    try {
        Catalogue catalogue = Catalogue::Load(folder);
        SetPalette(catalogue.Read(kPaletteAddress));
        return catalogue;
    } catch (const ContentError& broken) {
        throw StartupError(fmt::format("the content catalogue is broken: {}", broken.what()));
    }
}

}  // namespace

std::filesystem::path DefaultContentFolder() { return ProjectFolder() / "content"; }

// Sheet pictures and portraits both go in as NameKind::Sprite, so content names them the same way.
// Either source may be absent from the catalogue and then adds nothing. Of the locale file only
// the keys are used.
ContentNames ContentNamesOf(const Catalogue& catalogue, std::string_view englishLocales) {
    ContentNames names;
    if (catalogue.Find(kSpritesAddress)) {
        for (std::string& name : SpriteSheetNames(catalogue, kSpritesAddress))
            names.Add(NameKind::Sprite, std::move(name));
    }
    if (catalogue.Find(kPortraitsAddress)) {
        for (std::string& name : PortraitNames(catalogue, kPortraitsAddress))
            names.Add(NameKind::Sprite, std::move(name));
    }
    for (std::string& name : AudioSystem::ClipNamesOf(catalogue)) names.Add(NameKind::Sound, std::move(name));
    for (const auto& [key, text] : Database::Locales::Parse(englishLocales)) names.Add(NameKind::LocaleKey, key);
    return names;
}

GameHost::GameHost(const Clock& clock, Platform& platform, const HostSettings& settings)
    : clock_(clock), platform_(platform), subscriptions_(std::make_unique<Tracked>()) {
    // The catalogue comes before the display, so a bad content folder ends the start before any
    // window or GL context is made.
    catalogue_ = std::make_unique<Catalogue>(OpenCatalogue(settings.contentFolder));
    catalogue_->SetCacheFolder(platform.DataFolder() / "content");
    try {
        display_ = std::make_unique<Display>(DisplaySettings{.size = settings.size, .vsync = settings.vsync});
    } catch (const RenderError& error) {
        throw StartupError(fmt::format("no GL context: {}", error.what()));
    }

    runtime_ = std::make_unique<Runtime>(clock);
    RegisterAll(runtime_->registry());
    runtime_->templates().SetSource(catalogue_.get());

    // The pump runs first in the input phase, so the interface's pointer feed sees this frame's events.
    input_ = std::make_unique<Input>();
    pump_ = std::make_unique<EventPump>(*input_, platform_);
    runtime_->OnPhase(Phase::Input).Add(*subscriptions_, [this](const GameTime&) {
        pump_->Pump();
        FollowMainCamera();
    });

    graphics_ = std::make_unique<Graphics>(*runtime_, *display_, *catalogue_);
    graphics_->drawInPhase = false;  // the host draws the interface over the world itself
    try {
        ui_ = std::make_unique<UiSystem>(*runtime_, input_.get());
    } catch (const FontError& error) {
        throw StartupError(fmt::format("the font is missing: {}", error.what()));
    }
    uiRenderer_ = std::make_unique<UiRenderer>(graphics_->renderer().Shaders());
    uiRenderer_->depthOrdered = true;  // the display has a depth buffer
    if (catalogue_->Find(kSpritesAddress)) {
        try {
            LoadSpriteSheet(*ui_, *catalogue_, kSpritesAddress);
        } catch (const ContentError& broken) {
            throw StartupError(fmt::format("the sprites are broken: {}", broken.what()));
        }
    }
    if (catalogue_->Find(kSortingLayersAddress)) {
        try {
            LoadSortingLayers(*ui_, *catalogue_, kSortingLayersAddress);
        } catch (const ContentError& broken) {
            throw StartupError(fmt::format("the sorting layers are broken: {}", broken.what()));
        }
    }
    if (catalogue_->Find(kPortraitsAddress)) {
        try {
            // Portraits are drawn from models, so this step needs the graphics as well as the
            // interface and must stay after both are made.
            LoadPortraits(*ui_, *graphics_, *catalogue_, kPortraitsAddress);
        } catch (const ContentError& broken) {
            throw StartupError(fmt::format("the portraits are broken: {}", broken.what()));
        }
    }
    audio_ = std::make_unique<AudioSystem>(clock, settings.openAudioDevice);
    assets_ = std::make_unique<Assets>(*runtime_, *catalogue_);

    // The first size is passed on by hand, because the subscription below hears only later
    // changes. OnResized uses input_ and ui_, so both must exist by now.
    OnResized(display_->Size());
    display_->Resized.Add(*subscriptions_, [this](glm::ivec2 size) { OnResized(size); });
    // The platform's new size goes to the display, not straight to OnResized, which listens to the
    // display's own Resized event.
    platform_.Resized.Add(*subscriptions_, [this](int width, int height) { display_->OnResized({width, height}); });
    runtime_->OnPhase(Phase::LateUpdate).Add(*subscriptions_, [this](const GameTime&) { audio_->Update(); });
    runtime_->OnPhase(Phase::Draw).Add(*subscriptions_, [this](const GameTime&) {
        // With the flag off, nothing is drawn or presented here, but Capture still works because
        // it calls DrawFrame itself.
        if (!drawEachFrame_) return;
        DrawFrame();
        display_->Present();
    });
}

GameHost::~GameHost() {
    // Objects hold meshes, sources and canvases: they go first, the GL context last.
    subscriptions_.reset();
    if (runtime_) {
        // Scene objects and persistent objects are dropped while the interface, graphics and sound
        // still exist, since they may hold resources from them.
        runtime_->UnloadAllScenes();
        runtime_->persistent().Clear();
    }
    // The order is spelled out because the members' own reverse order would destroy audio_ before
    // runtime_; here it goes after. input_ and catalogue_ are not reset here: they go once this
    // body ends, when the parts that were given pointers or references to them are gone.
    assets_.reset();
    uiRenderer_.reset();
    ui_.reset();
    graphics_.reset();
    runtime_.reset();
    audio_.reset();
    pump_.reset();
    display_.reset();
}

// Input and interface get the same pixel size, so that pointer positions and canvases share one
// space.
void GameHost::OnResized(glm::ivec2 size) {
    const Vec2 pixels(static_cast<float>(size.x), static_cast<float>(size.y));
    input_->SetScreenSize(pixels);
    ui_->SetScreenSize(pixels);
}

void GameHost::FollowMainCamera() {
    const Ref<Camera> main = Camera::Main(*runtime_);
    if (!main) {
        // Without a main camera the interface gets null, so it does not go on using the camera of
        // an earlier frame.
        ui_->SetWorldCamera(nullptr);
        return;
    }
    // The view is kept in a member because the interface receives its address; a local would be
    // gone when this method returns.
    worldCamera_ = main->View();
    ui_->SetWorldCamera(&worldCamera_);
}

// The order matters: the world first, then canvases placed in it, then the overlay. Build sorts
// the interface into the two lists, and the world list is skipped when it is empty or no main
// camera exists.
void GameHost::DrawFrame(bool whole) {
    graphics_->DrawFrame();
    ui_->StartGlyphFrame(whole ? -1 : kGlyphSeconds);
    DrawList overlay, world;
    uiRenderer_->Build(*ui_, overlay, &world);
    if (const Ref<Camera> main = Camera::Main(*runtime_); main && !world.IsEmpty()) {
        CameraView view = main->View();
        view.clear = ClearMode::Nothing;  // over the world just drawn, against its depth
        // Rendering into the main camera's own target puts these canvases in the same picture as
        // the world they stand in.
        graphics_->renderer().Render(world, view, main->target.get());
    }
    CameraView overlayView = ui_->OverlayCamera();
    // When overlay content tests depth, the depth left by the world would hide parts of it.
    // Clearing depth alone removes that and keeps the colours already drawn.
    if (uiRenderer_->OverlayTestsDepth()) overlayView.clear = ClearMode::DepthOnly;
    graphics_->renderer().Render(overlay, overlayView);
}

// Reads back the frame just drawn without presenting it.
Image GameHost::Capture() {
    DrawFrame(true);
    return display_->Capture();
}

}  // namespace Tarvex::App
