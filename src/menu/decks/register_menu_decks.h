#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The deck editor's behaviours: the editor, its tiles, panels and tabs, the deck's hero and the Decks badge.
void RegisterMenuDecks(Engine::Registry& registry);

}  // namespace Tarvex::Client
