#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/interface/placement/hand_row_fit.h"
#include "battle/interface/placement/mana_displays.h"
#include "data/battle/battle_records.h"
#include "data/lifetimes.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class BattleCard;
class BattleCardMinionsDragBehaviour;
class BattleCardTitleBehaviour;

/// The hand of the preparation phase: it builds a card and a squad for every card of the battle record's hand,
/// keeps the mana spent on placed squads, and answers the Fight-button shine, the opening sequence and the
/// tutorials.
///
/// The scene references that cards and squads share live here too: the battle canvas, the interface camera
/// (the battle camera when unset), the container over the whole canvas that card views move in, the container of
/// the squads' labels, and the mana bottle.
class BattleDeckBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleDeckBehaviour>& s);

    /// The summed cost of every squad that counts as on the field: one value that every squad, card and mana view
    /// reads, belonging to the battle (0 again when a battle restarts or is left).
    static int32_t& totalUsedMana() {
        return Database::BattleLifetime().Of<Database::Held<BattleDeckBehaviour, int32_t>>().value;
    }

    void SetupDeck(const Database::BattlePlayerHand& hand, const Database::BattleMinionStartPositions& positions);
    void SetupCards();
    /// End of preparation: any drag ends as a release, pending positions go out, every squad goes inactive (with
    /// the units of squads left in the row) and the hand takes no more touches.
    void DestroyUnusedCards();
    void ResetDeck();

    bool CanSummonAnyMinion() const;
    int MaxManaCostCardOnField() const;
    /// For the tutorials: a card in the row, a visible squad, or a visible squad of that cost.
    Engine::Object* GetInDeckMinion(int preferredCard) const;
    Engine::Object* GetOnFieldMinion(int preferredCard) const;
    Engine::Object* GetOnFieldMinionByMana(int mana) const;

    const std::vector<Engine::Ref<BattleCard>>& Cards() const { return cards; }
    const std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>>& Minions() const { return minions; }
    BattleCardTitleBehaviour* CardTitle() const { return cardTitle.Get(); }

    /// The camera that sees the hand row: `UICamera`, else the battle camera.
    Engine::Camera* InterfaceCamera() const;

    // Content.
    std::string dragMinionsPrefabPrefab;
    std::string battleCardPrefab;
    Engine::Ref<Engine::Object> cardsContainer;
    /// Where squads are made: the battlefield's "Squads" when unset.
    Engine::Ref<Engine::Object> minionsContainer;
    Engine::Ref<Engine::Object> DownPanel;
    std::string cardTitlePrefab;
    Engine::Ref<Engine::Object> canvas;
    Engine::Ref<Engine::Camera> UICamera;
    Engine::Ref<Engine::Object> CardsContainer;
    Engine::Ref<Engine::Object> MinionPanelsContainer;
    Engine::Ref<BattleManaLeftBehaviour> manaBottle;
    /// Fitted to the screen before the cards are made; none keeps the row as authored.
    Engine::Ref<HandRowFit> rowFit;

protected:
    /// An unset `canvas` is the canvas above the hand; unset containers are the hand itself.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Whether a profile mirror was there at set-up.
    bool hasProfile_ = false;
    std::vector<Engine::Ref<BattleCard>> cards;
    std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>> minions;
    Engine::Ref<BattleCardTitleBehaviour> cardTitle;
};

}  // namespace Tarvex::Client
