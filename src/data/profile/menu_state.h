#pragma once

#include <cstdint>

#include "engine/core/namespace.h"

// What the menu keeps in the profile as plain numbers: the collection's sort order (`PlayerProfileConfig.sort`) and
// the bits of the menu tutorial (`PlayerProfileTutorialState.menu_tutorial_state`).
namespace Tarvex::Database {

/// The orders of the card collection; one byte in the profile and in the sort command.
enum class CardSortType : uint8_t { Level = 0, Arena = 1, EtherUp = 2, EtherDown = 3, RarityUp = 4, RarityDown = 5 };

struct SoftTutorial {
    /// One bit per finished menu-tutorial step. Only the low 16 bits of the profile's state are used.
    enum class SoftTutorialState : int32_t {
        OpenFirstLootbox = 1,
        UnlockLootbox = 2,
        UpgradeCard = 4,
        UpgradeHero = 8,
        ShowCards = 16,
        EnterName = 32,
        OpenArena = 64,
        GoIntoBattle = 128,
        TakeArenaReward = 256,
        OpenSecondLootbox = 512,
        AddNewCardIntoDeck = 1024,
        ChangeCardInDeck = 2048,
        OpenThirdLootbox = 4096,
    };
};
using SoftTutorialState = SoftTutorial::SoftTutorialState;

}  // namespace Tarvex::Database
