/*
 * Checks how BattleDeckBehaviour turns a hand into cards and squads, and when a card greys for
 * want of mana. Small squad and card templates go into an in-memory content source, from which the
 * deck builds its objects by name. SetUpHand supplies the hand, the start positions and the pooled
 * units, then runs two frames so that the squads can find their units before a test looks. The
 * mana spent is the static totalUsedMana, which one test overwrites to choose how much is free.
 */
#include <gmock/gmock.h>

#include "app/app/register_all.h"
#include "battle/interface/placement/battle_card.h"
#include "battle/interface/placement/battle_deck_behaviour.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/templates.h"
#include "tests/battle/interface/placement/placement_fixture.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Client {
namespace {

constexpr uint16_t kPlaced = 3;  // cost 2
constexpr uint16_t kInRow = 2;   // cost 3
// Has no card record, so the deck must log it and leave its slot without a card or squad.
constexpr uint16_t kUnknownCard = 999;

class BattleDeckTest : public PlacementFixture {
protected:
    BattleDeckTest() {
        // The behaviours are registered first because the templates below refer to them by name.
        App::RegisterAll(runtime.registry());
        content.Add(
            "squad",
            "name: Squad\nwith: {BattleCardMinionsDragBehaviour: {collider: .}, CapsuleCollider: {radius: 1.25}}\n");
        content.Add(
            "card",
            "name: Card\nrect: {size: [150, 196]}\n"
            "with: {BattleCard: {viewBehaviour: View, manaBehaviour: View, viewTransform: View, collider: .},"
            " BoxCollider: {size: [150, 196, 200]}}\n"
            "children:\n"
            "  - name: View\n"
            "    rect: {anchor: bottom-left, at: [75, 98], size: [150, 196]}\n"
            "    with: {BattleCardViewBehaviour: {}, BattleCardManaBehaviour: {replaceIcon: Replace, manaIcon: Mana}}\n"
            "    children: [{name: Replace, active: false}, {name: Mana}]\n");
        runtime.templates().SetSource(&content);
        Engine::Object& hand = scene.CreateObject("Hand");
        hand.Add<Engine::Canvas>();
        deck = &hand.Add<BattleDeckBehaviour>();
        // Both names must match the keys given to content above.
        deck->dragMinionsPrefabPrefab = "squad";
        deck->battleCardPrefab = "card";
        deck->cardsContainer = Engine::Ref<Engine::Object>(hand.CreateChild("Row"));
        deck->minionsContainer = Engine::Ref<Engine::Object>(hand.CreateChild("Squads"));
    }

    /// A hand of the placed card in slot 0, nothing in slot 1, the row's card in slot 2 and an unknown card in 3,
    /// with the units of the two known cards in the pool.
    void SetUpHand() {
        Database::BattlePlayerHand hand;
        hand.Set(0, {.level = 1, .index = kPlaced});
        hand.Set(2, {.level = 1, .index = kInRow});
        hand.Set(3, {.level = 1, .index = kUnknownCard});
        Database::BattleMinionStartPositions positions;
        // The lowest float in x marks a slot as not placed. All eight start that way and only slot
        // 0 then gets a real position, so its card alone counts as standing on the field.
        for (uint8_t slot = 0; slot < 8; ++slot) positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
        positions.Set(0, {-8, 1});
        for (const uint16_t card : {kPlaced, kInRow}) {
            Database::BinaryCard record;
            Database::Cards::Instance().Get(card, record);
            for (size_t unit = 0; unit < record.entities.size(); ++unit) {
                Engine::Object& object = pooler->Minions->object().CreateChild("Unit");
                // The start (-8, 1) is a point on the ground, x and z, so the placed card's units
                // stand at (-8, 0, 1). The row's units wait away from it, at x -30.
                object.transform().SetPosition(card == kPlaced ? Vec3(-8, 0, 1) : Vec3(-30, 0, 0));
                // The card number tells a squad's units from those of the other card, as all of
                // them share one pool.
                object.Add<ProbeUnit>().card = card;
            }
        }
        // Opened before SetupDeck, because the message about the unknown card is written during
        // that call.
        Testing::LogCapture log;
        deck->SetupDeck(hand, positions);
        EXPECT_TRUE(log.Contains("Cant find card with index 999"));
        Frames(2);
    }

    Testing::MemoryContent content;
    BattleDeckBehaviour* deck = nullptr;
};

TEST_F(BattleDeckTest, TheHandBuildsACardAndASquadForEveryKnownCardInItsSlot) {
    // A deck without cards counts as able to summon, both here and again after ResetDeck below.
    EXPECT_TRUE(deck->CanSummonAnyMinion()) << "before the set-up";
    SetUpHand();
    ASSERT_EQ(deck->Cards().size(), 2u);
    ASSERT_EQ(deck->Minions().size(), 2u);
    EXPECT_EQ(deck->Cards()[0]->IndexInDeck(), 0);
    EXPECT_EQ(deck->Cards()[1]->IndexInDeck(), 2) << "the hand slot, not the list position";
    EXPECT_TRUE(deck->Cards()[0]->IsMovingFromField());
    EXPECT_FALSE(deck->Cards()[1]->IsMovingFromField());
    // Slot 0 uses 2 mana; the card still in the row adds nothing to the total.
    EXPECT_EQ(BattleDeckBehaviour::totalUsedMana(), Cost(kPlaced)) << "the placed card's cost, once";
    EXPECT_FALSE(deck->Minions()[0]->IsHidden());
    EXPECT_TRUE(deck->Minions()[1]->IsHidden()) << "a card in the row hides its squad once its units are found";
    EXPECT_EQ(deck->MaxManaCostCardOnField(), Cost(kPlaced));
    // The index runs over the cards still in the row, not over the whole list, so 0 finds the card
    // at list position 1. GetOnFieldMinion likewise counts only placed squads.
    EXPECT_EQ(deck->GetInDeckMinion(0), &deck->Cards()[1]->object());
    EXPECT_EQ(deck->GetOnFieldMinion(0), &deck->Minions()[0]->object());
    EXPECT_EQ(deck->GetOnFieldMinionByMana(Cost(kPlaced)), &deck->Minions()[0]->object());
    EXPECT_TRUE(deck->CanSummonAnyMinion());

    deck->ResetDeck();
    Frame();
    EXPECT_TRUE(deck->Cards().empty());
    EXPECT_TRUE(deck->Minions().empty());
    EXPECT_TRUE(deck->CanSummonAnyMinion()) << "no cards";
}

TEST_F(BattleDeckTest, ACardShortOfManaGreysUnlessAPlacedSquadCouldMakeRoomForIt) {
    SetUpHand();
    // Taken from the profile, so the two cases below are set by what is left free and not by a
    // fixed maximum.
    const int budget = world.Profile().MaxMana();
    BattleCard& card = *deck->Cards()[1];
    // Inactive in the template; it shows when the card is affordable only by giving up a placed
    // squad.
    Engine::Object& replace = *card.viewTransform->object().Find("Replace");

    BattleDeckBehaviour::totalUsedMana() = budget;  // nothing free; the placed squad (2) cannot make room for 3
    // The total was written directly, so a frame has to run before the card's look follows it.
    Frame();
    EXPECT_TRUE(card.viewBehaviour->IsGray());
    EXPECT_FALSE(replace.activeSelf());
    EXPECT_FALSE(deck->CanSummonAnyMinion());

    BattleDeckBehaviour::totalUsedMana() = budget - 1;  // 1 free, and 2 back from the placed squad: enough for 3
    Frame();
    EXPECT_FALSE(card.viewBehaviour->IsGray());
    EXPECT_TRUE(replace.activeSelf());
}

}  // namespace
}  // namespace Tarvex::Client
