/*
 * Shows the reward on an arena island as a card, a loot box or a pile of coins or gems. The island
 * creates a tile, fills it through Init and later pushes a locked, active or completed state,
 * which each kind turns into its own look. Cards and piles are filled at once, but a box model may
 * arrive later through TakeLoaded. The loot tile therefore remembers its state and applies it when
 * the model comes. The base class keeps the amount text and the first-appearance flag that all
 * kinds share.
 */
#include "economy/arena/arena_reward_tiles.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "widgets/card_progress_bar.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

// ---- The base ----

void ArenaBasicRewardBehaviour::SetCompleteState() {
    if (amount) amount->object().SetActive(false);
}

// Scale and flag are reset together: a tile at zero scale counts as not yet seen, so the
// appearance animation is due again.
void ArenaBasicRewardBehaviour::SetInitialScale() {
    transform().SetLocalScale(Vec3(0));
    isSeen = false;
}

// The value is only stored; the tween to full size runs whether it is true or false. OutBack
// overshoots slightly before it settles at 1.
void ArenaBasicRewardBehaviour::PlayAnimationOnFirstAppearance(bool value) {
    isSeen = value;
    Engine::Tween::Scale(transform(), 1, kAppearSeconds).Ease(Engine::Ease::OutBack);
}

// The size tag closes before the number, so for "50" the x is drawn at half size and the 50 at
// full size.
void ArenaBasicRewardBehaviour::SetAmount(const std::string& text) {
    if (amount) amount->SetText("<size=50%>x </size>" + text);
}

// ---- Cards ----

void ArenaRewardCardsBehaviour::Describe(Engine::Schema<ArenaRewardCardsBehaviour>& s) {
    DescribeBase(s);
    s.Field("CardView", &ArenaRewardCardsBehaviour::CardView);
}

// The count, not the card id, separates the two kinds of reward. A count of 20 with card 7 shows
// card 7 and 20. A count of 0 with a rarity count of 5 shows a card of that rarity and 5, or, once
// the profile records that card 7 was given, card 7 and 5.
void ArenaRewardCardsBehaviour::Init(const Database::BinaryCardsReward& reward, const ProfileInstance& profile,
                                     uint16_t index) {
    rewardIndex = index;
    _binaryCardsReward = reward;
    // A reward's copies show as its amount, not on the tile's bar.
    if (CardView && CardView->ProgressBar) CardView->ProgressBar->object().SetActive(false);
    uint16_t card = 0;
    uint32_t count = 0;
    if (reward.count != 0) {
        _cardsType = ArenaRewardType::Cards;
        card = reward.card;
        count = reward.count;
    } else {
        _cardsType = ArenaRewardType::RandomRarityCards;
        count = reward.rarity_card.rarity_count;
        // The claims are keyed by reward record index, which is why Init needs it beside the
        // reward itself.
        if (const uint16_t* given = profile.Rating().collectedRewards().Find(rewardIndex)) {
            card = *given;
        } else if (CardView) {
            CardView->Init(reward.rarity_card);
        }
    }
    if (card != 0) {
        Database::BinaryCard record;
        // A card id without a record ends here, before the view and the amount text are touched.
        if (!Database::Cards::Instance().Get(card, record)) return;
        // A random reward whose card is known now counts as a plain card: the island no longer
        // waits for a reveal, and GetTitle uses the card's own title.
        _cardsType = ArenaRewardType::Cards;
        if (CardView) CardView->Init(record);
    }
    SetAmount(std::to_string(count));
}

std::string ArenaRewardCardsBehaviour::GetTitle() const {
    if (_cardsType == ArenaRewardType::RandomRarityCards) {
        switch (_binaryCardsReward.rarity_card.rarity) {
            case CardRarity::Common: return Database::Locales::Get("locale:7048");
            case CardRarity::Rare: return Database::Locales::Get("locale:1012");
            case CardRarity::Epic: return Database::Locales::Get("locale:1015");
            case CardRarity::Legendary: return Database::Locales::Get("locale:1018");
        }
        // Reached only by a rarity outside the four above, which gets an empty title.
        return {};
    }
    return CardView ? CardView->binaryCard.GetTitle() : std::string();
}

void ArenaRewardCardsBehaviour::SetIconSprite(const std::string& sprite) {
    if (CardView) CardView->SetIconSprite(sprite);
}

void ArenaRewardCardsBehaviour::SetRarityIconSprite(const std::string& sprite) {
    if (CardView) CardView->SetRarityIconSprite(sprite);
}

// Cards do not override the locked state, so the base's empty version applies and locking changes
// nothing on the tile.
void ArenaRewardCardsBehaviour::SetActiveState() {
    if (CardView) CardView->MakeGray(false);
}

void ArenaRewardCardsBehaviour::SetCompleteState() {
    ArenaBasicRewardBehaviour::SetCompleteState();
    if (CardView) CardView->MakeGray(false);
}

// ---- Loot boxes ----

void ArenaRewardLootBehaviour::Describe(Engine::Schema<ArenaRewardLootBehaviour>& s) {
    DescribeBase(s);
    s.Field("BoxHolder", &ArenaRewardLootBehaviour::BoxHolder);
}

void ArenaRewardLootBehaviour::Init(uint16_t lootbox, std::function<void()> onLoadCompleet) {
    // The record is kept in loot because TakeLoaded passes it to the model. An unknown index loads
    // nothing and never runs the callback.
    if (!Database::Loots::Instance().Get(lootbox, loot)) return;
    SetChest(loot.prefab, std::move(onLoadCompleet));
}

void ArenaRewardLootBehaviour::SetChest(const std::string& name, std::function<void()> onLoadCompleet) {
    Object* parent = BoxHolder ? BoxHolder.Get() : &object();
    // A name of "Big" gives "Loots/BigLootBox".
    const std::string address = "Loots/" + name + "LootBox";
    // Each request carries its own number. If load 1 finishes after load 2 began, 1 no longer
    // equals load_ and TakeLoaded discards that model.
    const uint32_t load = ++load_;
    ClientWorld* world = ClientWorld::Instance();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets) {
        // Without an asset loader the model is made on the spot, so the callback can run before
        // SetChest returns.
        TakeLoaded(runtime().templates().Instantiate(address, parent), load, onLoadCompleet);
        return;
    }
    Engine::AssetRequest request = assets->Instantiate(address, parent);
    request->Completed.Add(*this, [this, load, done = std::move(onLoadCompleet)](const Engine::AssetOperation& op) {
        // A failed load changes nothing: the model already shown stays and the callback is not
        // run.
        if (!op.failed()) TakeLoaded(op.object(), load, done);
    });
}

void ArenaRewardLootBehaviour::TakeLoaded(const Ref<Object>& made, uint32_t load, const std::function<void()>& done) {
    if (!made) return;
    const Ref<LootBoxViewBehaviour> view = made->Get<LootBoxViewBehaviour>();
    if (load != load_ || !view) {
        // The model already hangs under the holder, so dropping the reference alone would leave it
        // in the scene.
        Engine::Destroy(*made);
        return;
    }
    // A model that the opening window did not take goes with the new one.
    if (boxView && boxView->object().parent() == (BoxHolder ? BoxHolder.Get() : &object())) {
        Engine::Destroy(boxView->object());
    }
    boxView = view;
    boxView->Init(BoxState::Opening, loot);
    boxView->SetScaleMultiplier(kBoxScale);
    // The state may have changed while the model was loading, so the look is chosen from the
    // current one.
    SetBoxState();
    if (done) done();
}

void ArenaRewardLootBehaviour::SetBoxState() {
    if (!boxView) return;
    boxView->ChangeState(state == ArenaRewardState::Active ? BoxState::Opening : BoxState::SlotsFull);
}

void ArenaRewardLootBehaviour::SetActiveState() {
    // Stored even when no model is there yet; one still loading reads it on arrival.
    state = ArenaRewardState::Active;
    if (boxView) boxView->ChangeState(BoxState::Opening);
}

void ArenaRewardLootBehaviour::SetCompleteState() {
    ArenaBasicRewardBehaviour::SetCompleteState();
    state = ArenaRewardState::Completed;
    if (boxView) boxView->ChangeState(BoxState::SlotsFull);
}

void ArenaRewardLootBehaviour::SetLockedState() {
    state = ArenaRewardState::Locked;
    if (boxView) boxView->ChangeState(BoxState::Closed);
}

void ArenaRewardLootBehaviour::ResetAfterOpening() {
    // Set before SetChest, which without an asset loader finishes at once and reads the state.
    state = ArenaRewardState::Completed;
    // The opening window took the old model with it.
    boxView = {};
    // The record from Init is still in loot, so the same kind of box comes back.
    SetChest(loot.prefab);
}

// ---- Coins and gems ----

void ArenaRewardMaterialBehaviour::Describe(Engine::Schema<ArenaRewardMaterialBehaviour>& s) {
    DescribeBase(s);
    s.Field("imagesForGrayOut", &ArenaRewardMaterialBehaviour::imagesForGrayOut);
    s.Field("objectsForTurnOff", &ArenaRewardMaterialBehaviour::objectsForTurnOff);
}

void ArenaRewardMaterialBehaviour::Init(uint32_t count) { SetAmount(std::to_string(count)); }

void ArenaRewardMaterialBehaviour::MakeGray(bool toggle) {
    for (const Ref<Object>& image : imagesForGrayOut) {
        // List entries may be unset, so each one is tested before use.
        if (image) SetGray(*image, toggle);
    }
}

void ArenaRewardMaterialBehaviour::TurnOn(bool state) {
    for (const Ref<Object>& item : objectsForTurnOff) {
        if (item) item->SetActive(state);
    }
}

void ArenaRewardMaterialBehaviour::SetActiveState() {
    MakeGray(false);
    TurnOn(true);
}

// A claimed pile looks like a claimable one without its amount.
void ArenaRewardMaterialBehaviour::SetCompleteState() {
    ArenaBasicRewardBehaviour::SetCompleteState();
    MakeGray(false);
    TurnOn(true);
}

void ArenaRewardMaterialBehaviour::SetLockedState() { TurnOn(false); }

}  // namespace Tarvex::Client
