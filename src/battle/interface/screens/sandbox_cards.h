#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/interface/placement/battle_card_view_behaviour.h"
#include "battle/interface/screens/sandbox_unit_editor.h"
#include "data/database/unit_tables.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"

namespace Tarvex::Client {

/// A card of the sandbox's card list. It carries its card and asks for the unit editor: a secondary click or, on
/// touch, a long press raises `onRightClick` with the card id. It has no drag of its own.
class BattleCardDragBehaviour : public Engine::Behaviour,
                                public Engine::SecondaryClickHandler,
                                public Engine::LongPressHandler {
public:
    static void Describe(Engine::Schema<BattleCardDragBehaviour>& s) {
        s.Field("viewBehaviour", &BattleCardDragBehaviour::viewBehaviour);
        s.Field("collider", &BattleCardDragBehaviour::collider);
    }

    /// Takes the card and shows it on the view.
    void Init(const Database::BinaryCard& card);
    const Database::BinaryCard& BinaryCard() const { return binaryCard; }
    int IndexInHand() const { return indexInHand; }
    void IndexInHand(int index) { indexInHand = index; }
    bool IsInited() const { return isInited; }

    void OnSecondaryClick(const Engine::PointerEventData& data) override;
    void OnLongPress(const Engine::PointerEventData& data) override;

    Engine::Ref<BattleCardViewBehaviour> viewBehaviour;
    Engine::Ref<Engine::Collider> collider;
    /// The card id.
    Engine::Event<uint16_t> onRightClick;

private:
    Database::BinaryCard binaryCard;
    int indexInHand = 0;
    bool isInited = false;
};

/// The sandbox's horizontal list of every card of the design data, one card from `SandboxCardPrefab` each, 200
/// apart; a card's right click (or long press) opens `unitEditor` on it.
class SandboxCardsListBehaviour : public Engine::SceneSingleton<SandboxCardsListBehaviour> {
public:
    /// The distance from one card to the next, in the list's units.
    static constexpr float kCardStep = 200;
    /// What the list's width has beyond its cards.
    static constexpr float kExtraWidth = 1000;

    static void Describe(Engine::Schema<SandboxCardsListBehaviour>& s) {
        s.Field("SandboxCardPrefab", &SandboxCardsListBehaviour::SandboxCardPrefab);
        s.Field("unitEditor", &SandboxCardsListBehaviour::unitEditor);
    }

    /// Where the card of list position `index` stands, for a card rectangle of `size`.
    static Vec2 CardPosition(int index, Vec2 size);

    const std::vector<Engine::Ref<BattleCardDragBehaviour>>& cardsList() const { return cardsList_; }

    std::string SandboxCardPrefab;
    Engine::Ref<SandboxUnitEditorBehaviour> unitEditor;

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<BattleCardDragBehaviour>> cardsList_;
};

/// Lets a card of the list take the pointer only while it lies left of the battle canvas's centre (right of it when
/// `invert`): its collider is switched every frame.
class SandboxCardsDisableBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SandboxCardsDisableBehaviour>& s) {
        s.Field("center", &SandboxCardsDisableBehaviour::center);
        s.Field("boxCollider", &SandboxCardsDisableBehaviour::boxCollider);
        s.Field("invert", &SandboxCardsDisableBehaviour::invert);
    }

    /// Whether a card at world x `card` may be touched, the canvas's centre at world x `center`.
    static bool Touchable(float card, float center, bool invert) { return invert ? card > center : card < center; }

    Engine::Ref<Engine::Transform> center;
    Engine::Ref<Engine::Collider> boxCollider;
    bool invert = false;

protected:
    void Update() override;
};

/// A scroll view that the pointer does not drag: it scrolls only by other means, such as its scroll bar.
class NotDraggableScrollRect : public Engine::ScrollRect {
public:
    void OnInitializePotentialDrag(const Engine::PointerEventData&) override {}
    void OnBeginDrag(const Engine::PointerEventData&) override {}
    void OnDrag(const Engine::PointerEventData&) override {}
    void OnEndDrag(const Engine::PointerEventData&) override {}
};

}  // namespace Tarvex::Client
