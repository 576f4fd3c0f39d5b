/*
 * Answers the tutorial's questions about loot-box slots from the profile's box list, and finds the
 * matching objects in the scene. Box and Slot turn a slot number out of range into null, and the
 * other profile lookups build on Box, so they need no range check of their own. Nothing is cached
 * between calls.
 */
#include "tutorial/menu/tutorial_slots.h"

#include "client/profile/profile_instance.h"
#include "economy/loot/loot_box_slots.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client::TutorialSlots {

const Database::PlayerProfileLootBox* Box(const ProfileInstance& profile, int slot) {
    const auto& boxes = profile.loot().boxes();
    return slot >= 0 && slot < boxes.Count() ? &boxes.At(slot) : nullptr;
}

bool HoldsBox(const ProfileInstance& profile, int slot) {
    const Database::PlayerProfileLootBox* box = Box(profile, slot);
    // A record with index 0 is present in the list but counts as an empty slot.
    return box && box->index() != 0;
}

std::optional<int> FirstStarted(const ProfileInstance& profile) {
    for (int slot = 0; slot < kCount; ++slot) {
        const Database::PlayerProfileLootBox* box = Box(profile, slot);
        if (box && box->started()) return slot;
    }
    return std::nullopt;
}

std::optional<int> FirstWithBox(const ProfileInstance& profile) {
    for (int slot = 0; slot < kCount; ++slot) {
        if (HoldsBox(profile, slot)) return slot;
    }
    return std::nullopt;
}

bool HasAtStartRewards(const ProfileInstance& profile) {
    for (int slot = 0; slot < kCount; ++slot) {
        const Database::PlayerProfileLootBox* box = Box(profile, slot);
        // A started box with 30 seconds left does not count, the same box at 0 does; an unstarted
        // box counts whatever its seconds say.
        if (box && box->index() != 0 && (!box->started() || box->secondsToOpen == 0)) return true;
    }
    return false;
}

LootBoxBehaviour* Slot(const Engine::Transform* container, int slot) {
    if (!container || slot < 0 || static_cast<size_t>(slot) >= container->object().childCount()) return nullptr;
    return container->object().child(static_cast<size_t>(slot)).Get<LootBoxBehaviour>().Get();
}

Engine::Transform& Picture(LootBoxBehaviour& slot) {
    // Without a BoxContainer the slot's own transform serves, so the hand still has a target.
    return slot.BoxContainer ? slot.BoxContainer->transform() : slot.transform();
}

}  // namespace Tarvex::Client::TutorialSlots
