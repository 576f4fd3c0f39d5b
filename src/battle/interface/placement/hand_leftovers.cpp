/*
 * Builds squads from a battle hand over several frames, and separately wobbles a touched object.
 * The builder fills its list slot by slot in a routine, and hands that list to the squads only
 * when it is complete. Lookups and hiding work on whatever has been built so far.
 */
#include "battle/interface/placement/hand_leftovers.h"

#include <cmath>

#include "data/database/unit_tables.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

void HandBehaviour::UpdateHand(const Database::BattlePlayerHand& hand,
                               const Database::BattleMinionStartPositions& positions, bool rejoined) {
    if (built_ || rejoined) return;
    // Set before the routine starts, so a second call during the staggered build cannot add the
    // hand twice. A rejoined call returns earlier and leaves it unset.
    built_ = true;
    StartRoutine(Build(hand, positions));
}

// The hand and positions are taken by value because the routine outlives the call that started it.
Engine::Routine HandBehaviour::Build(Database::BattlePlayerHand hand, Database::BattleMinionStartPositions positions) {
    for (uint8_t slot = 0; slot < Database::BattlePlayerHand::length; ++slot) {
        const Database::BinaryBattleCard entry = hand.Get(slot);
        Database::BinaryCard card;
        // Empty slots and unknown cards are skipped without a wait, and the squads after them keep
        // their own slot numbers.
        if (entry.index == 0 || !Database::Cards::Instance().Get(entry.index, card)) continue;
        Engine::Ref<Engine::Object> made = runtime().templates().Instantiate(cardPrefab, cardsContainer.Get());
        Engine::Ref<BattleCardMinionsDragBehaviour> squad =
            made ? made->Get<BattleCardMinionsDragBehaviour>() : Engine::Ref<BattleCardMinionsDragBehaviour>{};
        if (!squad) continue;
        squad->Init(slot, card, positions.Get(slot), {});
        cards.push_back(squad);
        co_await Engine::Seconds(delayToPrepareNewCard);
    }
    for (const auto& squad : cards) {
        if (squad) squad->SetCardsList(cards);
    }
}

BattleCardMinionsDragBehaviour* HandBehaviour::GetDragMarkerTransform(int indexInDeck) const {
    for (const auto& squad : cards) {
        // Compares the stored slot, since gaps in the hand make list positions differ from slots.
        if (squad && squad->IndexInHand() == indexInDeck) return squad.Get();
    }
    Engine::Log::Error("Cant find card with index {}", indexInDeck);
    return nullptr;
}

void HandBehaviour::DestroyCards() {
    for (const auto& squad : cards) {
        if (squad) squad->Hide();
    }
}

void TouchShake::Update(float delta) {
    phase_ += scaleTimeValue * delta;
    sinceStep_ += delta;
    // Easing runs in fixed steps so its pace does not depend on frame rate; updateTime must be
    // above 0 or the loop never ends. From rest, a delta of 0.07 takes two steps of 0.03, raising
    // power to 0.15 and then 0.2775, and carries 0.01 over.
    while (sinceStep_ >= updateTime) {
        sinceStep_ -= updateTime;
        const float lerp = Fade ? fadeLerp : unfadeLerp;
        const float powerGoal = Fade ? 0.f : 1.f;
        const float scaleGoal = Fade ? 1.f : 1.05f;
        power_ += (powerGoal - power_) * lerp;
        scale_ += (scaleGoal - scale_) * lerp;
    }
    Vec3 euler = target_.localEuler();
    euler.z = std::sin(phase_) * angleLimit * power_;
    target_.SetLocalEuler(euler);
    target_.SetLocalScale(Vec3(scale_, scale_, 1));
}

}  // namespace Tarvex::Client
