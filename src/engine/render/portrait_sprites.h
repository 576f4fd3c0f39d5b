#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarvex::Engine {

class ContentSource;
class Graphics;
class UiSystem;

/// Films the portraits that the data asset `address` lists and gives them to the interface as sprites, so that
/// images name them like any other picture:
///
///     size: [256, 300]                  # pixels of every portrait
///     portraits:
///       portraits/HedgeWarden: {model: units/HedgeWarden}
///       portraits/Mossback: {model: units/MossbackColossus, turn: -35, aim: 0.5, fill: 0.9}
///       portraits/Catapult: {model: [units/TwigCatapult, units/TwigCatapultCrew]}
///
/// `model` is a model of the content ("models/NAME"), or a list of them that make one figure; `turn`, `aim`,
/// `fill`, `pitch` and `scale` are those of PortraitShot. Each is filmed once, at the call, in the own team's colour. A
/// mistake, a missing model among them, is a ContentError that names file and line. Needs the open display. Returns how
/// many it made.
size_t LoadPortraits(UiSystem& ui, Graphics& graphics, const ContentSource& content, std::string_view address);
/// The sprite names of the portraits that `address` lists, without filming them.
std::vector<std::string> PortraitNames(const ContentSource& content, std::string_view address);

}  // namespace Tarvex::Engine
