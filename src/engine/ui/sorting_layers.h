#pragma once

#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class Catalogue;
class UiSystem;

/// Gives the UI its canvas sorting layers from the data asset `address`, back to front:
///
///     sortingLayers: [Default, PopUpWindows, CrossScene]
///
/// A canvas on a later layer draws and hits in front of every canvas on an earlier one, whatever their orders.
/// "Default", the layer of a canvas that names none, must be listed; names are unique. Mistakes are
/// ContentErrors that name file and line, and leave the layers as they were.
void LoadSortingLayers(UiSystem& ui, const Catalogue& catalogue, std::string_view address);

}  // namespace Tarvex::Engine
