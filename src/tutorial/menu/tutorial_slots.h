#pragma once

#include <optional>

#include "data/profile/profile_records.h"

namespace Tarvex::Engine {
class Transform;
}

namespace Tarvex::Client {

class LootBoxBehaviour;
class ProfileInstance;

/// The main window's loot-box slots as the menu tutorial reads them: the first four boxes of the profile, slot i
/// showing box i. A slot the profile or the scene lacks counts as empty.
namespace TutorialSlots {

constexpr int kCount = 4;

/// The profile's box of slot `slot`; null for a slot the profile lacks.
const Database::PlayerProfileLootBox* Box(const ProfileInstance& profile, int slot);
/// Whether slot `slot` holds a box.
bool HoldsBox(const ProfileInstance& profile, int slot);
/// The first slot whose box is being unlocked or is unlocked.
std::optional<int> FirstStarted(const ProfileInstance& profile);
/// The first slot that holds a box.
std::optional<int> FirstWithBox(const ProfileInstance& profile);
/// A box not yet started, or one whose count-down has reached 0, in one of the four slots.
bool HasAtStartRewards(const ProfileInstance& profile);

/// The slot object `slot` of the container (its child), or null when the container has none.
LootBoxBehaviour* Slot(const Engine::Transform* container, int slot);
/// What the hand points at on a slot: the slot's box.
Engine::Transform& Picture(LootBoxBehaviour& slot);

}  // namespace TutorialSlots

}  // namespace Tarvex::Client
