/*
 * Moves one card of the hand, whose slot stays in the row while its view follows the finger. Init
 * must run before the rest, since it stores the deck, the squad and the sizes they work with.
 * Update steps a running drag or lets the view settle on its slot, then looks for a new press.
 * CalculateScale ties card and squad together: above 0 the card shows and a release returns it, at
 * 0 the squad shows and a release places, swaps or refuses it. The mana total is shared through
 * BattleDeckBehaviour, and isMovingFromField tells whether this card is counted in it.
 */
#include "battle/interface/placement/battle_card.h"

#include <utility>

#include <glm/geometric.hpp>

#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/interface/placement/battle_card_view_behaviour.h"
#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/placement/squad_rules.h"
#include "client/app/client_world.h"
#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

using Engine::Tween;

/// Screen pixels of difference below which a view counts as on its goal.
constexpr float kOnGoal = 0.01f;

}  // namespace

void BattleCard::Init(BattleDeckBehaviour& owner, int slot, const Database::BinaryCard& card,
                      BattleCardMinionsDragBehaviour& squad) {
    deck = Engine::Ref<BattleDeckBehaviour>(owner);
    dragMinions = Engine::Ref<BattleCardMinionsDragBehaviour>(squad);
    indexInDeck = slot;
    binaryCard = card;
    // A squad that starts on the field adds its mana in its own Init, so its card begins as
    // counted. The slot size and view scale are read before SetVisible and HideCardView set them
    // to zero.
    isMovingFromField = !squad.HideOnStart();
    if (const Engine::RectTransform* rect = transform().rect()) startCardInDeckSize = rect->sizeDelta;
    if (viewBehaviour) viewBehaviour->Init(card);
    if (manaBehaviour) manaBehaviour->Init(card.manaCost, owner);
    const float screenHeight = PlacementScene::ScreenSize(runtime()).y;
    const Engine::Object* canvas = owner.canvas.Get();
    if (canvas && canvas->transform().rect() && screenHeight > 0) {
        // Touches are in pixels, the view in canvas units: a canvas 1080 high on a screen 2160
        // high gives 0.5, so a touch at y 600 becomes 300.
        screenToCanvasSizeRatio = canvas->transform().rect()->rect.Size().y / screenHeight;
    }
    if (viewTransform) startViewScale = viewTransform->localScale();
    maxMana = PlacementScene::MaxMana();
    if (isMovingFromField) {
        SetVisible(false);
        HideCardView();
    }
}

void BattleCard::SetVisible(bool visible) {
    if (Engine::RectTransform* rect = transform().rect()) rect->sizeDelta = visible ? startCardInDeckSize : Vec2(0);
    if (collider) collider->SetEnabled(visible);
}

void BattleCard::HideCardView() {
    if (viewTransform) viewTransform->SetLocalScale(Vec3(0));
}

// Meant to run once after Init, because the row's fit is multiplied into startViewScale: a fit of
// 0.8 gives 0.8, a second call 0.64. A view with zero scale counts as hidden and stays so.
void BattleCard::SetupCard() {
    if (!viewTransform || !deck || !deck->CardsContainer) return;
    const bool shown = viewTransform->localScale().x != 0;
    viewTransform->object().SetParent(deck->CardsContainer.Get(), Engine::Keep::Local);
    // Out of the row the view keeps the size it had there, which the row's fit may have shrunk.
    if (deck->rowFit) startViewScale = startViewScale * deck->rowFit->transform().localScale();
    viewTransform->SetLocalScale(shown ? startViewScale : Vec3(0));
    if (viewTransform->rect())
        viewTransform->rect()->anchoredPosition = PlacementScene::AnchoredPositionAt(*viewTransform, SlotPosition());
}

Vec3 BattleCard::SlotPosition() const { return transform().position(); }

Vec2 BattleCard::CanvasTouch() { return PlacementScene::TouchPoint(runtime()) * screenToCanvasSizeRatio; }

void BattleCard::SetViewAnchored(Vec2 position) {
    if (viewTransform && viewTransform->rect()) viewTransform->rect()->anchoredPosition = position;
}

// ---- every frame

void BattleCard::Update() {
    if (isDrag) {
        const bool held = PlacementScene::PointerHeld(runtime());
        // This also runs in the frame of the release, so the squad is shown or hidden to match the
        // last touch before StopDrag decides.
        DragStep();
        if (!held) StopDrag();
    } else if (!isMovingAfterSwap) {
        SettleOnSlot();
    }
    if (!inputLocked_ && !isDrag && PlacementScene::PointerWentDown(runtime()) && HitsThisCard()) StartDrag();
}

void BattleCard::SettleOnSlot() {
    if (!viewTransform || !std::as_const(*viewTransform).rect()) return;
    const Vec2 goal = PlacementScene::AnchoredPositionAt(*viewTransform, SlotPosition());
    const Vec2 at = std::as_const(*viewTransform).rect()->anchoredPosition;
    if (glm::distance(at, goal) < kOnGoal) return;
    // A move already heading for this goal is left alone; restarting it each frame would put the
    // full kReturnTime ahead of it again.
    if (viewMove_.IsActive() && glm::distance(viewMoveGoal_, goal) < kOnGoal) return;
    viewMove_.Kill();
    viewMoveGoal_ = goal;
    viewMove_ = Tween::Anchored(*viewTransform, goal, kReturnTime).Owner(*this);
}

bool BattleCard::HitsThisCard() {
    Engine::Camera* camera = deck ? deck->InterfaceCamera() : PlacementScene::MainCamera(runtime());
    if (!camera || !collider || !collider->isActiveAndEnabled()) return false;
    const Ray ray = PlacementScene::ScreenRay(runtime(), *camera, PlacementScene::TouchPoint(runtime()));
    const std::vector<Engine::RaycastHit> hits = Engine::RaycastAll(runtime(), ray, kRayLength);
    // More than one hit along the ray starts no drag, even if this card is among them.
    return hits.size() == 1 && hits.front().object && hits.front().object->Get<BattleCard>().Get() == this;
}

void BattleCard::StartDrag() {
    if (!viewTransform || !viewTransform->rect() || !dragMinions) return;
    isDrag = true;
    viewMove_.Kill();
    Tween::KillOf(*viewTransform);
    // Keeps the grabbed point under the finger: touch (500, 300) on a view at (480, 260) gives
    // (20, 40). Tweens are stopped first, as they would go on writing the position.
    shift = CanvasTouch() - viewTransform->rect()->anchoredPosition;
    BringViewToFront();
    // The squad jumps to the touch before its StartDrag measures the grab offset, which would
    // otherwise include the way from its old place.
    dragMinions->MoveUnderMouse();
    dragMinions->StartDrag();
}

float BattleCard::CalculateScale() {
    const Engine::RectTransform* own = transform().rect();
    const Engine::Object* area = deck && deck->canvas ? deck->canvas.Get() : nullptr;
    if (!own || !area || !area->transform().rect()) return 1;
    if (nearBorderPositionCache == 0) nearBorderPositionCache = PlacementScene::NearBorderScreenY(runtime());
    const std::optional<Vec2> local =
        PlacementScene::ScreenToLocal(runtime(), *area, PlacementScene::TouchPoint(runtime()));
    // Without a point the scale is 1, so the card stays visible and a release takes it back to the
    // row.
    if (!local) return 1;
    const Engine::Rect& rect = area->transform().rect()->rect;
    const float finger = local->y - rect.min.y;
    return SquadRules::CardScale(nearBorderPositionCache * screenToCanvasSizeRatio, finger, startCardInDeckSize.y);
}

void BattleCard::DragStep() {
    const float scale = CalculateScale();
    SetViewAnchored(CanvasTouch() - shift);
    if (viewTransform) viewTransform->SetLocalScale(startViewScale * scale);
    BattleCardMinionsDragBehaviour* squad = dragMinions.Get();
    if (!squad) return;
    if (scale != 0 && !squad->IsHidden()) squad->Hide();
    if (scale == 0 && squad->IsHidden()) squad->Unhide();
}

void BattleCard::ReturnToRow() {
    BattleCardMinionsDragBehaviour* squad = dragMinions.Get();
    // Hiding comes before the squad's StopDrag, which then marks it as back in the deck and pushes
    // no neighbours.
    if (squad) squad->Hide();
    if (viewTransform) {
        Tween::KillOf(*viewTransform);
        viewMoveGoal_ = PlacementScene::AnchoredPositionAt(*viewTransform, SlotPosition());
        viewMove_ = Tween::Anchored(*viewTransform, viewMoveGoal_, kReturnTime).Owner(*this);
        Tween::Scale(*viewTransform, startViewScale, kReturnTime).Owner(*this);
    }
    if (isMovingFromField) BattleDeckBehaviour::totalUsedMana() -= ManaCost();
    isMovingFromField = false;
    SetVisible(true);
    if (squad) {
        squad->SendMinionNotOnFieldPosition();
        squad->StopDrag();
    }
}

void BattleCard::StopDrag() {
    isDrag = false;
    const float scale = CalculateScale();
    BattleCardMinionsDragBehaviour* squad = dragMinions.Get();
    if (scale > 0) {
        ReturnToRow();
        return;
    }
    // With maxMana 10, 8 used and a cost of 3, the sum is 11 and the card must swap or go back. A
    // card already on the field is in the total and skips the test.
    if (!isMovingFromField && BattleDeckBehaviour::totalUsedMana() + ManaCost() > maxMana) {
        if (squad && squad->CanSwap(false)) {
            // Swap takes out the partner's mana and the next line adds this card's: 8 used, minus
            // 4, plus 3 leaves 7. The squad's own Update ends its drag on finding the pointer
            // released.
            squad->Swap();
            BattleDeckBehaviour::totalUsedMana() += ManaCost();
            isMovingFromField = true;
            SetVisible(false);
            return;
        }
        const Vec2 touch = PlacementScene::TouchPoint(runtime());
        ReturnToRow();
        if (deck && deck->manaBottle) deck->manaBottle->NotEnoughMana();
        PopupAlertBehaviour::ShowBattlePopupAlert(runtime(), touch.x, touch.y,
                                                  Database::Locales::Get(std::string(kRefusalText)), kRefusalTime);
        return;
    }
    if (!isMovingFromField) BattleDeckBehaviour::totalUsedMana() += ManaCost();
    isMovingFromField = true;
    SetVisible(false);
    if (squad) squad->StopDrag();
    if (ClientWorld* world = PlacementScene::World()) world->TutorialTapEvent();
}

void BattleCard::MoveUnderMouse(bool moveInDrag) {
    // With true, the squad hands its drag to the card. isMovingFromField stays set, so a release
    // over the row refunds the mana and one over the field does not charge it again.
    isDrag = moveInDrag;
    if (moveInDrag) BringViewToFront();
    SetViewAnchored(CanvasTouch() - shift);
}

void BattleCard::BringViewToFront() {
    if (viewTransform) viewTransform->object().SetAsLastSibling();
}

void BattleCard::GoBackOnSwap() {
    SetVisible(true);
    MoveUnderMouse(false);
    if (viewTransform) {
        viewTransform->SetLocalScale(startViewScale);
        Tween::KillOf(*viewTransform);
    }
    viewMove_.Kill();
    isMovingAfterSwap = true;
    // The slot has only just got its size back, so its position is read in the deferred call;
    // isMovingAfterSwap keeps SettleOnSlot out meanwhile. The mana is refunded by the squad's
    // Swap, not here.
    Invoke(0, [this] {
        if (!viewTransform) {
            isMovingAfterSwap = false;
            return;
        }
        viewMoveGoal_ = PlacementScene::AnchoredPositionAt(*viewTransform, SlotPosition());
        viewMove_ = Tween::Anchored(*viewTransform, viewMoveGoal_, kSwapReturnTime).Owner(*this).OnComplete([this] {
            isMovingAfterSwap = false;
        });
    });
    isMovingFromField = false;
}

void BattleCard::DisableNewTitle() {
    if (viewBehaviour) viewBehaviour->SetNew(false);
}

void BattleCard::Destroy() {
    dragMinions = {};
    // SetupCard put the view under CardsContainer, so it has to be destroyed apart from the slot.
    if (viewTransform) Engine::Destroy(viewTransform->object());
    Engine::Destroy(object());
}

void BattleCard::FinishPreparation() {
    if (isDrag) StopDrag();
    inputLocked_ = true;
}

}  // namespace Tarvex::Client
