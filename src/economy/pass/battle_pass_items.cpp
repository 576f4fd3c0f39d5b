/*
 * Fills and resizes the three kinds of reward item a battle pass cell can hold: a currency amount,
 * a card tile and a chest. Each is filled by its Init, after which the two virtual scale methods
 * switch it between the regular and the enlarged look. Currencies swap two prepared objects, cards
 * rescale one tile, and chests pass a multiplier to their view. The chest item also keeps its own
 * copy of the loot record, from which it can build another chest once the first has gone to the
 * opening window.
 */
#include "economy/pass/battle_pass_items.h"

#include <string>

#include "client/ui/window_manager.h"
#include "data/database/unit_tables.h"
#include "economy/loot/loot_window.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "widgets/reward_decorations.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;

namespace {

// A dynamic_cast of a null pointer gives null, so having no current window counts as false, as
// does a missing manager.
bool OpeningWindowIsCurrent() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    return manager && dynamic_cast<LootBoxWindowBehaviour*>(manager->CurrentWindow());
}

}  // namespace

// ---- Currencies ----

void BattlePassCurrencyRewardItemBehaviour::Describe(Engine::Schema<BattlePassCurrencyRewardItemBehaviour>& s) {
    s.Field("count", &BattlePassCurrencyRewardItemBehaviour::count);
    s.Field("regularItem", &BattlePassCurrencyRewardItemBehaviour::regularItem);
    s.Field("scaledItem", &BattlePassCurrencyRewardItemBehaviour::scaledItem);
}

void BattlePassCurrencyRewardItemBehaviour::Init(uint32_t amount) {
    if (count) count->SetText(std::to_string(amount));
}

void BattlePassCurrencyRewardItemBehaviour::ScaleToCurrentState() {
    Show(regularItem, false);
    Show(scaledItem, true);
}

void BattlePassCurrencyRewardItemBehaviour::ScaleToRegularState() {
    Show(regularItem, true);
    Show(scaledItem, false);
}

// ---- Cards ----

void BattlePassCardRewardItemBehaviour::Describe(Engine::Schema<BattlePassCardRewardItemBehaviour>& s) {
    s.Field("card", &BattlePassCardRewardItemBehaviour::card);
    s.Field("count", &BattlePassCardRewardItemBehaviour::count);
    s.Field("currentScale", &BattlePassCardRewardItemBehaviour::currentScale);
}

// A count of 0 marks a reward described by rarity_card instead of a card index, and both the tile
// and the number follow that test. With count 0 and rarity_count 20 the text is "20"; with count 5
// it is "5".
void BattlePassCardRewardItemBehaviour::Init(const Database::BinaryCardsReward& reward) {
    if (card) {
        if (reward.count == 0) {
            card->Init(reward.rarity_card);
        } else if (const Database::BinaryCard* record = Database::Cards::Instance().Find(reward.card)) {
            card->Init(*record);
        }
        card->MakeGray(false);
    }
    const uint16_t amount = reward.count == 0 ? reward.rarity_card.rarity_count : reward.count;
    if (count) count->SetText(std::to_string(amount));
}

void BattlePassCardRewardItemBehaviour::ScaleToCurrentState() {
    if (!card) return;
    Engine::Transform& tile = card->object().transform();
    // The tile's own scale is read only the first time. A second call would otherwise read back
    // the enlarged value, 0.42 by default, and keep that as the regular scale.
    if (!scaled_) regularScale = tile.localScale();
    scaled_ = true;
    tile.SetLocalScale(Vec3(currentScale, currentScale, currentScale));
}

void BattlePassCardRewardItemBehaviour::ScaleToRegularState() {
    if (!card || !scaled_) return;
    card->object().transform().SetLocalScale(regularScale);
}

// ---- Loot boxes ----

void BattlePassLootBoxItemBehaviour::Describe(Engine::Schema<BattlePassLootBoxItemBehaviour>& s) {
    s.Field("lootBoxHolder", &BattlePassLootBoxItemBehaviour::lootBoxHolder);
    s.Field("regularScale", &BattlePassLootBoxItemBehaviour::regularScale);
    s.Field("currentScale", &BattlePassLootBoxItemBehaviour::currentScale);
}

void BattlePassLootBoxItemBehaviour::Init(uint16_t lootIndex) {
    const Database::BinaryLoot* record = Database::Loots::Instance().Find(lootIndex);
    // An unknown index leaves hasLoot false, so ResetAfterOpening does not build a chest either.
    if (!record) return;
    loot = *record;
    hasLoot = true;
    LoadChest();
}

void BattlePassLootBoxItemBehaviour::LoadChest() {
    Object* holder = lootBoxHolder ? lootBoxHolder.Get() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(LootBoxAddress(loot), holder);
    boxView = made ? made->Get<LootBoxViewBehaviour>() : Ref<LootBoxViewBehaviour>{};
    if (!boxView) return;
    boxView->Init(initState, loot);
    boxView->SetScaleMultiplier(initScale);
    if (boxView->BoxPositionBehaviour) boxView->BoxPositionBehaviour->SetTargetPosition(kTargetPosition);
}

void BattlePassLootBoxItemBehaviour::ChangeState(BoxState state) {
    // Recorded before the view is touched, so that a chest loaded later starts in this state. A
    // chest that is already in it is not told again.
    initState = state;
    if (boxView && boxView->State() != state) boxView->ChangeState(state);
}

void BattlePassLootBoxItemBehaviour::SetAvailableState() { ChangeState(BoxState::Opening); }

void BattlePassLootBoxItemBehaviour::SetClosedState() { ChangeState(BoxState::SlotsFull); }

void BattlePassLootBoxItemBehaviour::SetCollectedState() {
    isCollected = true;
    ChangeState(BoxState::SlotsFull);
}

void BattlePassLootBoxItemBehaviour::ResetAfterOpening() {
    // The replacement starts closed, whatever state the opened chest had reached.
    initState = BoxState::SlotsFull;
    // A chest still under the holder was never handed over: it goes, so that one chest shows. One handed over
    // belongs to the opening window.
    const Object* holder = lootBoxHolder ? lootBoxHolder.Get() : &object();
    if (boxView && boxView->object().transform().parent() == &holder->transform()) {
        Engine::DestroyNow(boxView->object());
    }
    boxView = {};
    if (hasLoot) LoadChest();
}

void BattlePassLootBoxItemBehaviour::ScaleToCurrentState() {
    if (!boxView) {
        initScale = currentScale;
        return;
    }
    boxView->SetScaleMultiplier(currentScale);
}

void BattlePassLootBoxItemBehaviour::ScaleToRegularState() {
    if (!boxView) return;
    // While the loot opening window is current the chest gets the full multiplier of 1; otherwise
    // it returns to regularScale, 0.5 by default.
    boxView->SetScaleMultiplier(OpeningWindowIsCurrent() ? 1.f : regularScale);
}

}  // namespace Tarvex::Client
