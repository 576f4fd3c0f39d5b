/*
 * Runs one squad during placement: it gathers its units, follows the finger, pushes neighbours
 * aside, trades places and reports its position. Two points carry the state: targetDragPos is the
 * spot the player chose, and targetPos is where the squad should stand now, which pushes from
 * other squads may change. Update handles the drag or the idle state, then LateUpdate spreads
 * pushes and lets Settle move the squad and send the result. Until FindMinions has collected
 * enough units, both do nothing else. The squads reach one another through the shared lists, and
 * the mana total lives in BattleDeckBehaviour.
 */
#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "battle/interface/placement/battle_card.h"
#include "battle/interface/placement/battle_card_titles.h"
#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/minion_squad_unit.h"
#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/placement/squad_rules.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/battle/squad_formation.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

using Engine::Ref;
using Engine::Tween;
using Squads = std::vector<Ref<BattleCardMinionsDragBehaviour>>;

// Squared distance, to be compared with squared limits such as colliderSizeSqr: points 3 apart
// give 9.
float Distance2(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b); }

bool Contains(const std::vector<int>& slots, int slot) { return std::ranges::find(slots, slot) != slots.end(); }

}  // namespace

// ---- set-up

void BattleCardMinionsDragBehaviour::Init(int slot, const Database::BinaryCard& card,
                                          Database::BattleMinionStartPosition start,
                                          Ref<BattleCardTitleBehaviour> title) {
    Vec2 position(start.x, start.y);
    // A start position off the field parks the squad and leaves its mana uncounted until the card
    // is placed. A squad already on the field is counted here, so Init must run once per squad.
    if (SquadRules::IsNotOnField(start.x)) {
        hideOnStart = goFromDeck = true;
        position = SquadRules::kParking;
    } else {
        BattleDeckBehaviour::totalUsedMana() += card.manaCost;
    }
    indexInHand = slot;
    binaryCard = card;
    cardTitle = std::move(title);
    // Must precede the lines below, since it sets minionsShift. A start of (4, 6) with a shift of
    // (0.5, 0.5) puts the root at x 4.5, z 6.5, while lastSendPos keeps the unshifted (4, 6).
    SetupCollider();
    lastSendPos = position;
    targetPos = targetDragPos = Vec3(position.x + minionsShift.x, 0, position.y + minionsShift.y);
    transform().SetPosition(targetPos);
}

void BattleCardMinionsDragBehaviour::SetupCollider() {
    // The first entity stands for the whole squad when the shift and the collider are worked out.
    // If it is not found, both stay as they were.
    const uint16_t first = binaryCard.entities.empty() ? 0 : binaryCard.entities.front();
    Database::BinaryEntity entity;
    if (!Database::Entities::Instance().Get(first, entity)) {
        Engine::Log::Error("Cant find miion for index {}", first);
        return;
    }
    if (binaryCard.squadPositionType == Database::SquadPositionType::Square) {
        // Capped because the count is passed in one byte: 256 would wrap round to 0.
        const auto count = static_cast<uint8_t>(std::min<size_t>(binaryCard.entities.size(), 255));
        minionsShift = Database::SquadPosUtils::GetSquareSquadCenterPosition(count, entity.collider);
    }
    if (!collider) return;
    // The layer type is tested as a set of bits, so other flags beside Fly do not matter.
    const bool flying = (static_cast<uint8_t>(entity.type) & static_cast<uint8_t>(Database::MinionLayerType::Fly)) != 0;
    collider->height = flying ? colliderSize + 1 : colliderSize;
    collider->centre = flying ? Vec3(0, 0, 0.5f) : Vec3(0);
}

// Both lists hold the same squads, this one included, in opposite orders; the loops over them
// therefore skip this squad where needed.
void BattleCardMinionsDragBehaviour::SetCardsList(const Squads& squads) {
    cards = squads;
    cardsBackward.assign(squads.rbegin(), squads.rend());
}

void BattleCardMinionsDragBehaviour::SetBattleCard(BattleCard& card) { battleCard = Ref<BattleCard>(card); }

// True for a squad that began in the deck and is neither dragged nor placed. The units may turn up
// after the player has acted, so hideOnStart alone would not tell whether to hide them.
bool BattleCardMinionsDragBehaviour::StaysInRow() const {
    const BattleCard* card = battleCard.Get();
    return hideOnStart && !isDrag && !(card && card->IsMovingFromField());
}

// Update calls this each frame until enough units are there, so a squad of 4 may find 3 now and
// the last one later. Units already taken are skipped, or they would be counted twice.
void BattleCardMinionsDragBehaviour::FindMinions() {
    ObjectPooler* pooler = ObjectPooler::instance();
    if (!pooler || !pooler->Minions) return;
    const bool inRow = StaysInRow();
    // The unit drivers answer the squad through a companion on their objects.
    for (const auto& driver :
         pooler->Minions->object().GetAllInChildren<MinionInitBehaviour>(Engine::Inactive::Include)) {
        if (!driver->object().Get<SquadUnit>()) driver->object().Add<MinionSquadUnit>();
    }
    for (const Ref<SquadUnit>& unit :
         pooler->Minions->object().GetAllInChildren<SquadUnit>(Engine::Inactive::Include)) {
        if (unit->IsEnemy() || unit->CardIndex() != binaryCard.index) continue;
        if (!unit->UnitTransform().object().activeInHierarchy()) continue;
        if (std::ranges::any_of(myMinions, [&](const Member& member) { return member.unit.Get() == unit.Get(); }))
            continue;
        // The offset from the root is what MoveMinions later adds to targetPos: a unit at (5, 0,
        // 7) with the root at (4, 0, 6) gets (1, 0, 1). Height is dropped because the lift tween
        // handles y.
        const Vec3 at = unit->UnitTransform().position() - transform().position();
        myMinions.push_back({.unit = unit, .offset = Vec3(at.x, 0, at.z)});
        if (inRow) {
            unit->SetHiddenAfterSpawn(true);
            unit->DoMinionInvisible();
        } else {
            unit->DoMinionVisible(true);
        }
    }
    // Short of the full number, findMyMinions stays false, which also keeps OnPointerDown and
    // LateUpdate from acting.
    if (myMinions.size() < binaryCard.entities.size()) return;
    findMyMinions = true;
    CreateManaTitle();
    // Hide switches the object off and walks myMinions, so it waits until the units are collected
    // and the title exists.
    if (inRow) Hide();
}

void BattleCardMinionsDragBehaviour::CreateManaTitle() {
    if (manaCostTitlePrefab.empty() || !minionPanelsContainer) return;
    Ref<Engine::Object> made = runtime().templates().Instantiate(manaCostTitlePrefab, minionPanelsContainer.Get());
    manaCostTitle = made ? made->Get<BattleCardManaTitleBehaviour>() : Ref<BattleCardManaTitleBehaviour>{};
    if (!manaCostTitle) {
        Engine::Log::Error("the squad's mana title {} has no BattleCardManaTitleBehaviour", manaCostTitlePrefab);
        // An instance without the title component is removed again, so that no stray panel stays
        // in the container; the squad goes on without a title.
        if (made) Engine::Destroy(*made);
        return;
    }
    const int level = myMinions.empty() || !myMinions.front().unit ? 1 : myMinions.front().unit->Level();
    manaCostTitle->Init(level, binaryCard, Units(), *this);
    if (StaysInRow() || isDrag) {
        manaCostTitle->Hide();
    } else {
        manaCostTitle->Show();
    }
}

// ---- the drag

std::optional<Vec3> BattleCardMinionsDragBehaviour::TouchFieldPoint() {
    return PlacementScene::FieldPoint(runtime(), PlacementScene::TouchPoint(runtime()));
}

bool BattleCardMinionsDragBehaviour::TouchBelowNearBorder() {
    // 0 means not looked up yet. The border is in screen pixels, the same measure as the touch.
    if (nearBorderPositionCache == 0) nearBorderPositionCache = PlacementScene::NearBorderScreenY(runtime());
    return PlacementScene::TouchPoint(runtime()).y < nearBorderPositionCache;
}

void BattleCardMinionsDragBehaviour::OnPointerDown(const Engine::PointerEventData&) {
    if (inputLocked_ || isDrag || isHidden || !findMyMinions) return;
    StartDrag();
}

// Unlike DragStep this ignores the grab offset and puts the root right at the touch, with the
// units jumping along. If the touch gives no field point, nothing moves.
void BattleCardMinionsDragBehaviour::MoveUnderMouse() {
    const std::optional<Vec3> point = TouchFieldPoint();
    if (!point) return;
    targetPos = targetDragPos = *point;
    transform().SetPosition(*point);
    MoveMinions(true);
}

void BattleCardMinionsDragBehaviour::StartDrag() {
    if (inputLocked_) return;
    isDrag = true;
    const std::optional<Vec3> point = TouchFieldPoint();
    // Remembers where the squad was grabbed: a touch at (5, 0, 5) on a root at (4, 0, 4) gives (1,
    // 0, 1), so moving the touch to (8, 0, 5) puts the root at (7, 0, 4).
    shift = point ? *point - transform().position() : Vec3(0);
    HighUpMinions(true);
    state = State::Moving;
    if (cardTitle) {
        cardTitle->Init(binaryCard, Units(), *this);
        // Over the row the player sees the card, not the squad: the title waits until the squad shows.
        if (!isHidden) cardTitle->Show();
    }
    if (manaCostTitle) manaCostTitle->Hide();
    SetPanelsVisible(false);
    PlacementScene::Vibrate();
}

void BattleCardMinionsDragBehaviour::DragStep() {
    if (const std::optional<Vec3> point = TouchFieldPoint()) {
        targetPos = targetDragPos = *point - shift;
        transform().SetPosition(targetPos);
        MoveMinions(false);
    }
    BattleCard* card = battleCard.Get();
    // A squad taken from the field and pulled below the near border hands the drag to its card,
    // whose own step then hides or shows the squad by scale. Testing IsDrag makes this happen once
    // per handover.
    if (!goFromDeck && card && card->IsMovingFromField() && !card->IsDrag() && TouchBelowNearBorder()) {
        card->SetVisible(true);
        card->MoveUnderMouse(true);
    }
    if (cardTitle) cardTitle->SetCanSwap(CanSwap(false));
}

void BattleCardMinionsDragBehaviour::StopDrag() {
    isDrag = false;
    // A squad released while hidden is back in the deck, so its next drag needs mana again; one
    // released in view now belongs to the field. Callers that return it to the row must therefore
    // hide it first.
    goFromDeck = isHidden;
    if (cardTitle) cardTitle->SetCanSwap(false);
    if (manaCostTitle) manaCostTitle->SetCanSwap(false);
    if (!isHidden) {
        if (const std::optional<Vec3> point = TouchFieldPoint()) {
            // DragStep follows the finger without this trim, so the release is where the spot is
            // brought back to the field.
            targetPos = targetDragPos = Database::BattleMinionStartPositions::TrimPositionByField(*point - shift);
            transform().SetPosition(targetPos);
            MoveMinions(false);
        }
        // The own slot goes into the list first, so that a chain of pushes started here cannot
        // come back and move this squad.
        std::vector<int> ignore{indexInHand};
        CheckCollisionsWithMinions(ignore, false);
    }
    if (ClientWorld* world = PlacementScene::World()) world->TutorialTapEvent();
    HighUpMinions(false);
    state = State::StayOnField;
    // IdleStep sends once this time has passed. If Settle starts a move before that, it clears the
    // time and sends on arrival instead.
    timeToSendPosition = time().time + kSendDelay;
    if (cardTitle) cardTitle->Hide();
    if (isHidden) {
        SetPanelsVisible(false);
    } else {
        if (manaCostTitle) manaCostTitle->Show();
        SetPanelsVisible(true);
    }
}

// ---- every frame

void BattleCardMinionsDragBehaviour::Update() {
    if (!findMyMinions) {
        if (binaryCard.index != 0) FindMinions();
        return;
    }
    if (isDrag) {
        if (PlacementScene::PointerHeld(runtime())) {
            DragStep();
        } else {
            StopDrag();
        }
    }
    // Tested again rather than joined by an else, so a squad released just now takes its idle step
    // in the same frame.
    if (!isDrag) IdleStep();
}

const BattleCardMinionsDragBehaviour* BattleCardMinionsDragBehaviour::FirstDragged() const {
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : cards) {
        if (squad && squad->isDrag) return squad.Get();
    }
    return nullptr;
}

void BattleCardMinionsDragBehaviour::IdleStep() {
    const BattleCardMinionsDragBehaviour* dragged = FirstDragged();
    // With no drag going on, the squad makes room, sends what is due and undoes any lift or
    // highlight left by a swap preview.
    if (!dragged) {
        std::vector<int> ignore{indexInHand};
        CheckCollisionsWithMinions(ignore, false);
        if (timeToSendPosition != 0 && time().time > timeToSendPosition) {
            SendMinionPositionToServer();
            timeToSendPosition = 0;
        }
        if (minionsFly) {
            HighUpMinions(false);
            if (manaCostTitle) manaCostTitle->SetCanSwap(false);
        }
        if (state != State::StayOnField) {
            SetHighlighted(false);
            state = State::StayOnField;
        }
    } else if (dragged->goFromDeck && maxMana() < BattleDeckBehaviour::totalUsedMana() + dragged->ManaCost()) {
        // Reached when the dragged squad comes from the deck and does not fit in the mana: 8 used
        // plus 3 exceeds 10, while 7 plus 3 still fits and needs no swap.
        PreviewSwap(*dragged);
    }
    BackToChosenSpot();
}

// Shows this squad as the one that might leave: it stays down if its mana would not make room,
// rises halfway if it would, and rises fully once a partner is within reach. Highlight and
// vibration are tied to a change of state, since this runs each frame.
void BattleCardMinionsDragBehaviour::PreviewSwap(const BattleCardMinionsDragBehaviour& dragged) {
    if (!EnoughManaForChange(dragged.ManaCost(), ManaCost())) {
        state = State::NotAvailableToSwap;
        return;
    }
    if (CanSwap(true)) {
        LiftTo(true, false);
        if (state != State::PrepareToSwap) {
            SetHighlighted(true);
            PlacementScene::Vibrate();
            if (cardTitle) cardTitle->Hide();
        }
        state = State::PrepareToSwap;
        if (manaCostTitle) manaCostTitle->SetCanSwap(true);
    } else {
        LiftTo(true, true);
        if (state != State::AvailableToSwap) {
            SetHighlighted(false);
            if (cardTitle) cardTitle->Show();
        }
        state = State::AvailableToSwap;
        if (manaCostTitle) manaCostTitle->SetCanSwap(false);
    }
}

// Pushes alter targetPos alone, so the squad can return once its chosen spot is free. With a
// collider size of 2, another squad 1.5 away from that spot blocks it, as 2.25 is below 4.
void BattleCardMinionsDragBehaviour::BackToChosenSpot() {
    if (Distance2(targetPos, targetDragPos) <= SquadRules::kSamePoint) return;
    for (const Ref<BattleCardMinionsDragBehaviour>& other : cards) {
        if (!other || other.Get() == this || other->isDrag) continue;
        if (Distance2(other->targetPos, targetDragPos) < colliderSizeSqr) return;
    }
    targetPos = targetDragPos;
}

void BattleCardMinionsDragBehaviour::LateUpdate() {
    if (!findMyMinions) return;
    if (!FirstDragged()) {
        // Each pass starts with a fresh list, as the first one fills it with the slots it pushed.
        // Settle follows both, so it starts its move towards the pushed target.
        std::vector<int> backward{indexInHand};
        CheckCollisionsWithMinions(backward, true);
        std::vector<int> forward{indexInHand};
        CheckCollisionsWithMinions(forward, false);
    }
    Settle();
}

void BattleCardMinionsDragBehaviour::Settle() {
    // One move runs at a time. If targetPos changes on the way, the distance test starts another
    // move after this one has arrived.
    if (isMoving || Distance2(transform().position(), targetPos) <= SquadRules::kSamePoint) return;
    isMoving = true;
    // The send on arrival replaces the delayed one, which would report a point halfway.
    timeToSendPosition = 0;
    settle_ = Tween::Move(transform(), targetPos, kSettleTime).OnComplete([this] {
        isMoving = false;
        SendMinionPositionToServer();
    });
    MoveMinions(false);
}

// Pushes away the squads too close to this one, then lets each pushed squad push its own
// neighbours. The list is shared by reference through the recursion: if 0 pushes 1 and 1 pushes 2,
// then 2 can push neither back, and the chain ends.
void BattleCardMinionsDragBehaviour::CheckCollisionsWithMinions(std::vector<int>& ignore, bool backward) {
    for (const Ref<BattleCardMinionsDragBehaviour>& entry : backward ? cardsBackward : cards) {
        BattleCardMinionsDragBehaviour* other = entry.Get();
        if (!other || other == this || Contains(ignore, other->indexInHand) || other->isHidden) continue;
        if (Distance2(other->targetPos, targetPos) > colliderSizeSqr) continue;
        // targetDragPos is left alone, so BackToChosenSpot still knows where the player wanted
        // that squad.
        other->targetPos = Database::BattleMinionStartPositions::TrimPositionByField(
            other->targetPos + SquadRules::Push(targetPos, other->targetPos, colliderSize));
        ignore.push_back(other->indexInHand);
        other->CheckCollisionsWithMinions(ignore, false);
    }
}

// ---- swaps

bool BattleCardMinionsDragBehaviour::EnoughManaForChange(int manaForChange, int manaBack) {
    // The first cost enters the field and the second leaves it; turning them round would test the
    // opposite trade.
    return SquadRules::EnoughManaForChange(maxMana(), BattleDeckBehaviour::totalUsedMana(), manaForChange, manaBack);
}

int BattleCardMinionsDragBehaviour::maxMana() { return PlacementScene::MaxMana(); }

// Returns the first fitting squad in list order, not the nearest. With swapMe this squad would
// leave and the other come in; without it the other leaves, which is the case of a dragged squad.
BattleCardMinionsDragBehaviour* BattleCardMinionsDragBehaviour::SwapPartner(bool swapMe) const {
    for (const Ref<BattleCardMinionsDragBehaviour>& entry : cards) {
        BattleCardMinionsDragBehaviour* other = entry.Get();
        if (!other || other == this || other->isHidden) continue;
        if (!SquadRules::WithinSwapReach(targetPos, other->targetPos, colliderSize)) continue;
        const bool fits = swapMe ? EnoughManaForChange(other->ManaCost(), ManaCost())
                                 : EnoughManaForChange(ManaCost(), other->ManaCost());
        if (fits) return other;
    }
    return nullptr;
}

bool BattleCardMinionsDragBehaviour::CanSwap(bool swapMe) const { return SwapPartner(swapMe) != nullptr; }

void BattleCardMinionsDragBehaviour::Swap() {
    BattleCardMinionsDragBehaviour* other = SwapPartner(false);
    if (!other) return;
    // The partner's card flies home and clears its own placed flag, but does not touch the mana
    // total. That is reduced below, and the incoming squad's cost is added by
    // BattleCard::StopDrag.
    if (BattleCard* card = other->battleCard.Get()) card->GoBackOnSwap();
    // The partner does not pass through StopDrag, so it is marked as a deck squad here.
    other->goFromDeck = true;
    other->Hide();
    BattleDeckBehaviour::totalUsedMana() -= other->ManaCost();
    other->SendMinionNotOnFieldPosition();
    SetHighlighted(false);
    other->SetHighlighted(false);
}

// ---- messages

void BattleCardMinionsDragBehaviour::SendMinionPositionToServer() {
    const Vec3 at = transform().position();
    // Taking the shift off gives the position in the form Init received it.
    const Vec2 position(at.x - minionsShift.x, at.z - minionsShift.y);
    if (ClientWorld* world = PlacementScene::World()) {
        // One call takes the step since the last send and the other the position itself: from (4,
        // 6) to (5, 8) they get (1, 2) and (5, 8). lastSendPos may change only after both.
        world->MoveMinion(binaryCard.index, position - lastSendPos, static_cast<uint8_t>(indexInHand));
        world->SaveMinionPosition(static_cast<uint8_t>(indexInHand), position);
        try {
            world->Profile().ViewCard(binaryCard.index);
        } catch (const std::logic_error&) {
            // No profile mirror: nothing to mark as seen.
        }
    }
    lastSendPos = position;
    if (BattleCard* card = battleCard.Get()) card->DisableNewTitle();
}

void BattleCardMinionsDragBehaviour::SendMinionNotOnFieldPosition() {
    if (ClientWorld* world = PlacementScene::World()) {
        world->SaveMinionPosition(static_cast<uint8_t>(indexInHand), Vec2(SquadRules::kNotOnField, 0));
        world->SetMinionUnused(static_cast<uint8_t>(indexInHand));
    }
}

// Sends at once what would otherwise wait for a timer or a move; if neither is pending, nothing
// goes out. A hidden squad has no field position to report, so its timer is just cleared.
void BattleCardMinionsDragBehaviour::SendPendingPosition() {
    if (isHidden) {
        timeToSendPosition = 0;
        return;
    }
    if (isMoving) {
        // The sending is left to Settle's completion callback, hence the return without a second
        // send.
        settle_.Complete();
        return;
    }
    // The target has moved but no tween has started yet, so root and units jump there before the
    // position is read.
    if (Distance2(transform().position(), targetPos) > SquadRules::kSamePoint) {
        transform().SetPosition(targetPos);
        MoveMinions(true);
        timeToSendPosition = 0;
        SendMinionPositionToServer();
        return;
    }
    if (timeToSendPosition != 0) {
        timeToSendPosition = 0;
        SendMinionPositionToServer();
    }
}

// ---- units

std::vector<Ref<SquadUnit>> BattleCardMinionsDragBehaviour::Units() const {
    std::vector<Ref<SquadUnit>> units;
    for (const Member& member : myMinions) units.push_back(member.unit);
    return units;
}

// Units rise one after another: with a stagger of 0.05 they start at 0, 0.05 and 0.1. The old lift
// is killed first, as two tweens would fight over the same height.
void BattleCardMinionsDragBehaviour::HighUpMinions(bool enabled, bool half) {
    minionsFly = enabled;
    liftHeight_ = enabled ? (half ? kHalfLift : highUpMinionZ) : 0;
    float delay = 0;
    for (Member& member : myMinions) {
        member.lift.Kill();
        if (member.unit) {
            member.lift = Tween::MoveLocalY(member.unit->UnitTransform(), liftHeight_, kLiftTime)
                              .Delay(delay)
                              .Ease(Engine::Ease::OutBack)
                              .Owner(*this);
        }
        delay += kLiftStagger;
    }
}

void BattleCardMinionsDragBehaviour::LiftTo(bool enabled, bool half) {
    const float height = enabled ? (half ? kHalfLift : highUpMinionZ) : 0;
    // PreviewSwap asks for its height each frame; without this test the tweens would restart each
    // time and the later units' delays would not run out.
    if (minionsFly == enabled && liftHeight_ == height) return;
    HighUpMinions(enabled, half);
}

void BattleCardMinionsDragBehaviour::MoveMinions(bool fast) {
    for (Member& member : myMinions) {
        if (!member.unit) continue;
        Engine::Transform& unit = member.unit->UnitTransform();
        // This sum of root target and offset is written as a local position, so the units' parent
        // has to sit at the origin without turn or scale.
        const Vec3 to = member.offset + targetPos;
        member.followX.Kill();
        member.followZ.Kill();
        if (fast) {
            unit.SetLocalPosition(Vec3(to.x, unit.localPosition().y, to.z));
            continue;
        }
        // X and Z have a tween each and y has none, so following the squad does not disturb a lift
        // in progress.
        member.followX = Tween::MoveLocalX(unit, to.x, kFollowTime).Ease(Engine::Ease::OutBack).Owner(*this);
        member.followZ = Tween::MoveLocalZ(unit, to.z, kFollowTime).Ease(Engine::Ease::OutBack).Owner(*this);
    }
}

void BattleCardMinionsDragBehaviour::StopUnitMoves() {
    for (Member& member : myMinions) {
        member.lift.Kill();
        member.followX.Kill();
        member.followZ.Kill();
    }
}

void BattleCardMinionsDragBehaviour::SetHighlighted(bool highlighted) {
    for (const Member& member : myMinions) {
        if (member.unit) member.unit->SetHighlighted(highlighted);
    }
}

void BattleCardMinionsDragBehaviour::SetPanelsVisible(bool visible) {
    for (const Member& member : myMinions) {
        if (member.unit) member.unit->SetPanelVisible(visible);
    }
}

// ---- visibility and life

void BattleCardMinionsDragBehaviour::Hide() {
    // isDrag is not touched: during a drag from the hand the squad may hide and show again as the
    // finger crosses the row.
    if (isHidden) return;
    isHidden = true;
    object().SetActive(false);
    if (cardTitle) cardTitle->Hide();
    if (manaCostTitle) manaCostTitle->Hide();
    StopUnitMoves();
    for (const Member& member : myMinions) {
        if (!member.unit) continue;
        member.unit->DoMinionInvisible();
        member.unit->SetPanelVisible(false);
    }
}

void BattleCardMinionsDragBehaviour::Unhide() {
    if (!isHidden) return;
    isHidden = false;
    object().SetActive(true);
    StopUnitMoves();
    for (const Member& member : myMinions) {
        if (member.unit) member.unit->DoMinionVisible(true);
    }
    // A squad shown outside a drag gets no title. Unit panels and the mana title wait for
    // StopDrag.
    if (isDrag && cardTitle) cardTitle->Show();
}

void BattleCardMinionsDragBehaviour::DestroyMinionsIfNeeded() {
    inputLocked_ = true;
    if (manaCostTitle) manaCostTitle->Hide();
    object().SetActive(false);
    // Units of a squad on the field stay active; those of one left in the hand are switched off.
    if (!isHidden) return;
    for (const Member& member : myMinions) {
        if (member.unit) member.unit->UnitTransform().object().SetActive(false);
    }
}

void BattleCardMinionsDragBehaviour::Destroy() {
    // The lists and the card reference tie the squads to each other, so they are dropped before
    // the object goes.
    cards.clear();
    cardsBackward.clear();
    battleCard = {};
    Engine::Destroy(object());
}

void BattleCardMinionsDragBehaviour::OnDestroy() {
    // The units live under the pool and not under this object, so their tweens are stopped by
    // hand. The mana title sits in the panels container and needs its own Destroy for the same
    // reason.
    StopUnitMoves();
    if (manaCostTitle) Engine::Destroy(manaCostTitle->object());
}

}  // namespace Tarvex::Client
