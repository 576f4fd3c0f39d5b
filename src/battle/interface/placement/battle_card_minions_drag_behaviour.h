#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/interface/placement/squad_unit.h"
#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Client {

class BattleCard;
class BattleCardManaTitleBehaviour;
class BattleCardTitleBehaviour;

/// One hand card's squad on the own half of the field in the preparation phase: the units of the card, gathered
/// under one invisible object with a capsule collider. The player drags it to a new spot, or drags its card out of
/// the hand row, where the card turns into it. Dropped squads push each other apart; a card that does not fit the
/// mana budget may replace a placed squad; every settled position goes to the game server as a move from the
/// position sent before (28) and to the observer server as the slot's start position (62).
///
/// Squads run after the hand cards (kUpdateOrder), which decide a release first; every squad's late step runs after
/// all squads' per-frame steps.
class BattleCardMinionsDragBehaviour : public Engine::Behaviour, public Engine::PointerDownHandler {
public:
    static constexpr int kUpdateOrder = -10;

    enum class State : int32_t {
        None = 0,
        StayOnField = 1,
        Moving = 2,
        NotAvailableToSwap = 3,
        AvailableToSwap = 4,
        PrepareToSwap = 5,
    };

    /// Heights of lifted units: full, and half for a squad that could be replaced but is out of reach.
    static constexpr float highUpMinionZ = 1.6f;
    static constexpr float kHalfLift = 0.8f;
    static constexpr float kLiftTime = 0.2f;
    static constexpr float kLiftStagger = 0.03f;
    static constexpr float kFollowTime = 0.19f;
    static constexpr float kSettleTime = 0.2f;
    /// A dropped squad sends its position this long after the drop, unless it moves first.
    static constexpr float kSendDelay = 0.3f;

    static void Describe(Engine::Schema<BattleCardMinionsDragBehaviour>& s) {
        s.Field("minionsContainer", &BattleCardMinionsDragBehaviour::minionsContainer);
        s.Field("colliderView", &BattleCardMinionsDragBehaviour::colliderView);
        s.Field("collider", &BattleCardMinionsDragBehaviour::collider);
        s.Field("manaCostTitlePrefab", &BattleCardMinionsDragBehaviour::manaCostTitlePrefab);
        s.Field("colliderSize", &BattleCardMinionsDragBehaviour::colliderSize);
        s.Field("colliderSizeSqr", &BattleCardMinionsDragBehaviour::colliderSizeSqr);
    }

    // Set-up by the deck.
    void Init(int indexInHand, const Database::BinaryCard& card, Database::BattleMinionStartPosition start,
              Engine::Ref<BattleCardTitleBehaviour> cardTitle);
    void SetCardsList(const std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>>& squads);
    void SetBattleCard(BattleCard& card);

    // The drag, also driven by the hand card.
    void MoveUnderMouse();
    void StartDrag();
    void StopDrag();
    void Hide();
    void Unhide();
    bool CanSwap(bool swapMe) const;
    void Swap();
    void SendMinionNotOnFieldPosition();

    /// End of preparation: the squad object goes inactive, and so do the units of a squad left in the row.
    void DestroyMinionsIfNeeded();
    /// Deck reset: the squad and its mana title go.
    void Destroy();
    /// A position still waiting to be sent goes now: a squad settling is put where it was going first.
    void SendPendingPosition();
    /// From now on the squad takes no touch.
    void LockInput() { inputLocked_ = true; }

    static bool EnoughManaForChange(int manaForChange, int manaBack);
    static int maxMana();

    int IndexInHand() const { return indexInHand; }
    bool IsHidden() const { return isHidden; }
    bool HideOnStart() const { return hideOnStart; }
    bool IsDrag() const { return isDrag; }
    bool FoundMinions() const { return findMyMinions; }
    uint16_t CardIndex() const { return binaryCard.index; }
    State CardState() const { return state; }
    int ManaCost() const { return binaryCard.manaCost; }
    Vec3 TargetPos() const { return targetPos; }
    Vec2 LastSendPos() const { return lastSendPos; }
    double TimeToSendPosition() const { return timeToSendPosition; }
    BattleCard* Card() const { return battleCard.Get(); }
    BattleCardManaTitleBehaviour* ManaTitle() const { return manaCostTitle.Get(); }

    void OnPointerDown(const Engine::PointerEventData& data) override;

    Engine::Ref<Engine::Object> minionsContainer;
    Engine::Ref<Engine::Object> colliderView;
    Engine::Ref<Engine::CapsuleCollider> collider;
    std::string manaCostTitlePrefab;
    float colliderSize = 2.5f;
    float colliderSizeSqr = 6.25f;
    /// Where the squad's mana title is made (the battle interface's panel container); set by the deck.
    Engine::Ref<Engine::Object> minionPanelsContainer;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Member {
        Engine::Ref<SquadUnit> unit;
        Vec3 offset{0};
        Engine::Tween lift;
        Engine::Tween followX;
        Engine::Tween followZ;
    };

    void SetupCollider();
    void FindMinions();
    /// A squad that starts in the row hides once its units are found, unless its card has left the row by then
    /// (units may arrive after the hand shows): then it stays where the player put it.
    bool StaysInRow() const;
    void CreateManaTitle();
    void DragStep();
    void IdleStep();
    void PreviewSwap(const BattleCardMinionsDragBehaviour& dragged);
    void BackToChosenSpot();
    void Settle();
    void CheckCollisionsWithMinions(std::vector<int>& ignore, bool backward);
    const BattleCardMinionsDragBehaviour* FirstDragged() const;
    BattleCardMinionsDragBehaviour* SwapPartner(bool swapMe) const;
    void SendMinionPositionToServer();
    std::optional<Vec3> TouchFieldPoint();
    bool TouchBelowNearBorder();

    void HighUpMinions(bool enabled, bool half = false);
    /// The swap preview's lift: starts again only when the height it goes to changes.
    void LiftTo(bool enabled, bool half);
    void MoveMinions(bool fast);
    void StopUnitMoves();
    void SetHighlighted(bool highlighted);
    void SetPanelsVisible(bool visible);
    std::vector<Engine::Ref<SquadUnit>> Units() const;

    bool isDrag = false;
    bool isHidden = false;
    bool isMoving = false;
    bool hideOnStart = false;
    bool goFromDeck = false;
    bool findMyMinions = false;
    bool minionsFly = false;
    Vec3 shift{0};
    int indexInHand = 0;
    Vec3 targetPos{0};
    Vec3 targetDragPos{0};
    double timeToSendPosition = 0;
    Database::BinaryCard binaryCard;
    Vec2 lastSendPos{0};
    Engine::Ref<BattleCard> battleCard;
    float nearBorderPositionCache = 0;
    Engine::Ref<BattleCardTitleBehaviour> cardTitle;
    Engine::Ref<BattleCardManaTitleBehaviour> manaCostTitle;
    State state = State::StayOnField;
    std::vector<Member> myMinions;
    std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>> cards;
    std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>> cardsBackward;
    Vec2 minionsShift{0};
    float liftHeight_ = 0;
    bool inputLocked_ = false;
    Engine::Tween settle_;
};

}  // namespace Tarvex::Client
