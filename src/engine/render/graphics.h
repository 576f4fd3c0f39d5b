#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

namespace Tarvex::Engine {

class ContentSource;
class Registry;
class Runtime;

/// The drawing of a runtime's scenes: the renderer, the models, the named materials and the draw phase.
///
/// In each draw phase every active, enabled Camera draws, lowest depth first, what the active, enabled Drawables
/// on the layers it sees give it. One at a time, like the display it draws to.
class Graphics : public Tracked {
public:
    Graphics(Runtime& runtime, Display& display, const ContentSource& content);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The graphics that are open, or null.
    static Graphics* Current();

    Display& display() const { return display_; }
    Renderer& renderer() { return renderer_; }
    ModelLibrary& models() { return models_; }
    /// "lit", "greyscale", "shine", "silhouette" (Ink), "unlit" (the overlay), "transparent" (blended over the
    /// world: blob shadows), "glow" (blended over everything in the world): one shared material a name.
    /// Any other name is the content's data asset "materials/NAME", one of those with other values:
    ///
    ///     shader: lit                  # the built-in material it starts from
    ///     color: "#FFFFFF"             # any of: color, flash (its alpha mixes it in), grey (0 to 1)
    ///     flash: "#FFFFFF99"
    ///
    /// Throws std::invalid_argument for a name that is neither, or a description with a mistake.
    const std::shared_ptr<Material>& SharedMaterial(std::string_view name);

    /// Draws every camera now; the stats count this frame.
    void DrawFrame();
    /// Draws and reads back the picture.
    Image Capture();

    /// Whether the draw phase draws; the journey runner draws only the frames that it captures.
    bool drawInPhase = true;
    /// Whether each draw phase shows its picture.
    bool present = true;

private:
    Runtime& runtime_;
    Display& display_;
    Renderer renderer_;
    std::shared_ptr<Material> ReadMaterial(std::string_view name);

    const ContentSource& content_;
    ModelLibrary models_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

/// Adds Camera and MeshRenderer.
void RegisterRender(Registry& registry);

}  // namespace Tarvex::Engine
