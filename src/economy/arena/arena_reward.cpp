/*
 * Drives one island on the arena path from its rating to its claimed reward. Init stores the
 * island's place, builds the reward object of its record and then picks a look: Completed if the
 * profile lists the claim, otherwise Active or Locked. A tap goes through Click to the arena
 * content. A card of random rarity is first registered with the window, and its loot comes back
 * through ClickReward, which starts the timed Reveal. The value of state_ gates taps and tells
 * OnEnable what to restore, so each look sets it together with the visible parts.
 */
#include "economy/arena/arena_reward.h"

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "economy/arena/arena_content.h"
#include "economy/arena/arena_window.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;

namespace {

// Takes a component and switches the whole object that carries it, so a text such as FlagText can
// be hidden like any object. An unset reference is ignored.
template <class T>
void Show(const Ref<T>& behaviour, bool shown) {
    if (behaviour) behaviour->object().SetActive(shown);
}

}  // namespace

// ---- Islands ----

void ArenaRewardIsland::Describe(Engine::Schema<ArenaRewardIsland>& s) {
    s.Field("type", &ArenaRewardIsland::type);
    s.Field("marker", &ArenaRewardIsland::marker);
    s.Field("ratingText", &ArenaRewardIsland::ratingText);
    s.Field("islandImage", &ArenaRewardIsland::islandImage);
    s.Field("BlueMarker", &ArenaRewardIsland::BlueMarker);
}

void ArenaRewardIsland::Init(uint16_t arenaIndex, uint32_t rating, bool achieved) {
    if (rating > 0 && ratingText) ratingText->SetText(std::to_string(rating));
    if (const VisualContent* visuals = VisualContent::Instance(); visuals && islandImage) {
        const ArenaVisualData& look = visuals->GetArenaVisualData(arenaIndex);
        // Any type other than End and Reward falls through to the start picture.
        const std::string& sprite = type == IslandType::End      ? look.EndIsland
                                    : type == IslandType::Reward ? look.RewardIsland
                                                                 : look.StartIsland;
        // A look without a sprite for this kind of island keeps the picture already in place.
        if (!sprite.empty()) ShowPicture(*islandImage, sprite);
    }
    // The sprite is swapped only for a rating not yet reached; a reached island keeps the one its
    // marker already has.
    if (!achieved && marker && !BlueMarker.empty()) {
        if (const Ref<Engine::UiImage> image = marker->object().Get<Engine::UiImage>()) image->sprite = BlueMarker;
    }
}

// ---- The reward island ----

void ArenaRewardBehaviour::Describe(Engine::Schema<ArenaRewardBehaviour>& s) {
    s.Field("ReadyEffect", &ArenaRewardBehaviour::ReadyEffect);
    s.Field("GetEffect", &ArenaRewardBehaviour::GetEffect);
    s.Field("CardOpenEffect", &ArenaRewardBehaviour::CardOpenEffect);
    s.Field("RewardTransform", &ArenaRewardBehaviour::RewardTransform);
    s.Field("Flag", &ArenaRewardBehaviour::Flag);
    s.Field("FlagObject", &ArenaRewardBehaviour::FlagObject);
    s.Field("FlagText", &ArenaRewardBehaviour::FlagText);
    s.Field("CompleteCheck", &ArenaRewardBehaviour::CompleteCheck);
    s.Field("CollectButtonObject", &ArenaRewardBehaviour::CollectButtonObject);
    s.Field("rewardButton", &ArenaRewardBehaviour::rewardButton);
    s.Field("CoinsPrefab", &ArenaRewardBehaviour::CoinsPrefab);
    s.Field("GemsPrefab", &ArenaRewardBehaviour::GemsPrefab);
    s.Field("CardsPrefab", &ArenaRewardBehaviour::CardsPrefab);
    s.Field("LootPrefab", &ArenaRewardBehaviour::LootPrefab);
    s.Operation("Click", &ArenaRewardBehaviour::Click);
}

// The order matters. UpdateState reads arenaContent and rewardRatingValue_, so they are stored
// first, and the reward object must exist before a look is chosen, because Locked, Active and
// Completed each pass their state on to it.
void ArenaRewardBehaviour::Init(uint16_t index, uint32_t rating, uint16_t arenaIndex, uint8_t numberInArena,
                                ArenaContentBehaviour& content) {
    const ProfileInstance* profile = ProfileOrNull();
    arenaContent = Ref<ArenaContentBehaviour>(content);
    rewardRatingValue_ = rating;
    arenaIndex_ = arenaIndex;
    NumberInArena = numberInArena;
    Show(CollectButtonObject, false);
    // Without a profile the best rating counts as 0. The comparison below includes equality: a
    // best of 1000 achieves an island at 1000, while 999 does not.
    const uint32_t max = profile ? profile->Rating().max() : 0;
    if (const Ref<ArenaRewardIsland> island = object().Get<ArenaRewardIsland>()) {
        island->Init(arenaIndex, rating, max >= rating);
    }
    // Cleared first, so an unknown record or an absent profile leaves the island without a reward
    // object; later uses test for that.
    rewardObject = {};
    if (Database::Rewards::Instance().Get(index, _binaryReward) && profile) {
        rewardObject = MakeRewardObject(_binaryReward, *profile);
    }
    // Drawn under the island's other parts.
    if (rewardObject) rewardObject->object().SetAsFirstSibling();
    // A recorded claim is looked up by arena and number within it, not by record index, and it
    // wins over both the rating and a locked arena.
    if (profile && profile->Rating().HasReward(arenaIndex_, NumberInArena)) {
        Completed();
    } else {
        UpdateState();
    }
}

// Besides returning the object, this sets type_ and writes the reward's title on the flag. Only
// one kind is shown: a record with 100 soft and 5 hard makes a coin pile of 100, and of several
// cards only the first is used.
Ref<ArenaBasicRewardBehaviour> ArenaRewardBehaviour::MakeRewardObject(const Database::BinaryReward& reward,
                                                                      const ProfileInstance& profile) {
    Object* parent = &object();
    const auto make = [&](const std::string& prefab) -> Ref<Object> {
        return prefab.empty() ? Ref<Object>{} : runtime().templates().Instantiate(prefab, parent);
    };
    Ref<ArenaBasicRewardBehaviour> made;
    if (!reward.cards.empty()) {
        const Ref<Object> tile = make(CardsPrefab);
        const Ref<ArenaRewardCardsBehaviour> cards = tile ? tile->Get<ArenaRewardCardsBehaviour>() : nullptr;
        if (!cards) return {};
        // Init comes before the next two calls, since it decides the type and fills in the card
        // that the title is read from.
        cards->Init(reward.cards.front(), profile, reward.index);
        type_ = cards->GetCardsType();
        if (FlagText) FlagText->SetText(cards->GetTitle());
        made = cards;
    } else if (reward.soft != 0 || reward.hard != 0) {
        const bool soft = reward.soft != 0;
        const Ref<Object> tile = make(soft ? CoinsPrefab : GemsPrefab);
        const Ref<ArenaRewardMaterialBehaviour> pile = tile ? tile->Get<ArenaRewardMaterialBehaviour>() : nullptr;
        if (!pile) return {};
        type_ = soft ? ArenaRewardType::Soft : ArenaRewardType::Hard;
        pile->Init(soft ? reward.soft : reward.hard);
        if (FlagText) FlagText->SetText(Database::Locales::Get(soft ? "locale:835" : "locale:832"));
        made = pile;
    } else if (reward.lootbox != 0) {
        const Ref<Object> tile = make(LootPrefab);
        const Ref<ArenaRewardLootBehaviour> box = tile ? tile->Get<ArenaRewardLootBehaviour>() : nullptr;
        if (!box) return {};
        type_ = ArenaRewardType::LootBox;
        box->Init(reward.lootbox);
        if (FlagText) FlagText->SetText(box->Lootbox().GetTitle());
        made = box;
    } else {
        return {};
    }
    made->SetInitialScale();
    return made;
}

// The record goes into a local, so _binaryReward, the rating and state_ stay as they were, while
// type_ and the flag's title follow the new object. An unknown index returns before the old object
// is destroyed.
void ArenaRewardBehaviour::InitNewReward(uint16_t index, const ProfileInstance& profile) {
    Database::BinaryReward reward;
    if (!Database::Rewards::Instance().Get(index, reward)) return;
    if (rewardObject) Engine::Destroy(rewardObject->object());
    rewardObject = MakeRewardObject(reward, profile);
}

// Stores the panel's position less the reward's own offset: a panel at 500 with an offset of 120
// gives 380. It also shrinks the object again, so its first appearance can play once more.
void ArenaRewardBehaviour::SetPosition(float panelPosition) {
    if (!rewardObject) return;
    rewardObject->SetInitialScale();
    const float x = RewardTransform && RewardTransform->rect() ? RewardTransform->rect()->anchoredPosition.x : 0;
    rewardObject->SetPosition(panelPosition - x);
}

void ArenaRewardBehaviour::UpdateState() {
    // Hidden here because neither Active nor Locked touches the check mark.
    Show(CompleteCheck, false);
    const ProfileInstance* profile = ProfileOrNull();
    const bool locked = arenaContent && arenaContent->IsLocked();
    // A locked arena overrides the rating: a best of 1500 still leaves a reward at 1000 Locked.
    if (!locked && profile && profile->Rating().max() >= rewardRatingValue_) {
        Active();
    } else {
        Locked();
    }
}

void ArenaRewardBehaviour::SetButton(bool interactable) {
    if (rewardButton) rewardButton->interactable = interactable;
}

void ArenaRewardBehaviour::Locked() {
    state_ = ArenaRewardState::Locked;
    SetButton(false);
    Show(Flag, true);
    if (rewardButton) {
        const bool arenaLocked = arenaContent && arenaContent->IsLocked();
        rewardButton->isLocked = true;
        // The alert depends on the cause, a locked arena or a rating still too low; both texts
        // receive the reward's rating as their argument.
        rewardButton->localeAlert = Database::Locales::Get(arenaLocked ? "locale:1291" : "locale:751",
                                                           static_cast<int32_t>(rewardRatingValue_));
    }
    if (rewardObject) rewardObject->SetLockedState();
}

void ArenaRewardBehaviour::Active() {
    state_ = ArenaRewardState::Active;
    // Replaces the title that MakeRewardObject wrote, so the object has to be built before this
    // runs.
    if (FlagText) FlagText->SetText(Database::Locales::Get("locale:1363"));
    if (rewardButton) rewardButton->isLocked = false;
    SetButton(true);
    Show(ReadyEffect, true);
    Show(FlagObject, false);
    Show(CollectButtonObject, true);
    if (rewardObject) rewardObject->SetActiveState();
}

// Reached from Init, from SetComplete and from OnEnable, so it assumes no earlier look and
// switches off what Active and the claim may have turned on.
void ArenaRewardBehaviour::Completed() {
    Show(ReadyEffect, false);
    Show(GetEffect, false);
    state_ = ArenaRewardState::Completed;
    Show(CompleteCheck, true);
    Show(Flag, false);
    Show(CollectButtonObject, false);
    Show(FlagText, false);
    if (rewardButton) rewardButton->isLocked = false;
    SetButton(false);
    if (rewardObject) rewardObject->SetCompleteState();
}

void ArenaRewardBehaviour::OnEnable() {
    // Reveal sets Completed before its first wait, so an island disabled halfway passes this test
    // and gets its hidden reward object back.
    if (state_ != ArenaRewardState::Completed) return;
    Show(GetEffect, false);
    Show(CardOpenEffect, false);
    if (rewardObject) rewardObject->object().SetActive(true);
    // A reveal cut short by the window closing still ends claimed: the button must not claim again.
    if (lootArrived_) Completed();
}

Vec3 ArenaRewardBehaviour::ParticlesFrom() const {
    return RewardTransform ? RewardTransform->position() : transform().position();
}

void ArenaRewardBehaviour::Click() {
    if (state_ != ArenaRewardState::Active || !arenaContent) return;
    if (type_ == ArenaRewardType::RandomRarityCards) {
        // Registered before the claim, because the window's TakeLoot hands loot on only while a
        // clicked reward is set.
        if (ArenaWindowBehaviour* window = arenaContent->Window()) window->SetClickedReward(*this);
        arenaContent->TakeArenaReward(NumberInArena);
        SoftTutorialEvents::TakeArenaReward.Invoke();
        return;
    }
    // The other kinds are known in advance, so the claim and its effects run at once without
    // waiting for loot.
    arenaContent->TakeArenaReward(NumberInArena);
    arenaContent->ClickReward(NumberInArena, ParticlesFrom());
    Show(GetEffect, true);
    SoftTutorialEvents::TakeArenaReward.Invoke();
}

void ArenaRewardBehaviour::ClickReward(const Database::PlayerUpdateLootEvent& loot) {
    // A repeated call restarts the reveal instead of running two side by side.
    StopAllRoutines();
    lootArrived_ = true;
    // The reveal takes seconds: a second tap meanwhile would claim again.
    SetButton(false);
    uint16_t card = 0;
    // Each pass overwrites the last, so one index remains; with no cards in the loot it stays 0.
    loot.cards.Each([&card](uint16_t index, const uint16_t&) { card = index; });
    Database::BinaryCard record;
    if (Database::Cards::Instance().Get(card, record)) {
        // The object is held by its base type, and only a card tile has a rarity icon to replace;
        // for other kinds the cast gives null.
        if (auto* cards = dynamic_cast<ArenaRewardCardsBehaviour*>(rewardObject.Get())) {
            const CardIcons* icons = CardIcons::Instance();
            cards->SetRarityIconSprite(icons ? icons->GetTexture(record.index) : record.icon);
        }
    }
    if (rewardObject) rewardObject->object().SetActive(false);
    Show(CardOpenEffect, true);
    StartRoutine(Reveal());
}

Engine::Routine ArenaRewardBehaviour::Reveal() {
    Show(Flag, false);
    // Set before the first wait, so Click refuses taps during the whole reveal. The reward returns
    // at 1.4 seconds, and the content is told 1.8 seconds later, 3.2 after the start.
    state_ = ArenaRewardState::Completed;
    co_await Engine::Seconds(kRevealShowSeconds);
    if (rewardObject) rewardObject->object().SetActive(true);
    Show(GetEffect, true);
    co_await Engine::Seconds(kRevealEndSeconds);
    Show(CardOpenEffect, false);
    if (arenaContent) arenaContent->ClickReward(NumberInArena, ParticlesFrom());
}

}  // namespace Tarvex::Client
