/*
 * Loads sorting layers from YAML through a catalogue into the UI system, then checks the draw list
 * or the error that results. A layer's place in the list outranks a canvas's order, and a rejected
 * list leaves the earlier layers in force.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/content_node.h"
#include "engine/core/files.h"
#include "engine/scene/catalogue.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sorting_layers.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Tarvex::Engine {
namespace {

using Testing::UiTest;

class SortingLayers : public UiTest {
protected:
    /// Loads the layers from a data asset that holds `yaml`.
    void LoadLayers(std::string_view yaml) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the layers are loaded.
        std::ofstream(folder.path() / "layers.yaml") << yaml;
        const Catalogue catalogue =
            Catalogue::Read(ContentNode::Parse("data: {ui/layers: layers.yaml}\n", "catalogue.yaml"), folder.path());
        LoadSortingLayers(ui, catalogue, "ui/layers");
    }

    const TemporaryFolder folder;
};

TEST_F(SortingLayers, ALaterLayerDrawsInFrontWhateverTheOrders) {
    LoadLayers("sortingLayers: [Default, PopUpWindows, CrossScene]\n");
    EXPECT_EQ(ui.SortingLayerIndex("Default"), 0);
    EXPECT_EQ(ui.SortingLayerIndex("PopUpWindows"), 1);
    EXPECT_EQ(ui.SortingLayerIndex("CrossScene"), 2);

    // A pop-up nested early in a canvas, on the pop-up layer with a low order, covers a later root canvas of a
    // high order on the default layer; the cross-scene layer covers both.
    canvasObject.Add<UiImage>();
    Object& popup = Rectangle(canvasObject, "Popup", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& popupCanvas = popup.Add<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingLayer = "PopUpWindows";
    popup.Add<UiImage>();
    Object& panelObject = scene.CreateObject("Panel");
    panelObject.Add<CanvasScaler>();
    panelObject.Add<Canvas>().sortingOrder = 1000;
    panelObject.Add<UiImage>();

    // Draws come back to front, so the last is on top. An empty list gives an empty name, which
    // fails the comparison instead of calling `back()` on nothing.
    const auto frontmost = [&] {
        const auto draws = ui.Collect();
        return draws.empty() ? std::string() : draws.back().canvas->object().name();
    };
    EXPECT_EQ(frontmost(), "Popup");
    // The order stays 1000; going from layer 0 to layer 2 lifts the panel over the pop-up on layer
    // 1.
    panelObject.Get<Canvas>()->sortingLayer = "CrossScene";
    EXPECT_EQ(frontmost(), "Panel");
}

TEST_F(SortingLayers, AMistakeNamesItsLineAndKeepsTheLayers) {
    ui.SetSortingLayers({"Default", "Kept"});
    // In turn: a list without Default, a name given twice and reported at its second use, a plain
    // value instead of a list, and an unknown key.
    const struct {
        const char* yaml;
        const char* where;
    } cases[] = {
        {"sortingLayers: [PopUpWindows]\n", "layers.yaml:1"},
        {"sortingLayers:\n  - Default\n  - Top\n  - Top\n", "layers.yaml:4"},
        {"sortingLayers: Default\n", "layers.yaml:1"},
        {"sortingLayers: [Default]\nsortingOrders: [1]\n", "layers.yaml:2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.yaml);
        EXPECT_THAT([&] { LoadLayers(each.yaml); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(each.where)));
        EXPECT_EQ(ui.SortingLayerIndex("Kept"), 1);
    }
}

}  // namespace
}  // namespace Tarvex::Engine
