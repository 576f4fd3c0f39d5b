#pragma once

#include <string>
#include <string_view>

namespace Tarvex::Engine {

/// SVG's default gradient units are the shape's bounding box, where x1="0" x2="1" span the shape; the image library
/// reads such plain numbers as pixels instead and fills the shape with one stop. This rewrites the coordinates of every
/// gradient in bounding-box units (none that says gradientUnits="userSpaceOnUse") as percentages, which the library
/// does place on the box: x1, y1, x2, y2 of a linear gradient, cx, cy, r, fx, fy of a radial one. Values with a unit
/// or a percent sign, and anything that does not parse, stay as they are; malformed text comes back unchanged.
std::string BoundingBoxGradientsAsPercent(std::string_view svg);

}  // namespace Tarvex::Engine
