/*
 * Builds the sandbox's row of cards and passes clicks on them to the unit editor. At start the
 * list makes one card from the template for each entry of the card database, places it and
 * subscribes to its onRightClick. A secondary click or a long press then sends the card's index
 * through that event, and the editor opens that unit's stats.
 */
#include "battle/interface/screens/sandbox_cards.h"

#include "battle/interface/placement/battle_card_view_behaviour.h"
#include "battle/interface/screens/sandbox_unit_editor.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

void BattleCardDragBehaviour::Init(const Database::BinaryCard& card) {
    // Stored whether or not there is a view, because the click handlers send the index from this
    // copy.
    binaryCard = card;
    isInited = true;
    if (viewBehaviour) viewBehaviour->Init(card);
}

void BattleCardDragBehaviour::OnSecondaryClick(const Engine::PointerEventData&) {
    // A disabled collider mutes the card; a card without a collider always answers.
    if (collider && !collider->enabled()) return;
    onRightClick.Invoke(binaryCard.index);
}

// A long press raises the same event as a secondary click, so both open the same editor.
void BattleCardDragBehaviour::OnLongPress(const Engine::PointerEventData&) {
    if (collider && !collider->enabled()) return;
    onRightClick.Invoke(binaryCard.index);
}

Vec2 SandboxCardsListBehaviour::CardPosition(int index, Vec2 size) {
    // Half a width in and a fifth of the height down: a 200 by 300 card at index 0 lands at (100,
    // -60), and each further index adds kCardStep to x.
    return {size.x / 2 + static_cast<float>(index) * kCardStep, size.y / -5};
}

void SandboxCardsListBehaviour::Start() {
    cardsList_.clear();
    float templateWidth = 0;
    int index = 0;
    for (const Database::BinaryCard& card : Database::Cards::Instance().List()) {
        Engine::Ref<Engine::Object> made = runtime().templates().Instantiate(SandboxCardPrefab, &object());
        Engine::Ref<BattleCardDragBehaviour> view = made ? made->Get<BattleCardDragBehaviour>() : nullptr;
        // Covers both a template that could not be made and one that lacks the component.
        if (!view) {
            Log::Error("the sandbox card template {} has no BattleCardDragBehaviour", SandboxCardPrefab);
            return;
        }
        if (Engine::RectTransform* rect = made->transform().rect()) {
            templateWidth = rect->sizeDelta.x;
            rect->anchoredPosition = CardPosition(index, rect->sizeDelta);
        }
        view->IndexInHand(index);
        view->Init(card);
        if (view->viewBehaviour) view->viewBehaviour->SetGray(false);
        // The handler holds its own copy of the reference and checks it at the time of the click,
        // so a list without an editor simply ignores it.
        Engine::Ref<SandboxUnitEditorBehaviour> editor = unitEditor;
        view->onRightClick.Add(*this, [editor](uint16_t id) {
            if (editor) editor->OpenUnitStats(id);
        });
        cardsList_.push_back(view);
        ++index;
    }
    if (Engine::RectTransform* rect = transform().rect()) {
        // Uses the width of the last card made: ten cards of 200 give 2000 plus kExtraWidth, and
        // an empty database gives kExtraWidth alone.
        rect->sizeDelta.x = templateWidth * static_cast<float>(cardsList_.size()) + kExtraWidth;
    }
}

void SandboxCardsDisableBehaviour::Update() {
    if (!boxCollider || !center) return;
    const bool touchable = Touchable(transform().position().x, center->position().x, invert);
    // Runs every frame, so the collider is touched only when the answer changes.
    if (boxCollider->enabled() != touchable) boxCollider->SetEnabled(touchable);
}

}  // namespace Tarvex::Client
