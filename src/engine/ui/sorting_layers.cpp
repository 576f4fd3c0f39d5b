/*
 * Gathers layer names from a content asset, checking each one, and passes the finished list to the
 * UI in one last call, so a failed check ends the load before the UI changes.
 */
#include "engine/ui/sorting_layers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/catalogue.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

void LoadSortingLayers(UiSystem& ui, const Catalogue& catalogue, std::string_view address) {
    const ContentNode asset = catalogue.Read(address);
    asset.AllowKeys({"sortingLayers"});
    const ContentNode& list = asset["sortingLayers"];
    if (!list.IsList()) list.Fail("a list of sorting layer names, back to front");
    std::vector<std::string> names;
    for (const ContentNode& item : list.Items()) {
        const std::string& name = item.AsString();
        if (name.empty()) item.Fail("a sorting layer name");
        // Only names read so far are searched, so in [A, B, A] the third item is reported.
        if (std::ranges::find(names, name) != names.end()) item.Fail("a sorting layer not listed before");
        names.push_back(name);
    }
    if (std::ranges::find(names, "Default") == names.end()) list.Fail("a list that holds the layer Default");
    ui.SetSortingLayers(std::move(names));
}

}  // namespace Tarvex::Engine
