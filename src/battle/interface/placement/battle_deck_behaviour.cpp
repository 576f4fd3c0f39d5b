/*
 * Builds the row of hand cards and their squads for the preparation phase, and takes them down
 * again. SetupDeck makes a squad and a card for each usable slot, links the two, then gives the
 * squads the full list. DestroyUnusedCards ends the phase, and ResetDeck empties both lists so
 * that another hand can be set up. The queries at the end read those lists, in part together with
 * the shared count of used mana. Start has to run before SetupDeck for the squads to receive the
 * shared title.
 */
#include "battle/interface/placement/battle_deck_behaviour.h"

#include <fmt/format.h>

#include "battle/interface/placement/battle_card.h"
#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/interface/placement/battle_card_titles.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Client {
namespace {

using Engine::Ref;

// One name serves both the search and the container made when the search fails, so a later search
// can find that one.
constexpr std::string_view kSquadsName = "Squads";

/// Instantiates `name` under `parent` and takes its `T`; a template without one is an error and leaves nothing.
template <class T>
Ref<T> Make(Engine::Runtime& runtime, const std::string& name, Engine::Object* parent, const std::string& objectName) {
    Ref<Engine::Object> made = runtime.templates().Instantiate(name, parent);
    if (!made) return {};
    Ref<T> part = made->Get<T>();
    if (!part) {
        Engine::Log::Error("the template {} has no {}", name, objectName);
        // Without its part the instance would stay in the scene with nothing referring to it.
        Engine::Destroy(*made);
        return {};
    }
    made->SetName(objectName);
    return part;
}

/// The battlefield's container of squads, an object "Squads" of a loaded scene; a new root of the active scene when
/// the field has none.
Ref<Engine::Object> FieldSquads(Engine::Runtime& runtime) {
    for (Engine::Scene* scene : runtime.scenes()) {
        if (Ref<Engine::Object> found = scene->FindObject(kSquadsName)) return found;
    }
    Engine::Scene* scene = runtime.activeScene();
    return scene ? Ref<Engine::Object>(scene->CreateObject(std::string(kSquadsName))) : Ref<Engine::Object>{};
}

}  // namespace

void BattleDeckBehaviour::Describe(Engine::Schema<BattleDeckBehaviour>& s) {
    s.Field("dragMinionsPrefabPrefab", &BattleDeckBehaviour::dragMinionsPrefabPrefab);
    s.Field("battleCardPrefab", &BattleDeckBehaviour::battleCardPrefab);
    s.Field("cardsContainer", &BattleDeckBehaviour::cardsContainer);
    s.Field("minionsContainer", &BattleDeckBehaviour::minionsContainer);
    s.Field("DownPanel", &BattleDeckBehaviour::DownPanel);
    s.Field("cardTitlePrefab", &BattleDeckBehaviour::cardTitlePrefab);
    s.Field("canvas", &BattleDeckBehaviour::canvas);
    s.Field("UICamera", &BattleDeckBehaviour::UICamera);
    s.Field("CardsContainer", &BattleDeckBehaviour::CardsContainer);
    s.Field("MinionPanelsContainer", &BattleDeckBehaviour::MinionPanelsContainer);
    s.Field("manaBottle", &BattleDeckBehaviour::manaBottle);
    s.Field("rowFit", &BattleDeckBehaviour::rowFit);
    s.Operation("SetupCards", &BattleDeckBehaviour::SetupCards);
    s.Operation("DestroyUnusedCards", &BattleDeckBehaviour::DestroyUnusedCards);
    s.Operation("ResetDeck", &BattleDeckBehaviour::ResetDeck);
}

void BattleDeckBehaviour::Awake() {
    if (!canvas) {
        // Inactive parents count too, so the canvas is found even while the interface is switched
        // off.
        if (Engine::Ref<Engine::Canvas> above = object().GetInParents<Engine::Canvas>(Engine::Inactive::Include)) {
            canvas = Ref<Engine::Object>(above->object());
        }
    }
    if (!CardsContainer) CardsContainer = Ref<Engine::Object>(object());
    if (!MinionPanelsContainer) MinionPanelsContainer = Ref<Engine::Object>(object());
}

void BattleDeckBehaviour::Start() {
    if (ClientWorld* world = PlacementScene::World()) {
        if (auto* flow = world->GetExistingSystem<StateMachineSystem>()) {
            Listen(flow->onRestartedBattleReady, [this] { ResetDeck(); });
        }
    }
    if (!cardTitlePrefab.empty()) {
        Engine::Object* parent = MinionPanelsContainer ? MinionPanelsContainer.Get() : &object();
        // SetupDeck hands this reference to the squads as it is at that moment. An empty prefab
        // name leaves the deck without a title, so later uses check for it.
        cardTitle = Make<BattleCardTitleBehaviour>(runtime(), cardTitlePrefab, parent, "CardTitle");
    }
}

void BattleDeckBehaviour::OnDestroy() {
    // The title hangs under MinionPanelsContainer, which may lie outside this object, so it would
    // not necessarily go with the deck.
    if (cardTitle) Engine::Destroy(cardTitle->object());
}

Engine::Camera* BattleDeckBehaviour::InterfaceCamera() const {
    if (UICamera) return UICamera.Get();
    return PlacementScene::MainCamera(runtime());
}

void BattleDeckBehaviour::SetupDeck(const Database::BattlePlayerHand& hand,
                                    const Database::BattleMinionStartPositions& positions) {
    // The count is static and also read by the cards' mana behaviour, so a new hand starts it from
    // zero before anything is built.
    totalUsedMana() = 0;
    if (!minionsContainer) minionsContainer = FieldSquads(runtime());
    // A maximum of zero is taken as having no profile; CanSummonAnyMinion then answers yes without
    // looking at costs.
    hasProfile_ = PlacementScene::MaxMana() > 0;
    if (rowFit) rowFit->Fit();
    for (uint8_t slot = 0; slot < Database::BattlePlayerHand::length; ++slot) {
        const Database::BinaryBattleCard entry = hand.Get(slot);
        // Index 0 marks an empty slot. Skipped slots make list positions differ from slot numbers:
        // with only slots 0 and 2 filled, the second entry is still named Squad2 and takes start
        // position 2.
        if (entry.index == 0) continue;
        Database::BinaryCard card;
        if (!Database::Cards::Instance().Get(entry.index, card)) {
            Engine::Log::Error("Cant find card with index {}", entry.index);
            continue;
        }
        Ref<BattleCardMinionsDragBehaviour> squad = Make<BattleCardMinionsDragBehaviour>(
            runtime(), dragMinionsPrefabPrefab, minionsContainer.Get(), fmt::format("Squad{}", slot));
        if (!squad) continue;
        Ref<BattleCard> hand_card =
            Make<BattleCard>(runtime(), battleCardPrefab, cardsContainer.Get(), fmt::format("Card{}", slot));
        if (!hand_card) {
            // A squad is kept only together with its card, so both lists grow in step and equal
            // positions belong together.
            Engine::Destroy(squad->object());
            continue;
        }
        squad->minionPanelsContainer = MinionPanelsContainer;
        // The squad is initialised before the card's Init receives it; SetBattleCard closes the
        // link from the other side once the card is ready.
        squad->Init(slot, card, positions.Get(slot), cardTitle);
        minions.push_back(squad);
        hand_card->Init(*this, slot, card, *squad);
        cards.push_back(hand_card);
        squad->SetBattleCard(*hand_card);
    }
    // A second pass, because the list is complete only after the last slot; passed from the loop
    // above, it would lack the squads of later slots.
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (squad) squad->SetCardsList(minions);
    }
}

void BattleDeckBehaviour::SetupCards() {
    for (const Ref<BattleCard>& card : cards) {
        if (card) card->SetupCard();
    }
}

void BattleDeckBehaviour::DestroyUnusedCards() {
    for (const Ref<BattleCard>& card : cards) {
        if (card) card->FinishPreparation();
    }
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (!squad) continue;
        // Locked before the drag is stopped, so that no new touch can pick the squad up again.
        squad->LockInput();
        if (squad->IsDrag()) squad->StopDrag();
    }
    // Positions go out only after every drag has ended, since a dropped squad can push others
    // aside and change where they stand.
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (squad) squad->SendPendingPosition();
    }
    // Comes last because it makes squad objects inactive, and their final positions have to be
    // sent before that.
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (squad) squad->DestroyMinionsIfNeeded();
    }
    if (cardTitle) cardTitle->Hide();
}

void BattleDeckBehaviour::ResetDeck() {
    for (const Ref<BattleCard>& card : cards) {
        if (card) card->Destroy();
    }
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (squad) squad->Destroy();
    }
    // The shared title stays for the next hand, and the used mana is left as it is until SetupDeck
    // zeroes it.
    cards.clear();
    minions.clear();
}

bool BattleDeckBehaviour::CanSummonAnyMinion() const {
    // Without a mana limit, or with no cards at all, the answer is yes.
    if (!hasProfile_ || cards.empty()) return true;
    const int32_t free = PlacementScene::MaxMana() - totalUsedMana();
    for (const Ref<BattleCard>& card : cards) {
        // Placed cards are skipped, as their cost is already in the used mana. With a maximum of
        // 10 and 7 used, a card of 3 left in the row still fits, while cards of 4 and 5 alone give
        // false.
        if (card && !card->IsMovingFromField() && card->ManaCost() <= free) return true;
    }
    return false;
}

int BattleDeckBehaviour::MaxManaCostCardOnField() const {
    // Stays 0 when nothing is placed, and a card short of mana then never counts as able to
    // replace.
    int most = 0;
    for (const Ref<BattleCard>& card : cards) {
        if (card && card->IsMovingFromField()) most = std::max(most, card->ManaCost());
    }
    return most;
}

Engine::Object* BattleDeckBehaviour::GetInDeckMinion(int preferredCard) const {
    Engine::Object* last = nullptr;
    for (const Ref<BattleCard>& card : cards) {
        if (!card || card->IsMovingFromField()) continue;
        // A preferred card of 0 means no preference. With cards 5, 9 and 12 in the row, asking for
        // 9 returns its object, while 0 or an absent 7 falls back to the last one, 12. An empty
        // row gives null.
        if (preferredCard != 0 && card->CardIndex() == preferredCard) return &card->object();
        last = &card->object();
    }
    return last;
}

Engine::Object* BattleDeckBehaviour::GetOnFieldMinion(int preferredCard) const {
    Engine::Object* last = nullptr;
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        // Being on the field is judged by the squad's hidden flag here, not by the card's state as
        // in GetInDeckMinion, and the result is the squad's object rather than the card's.
        if (!squad || squad->IsHidden()) continue;
        if (preferredCard != 0 && squad->CardIndex() == preferredCard) return &squad->object();
        last = &squad->object();
    }
    return last;
}

Engine::Object* BattleDeckBehaviour::GetOnFieldMinionByMana(int mana) const {
    Engine::Object* last = nullptr;
    for (const Ref<BattleCardMinionsDragBehaviour>& squad : minions) {
        if (!squad || squad->IsHidden()) continue;
        // The first squad of exactly this cost wins. Since 0 means no preference, a squad that
        // costs 0 cannot be asked for by its cost; the last visible squad is returned instead.
        if (mana != 0 && squad->ManaCost() == mana) return &squad->object();
        last = &squad->object();
    }
    return last;
}

}  // namespace Tarvex::Client
