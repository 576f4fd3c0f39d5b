#pragma once

#include <memory>

#include "engine/render/material.h"

namespace Tarvex::Engine {

/// The engine's own shaders, made once for a display.
///
/// - lit: vertex colours under the scene's lighting, with `color` (a tint), `grey` (0 to 1, towards grey-scale) and
///   `flash` (rgb, and how far towards it in alpha) for hits.
/// - shine: lit, and a bright band across the model at `shine` (x: where along the diagonal, y: width, z: strength).
/// - unlit: vertex colour times `texture` times `color`; the interface, glows and blob shadows.
/// - silhouette: `color` alone, for outlines and shapes seen through walls.
class ShaderLibrary {
public:
    ShaderLibrary();

    const std::shared_ptr<Shader>& Lit() const { return lit_; }
    const std::shared_ptr<Shader>& Shine() const { return shine_; }
    const std::shared_ptr<Shader>& Unlit() const { return unlit_; }
    const std::shared_ptr<Shader>& Silhouette() const { return silhouette_; }

    std::shared_ptr<Material> MakeLit(std::string name = "lit") const;
    std::shared_ptr<Material> MakeGreyscale(std::string name = "greyscale") const;
    std::shared_ptr<Material> MakeShine(std::string name = "shine") const;
    /// Drawn in the overlay queue unless told otherwise: blended, without depth.
    std::shared_ptr<Material> MakeUnlit(std::shared_ptr<Texture> texture = {}, std::string name = "unlit") const;
    /// Soft things over the world: blended, depth-tested, not writing depth.
    std::shared_ptr<Material> MakeTransparent(std::string name = "transparent") const;
    std::shared_ptr<Material> MakeSilhouette(Color color, std::string name = "silhouette") const;

private:
    std::shared_ptr<Shader> lit_, shine_, unlit_, silhouette_;
};

}  // namespace Tarvex::Engine
