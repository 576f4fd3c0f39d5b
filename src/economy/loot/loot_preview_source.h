#pragma once

#include "engine/core/ref.h"

namespace Tarvex::Client {

class LootBoxViewBehaviour;

/// A window other than the main menu that lets the loot-box pop-up show one of its boxes as a preview: the pop-up
/// shows a copy of the view and what the box may hold, without actions.
class LootBoxPreviewSource {
public:
    virtual ~LootBoxPreviewSource() = default;
    /// The view of the box to preview; false when there is none.
    virtual bool GetClickedShowBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) = 0;
};

}  // namespace Tarvex::Client
