#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class Catalogue;
class ContentSource;
class UiSystem;

/// Gives the UI the pictures that images name, all from one atlas texture so that they draw together.
///
/// The data asset `address` lists them:
///
///     sprites:
///       icons/coin: {file: art/coin, size: [96, 96]}
///       frames/glow: {file: art/glow, size: [64, 64], border: [16, 16, 16, 16]}
///
/// `file` is the address of an SVG (drawn at `size`) or PNG file of the catalogue; `border` (left, bottom, right,
/// top, in pixels) is what a sliced image keeps unstretched. Mistakes are ContentErrors that name file and line.
/// Needs the GL context, for the texture.
void LoadSpriteSheet(UiSystem& ui, const Catalogue& catalogue, std::string_view address);
/// The names of the pictures that the sheet at `address` lists, without loading them.
std::vector<std::string> SpriteSheetNames(const ContentSource& content, std::string_view address);

}  // namespace Tarvex::Engine
