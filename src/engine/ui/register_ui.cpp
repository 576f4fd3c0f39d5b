/*
 * Adds the interface's behaviour types to the registry that the caller passes in, from canvases
 * and graphics through layout groups to interactive controls. Only UiImage is given an explicit
 * name, because content knows it by a name other than its class name; changing that string changes
 * what content has to write.
 */
#include "engine/ui/register_ui.h"

#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/plaque.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {

void RegisterUi(Registry& registry) {
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<CanvasGroup>();
    registry.Add<RectMask>();
    registry.Add<UiImage>("Image");
    registry.Add<Text>();
    registry.Add<Plaque>();
    registry.Add<LayoutElement>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    registry.Add<ContentSizeFitter>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<ToggleGroup>();
    registry.Add<Slider>();
    registry.Add<ScrollRect>();
    registry.Add<InputField>();
    registry.Add<Dropdown>();
}

}  // namespace Tarvex::Engine
