#pragma once

#include <span>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/image.h"

namespace Tarvex::Engine {

class Graphics;
struct Bounds;

/// How a portrait films a model: the look's portrait camera (6 degrees down, 22 degrees high, 5 to 7 away),
/// on a clear background so that whatever the picture lies on shows around the figure.
struct PortraitShot {
    static constexpr float kPitch = 6;
    static constexpr float kFieldOfView = 22;
    static constexpr float kNearest = 5;
    static constexpr float kFarthest = 7;

    /// In pixels.
    glm::ivec2 size{256, 300};
    /// The model's own turn about its vertical axis, in degrees: a little to the side reads best.
    float turn = -25;
    /// Where the camera aims, as a share of the model's height from its feet.
    float aim = 0.55f;
    /// The share of the picture's height (or width) that the model fills, as near as the distances allow.
    float fill = 0.85f;
    /// Degrees the camera looks down: kPitch for figures; scenery reads better from higher up.
    float pitch = kPitch;
    /// The model's size in the picture's world, so that a piece of scenery fits within the portrait distances.
    float scale = 1;
    Color team = Color::FromRgb(0x04B5FE);
};

/// Where the portrait camera stands for a model of these rest bounds (already turned): it aims at `aim` of the
/// height and backs off until the model fills `fill` of the picture, within the portrait distances.
CameraView PortraitCamera(const Bounds& bounds, const PortraitShot& shot);

/// Draws the models "models/NAME" of the graphics' library together, at rest, through the portrait camera framing
/// them all, and returns the picture (top row first; clear where no model is). Several models make one figure, as
/// a unit drawn by two renderers. Needs the open display. Throws ContentError for a model that is missing or
/// broken, std::invalid_argument for none.
Image RenderPortrait(Graphics& graphics, std::span<const std::string> models, const PortraitShot& shot = {});
Image RenderPortrait(Graphics& graphics, const std::string& model, const PortraitShot& shot = {});

}  // namespace Tarvex::Engine
