#pragma once

#include <cstdint>

#include "battle/interface/placement/battle_card_view_behaviour.h"
#include "data/database/unit_tables.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Client {

class BattleCardMinionsDragBehaviour;
class BattleDeckBehaviour;

/// One hand card: a slot of the hand row with a collider, and a separate card view that moves freely over the
/// row. It handles the drag out of the row and decides on release whether the card is placed, swapped against a
/// placed squad, or refused for lack of mana. Cards run before squads (kUpdateOrder): a release is the card's to
/// decide first.
class BattleCard : public Engine::Behaviour, public Engine::PointerDownHandler {
public:
    static constexpr int kUpdateOrder = -20;
    static constexpr float kReturnTime = 0.3f;
    static constexpr float kSwapReturnTime = 0.4f;
    /// The popup of a refused card: how long it stays, and its text.
    static constexpr float kRefusalTime = 2;
    static constexpr std::string_view kRefusalText = "locale:1132";
    /// Rays from the interface camera reach this far: the hand row lies within it, the field beyond.
    static constexpr float kRayLength = 30;

    static void Describe(Engine::Schema<BattleCard>& s) {
        s.Field("viewBehaviour", &BattleCard::viewBehaviour);
        s.Field("manaBehaviour", &BattleCard::manaBehaviour);
        s.Field("viewTransform", &BattleCard::viewTransform);
        s.Field("collider", &BattleCard::collider);
    }

    void Init(BattleDeckBehaviour& deck, int indexInDeck, const Database::BinaryCard& card,
              BattleCardMinionsDragBehaviour& dragMinions);
    void SetupCard();
    void SetVisible(bool visible);
    void HideCardView();
    void MoveUnderMouse(bool moveInDrag);
    void GoBackOnSwap();
    void DisableNewTitle();
    void Destroy();
    /// End of preparation: a drag in progress ends as a release, and from then on the card takes no touch.
    void FinishPreparation();

    bool IsMovingFromField() const { return isMovingFromField; }
    bool IsDrag() const { return isDrag; }
    uint16_t CardIndex() const { return binaryCard.index; }
    int ManaCost() const { return binaryCard.manaCost; }
    int IndexInDeck() const { return indexInDeck; }
    /// The card takes the press, so that it reaches nothing behind the hand; its own ray test starts the drag.
    void OnPointerDown(const Engine::PointerEventData&) override {}
    /// The drag scale for the pointer where it is now (see SquadRules::CardScale).
    float CalculateScale();

    Engine::Ref<BattleCardViewBehaviour> viewBehaviour;
    Engine::Ref<BattleCardManaBehaviour> manaBehaviour;
    Engine::Ref<Engine::Transform> viewTransform;
    Engine::Ref<Engine::BoxCollider> collider;

protected:
    void Update() override;

private:
    void StartDrag();
    void DragStep();
    void StopDrag();
    /// The view flies back to its slot, the squad hides and the game server hears that the card is unused.
    void ReturnToRow();
    void SettleOnSlot();
    bool HitsThisCard();
    Vec2 CanvasTouch();
    Vec3 SlotPosition() const;
    void SetViewAnchored(Vec2 position);
    /// A dragged card is drawn over the other cards of the row.
    void BringViewToFront();

    Engine::Ref<BattleDeckBehaviour> deck;
    Engine::Ref<BattleCardMinionsDragBehaviour> dragMinions;
    Database::BinaryCard binaryCard;
    int indexInDeck = 0;
    bool isDrag = false;
    bool isMovingFromField = false;
    bool isMovingAfterSwap = false;
    int maxMana = 0;
    float nearBorderPositionCache = 0;
    float screenToCanvasSizeRatio = 1;
    Vec2 shift{0};
    Vec2 startCardInDeckSize{0};
    Vec3 startViewScale{1};
    bool inputLocked_ = false;
    Engine::Tween viewMove_;
    Vec2 viewMoveGoal_{0};
};

}  // namespace Tarvex::Client
