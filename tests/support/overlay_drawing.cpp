/*
 * Turns the interface's overlay canvases into an image: the drawer fills a draw list, and the
 * renderer draws it through the overlay camera into a temporary target, captured before it goes.
 */
#include "tests/support/overlay_drawing.h"

#include <optional>

#include "engine/core/color.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Testing {

Engine::Image DrawOverlay(Engine::Renderer& renderer, Engine::UiSystem& ui, glm::ivec2 size,
                          Engine::UiRenderer* drawer) {
    Engine::RenderTarget target(size);
    // Declared out here so that a drawer made below outlives the Render call; it stays empty when
    // the caller brings one.
    std::optional<Engine::UiRenderer> ownDrawer;
    if (!drawer) drawer = &ownDrawer.emplace(renderer.Shaders());
    Engine::DrawList list;
    drawer->Build(ui, list);
    Engine::CameraView camera = ui.OverlayCamera();
    camera.clear = Engine::ClearMode::ColorAndDepth;
    camera.clearColor = Engine::Color::FromRgb(0x271F49);
    renderer.BeginFrame();
    renderer.Render(list, camera, &target);
    return target.Capture();
}

}  // namespace Tarvex::Testing
