/*
 * Builds both seats of a battle from the profile and the design, and turns seats and outcomes into
 * the records sent to the client. `ArrangeBattle` looks for the opponent first and then reads the
 * human seat from the active deck. `FillTutorialHand` works afterwards on such a finished seat and
 * relies on its cards being packed from slot 0 up to `real_length`. The profile is only read here.
 */
#include "devserver/observer/battle_arrangement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "data/battle/squad_formation.h"
#include "devserver/observer/opponents.h"

namespace Tarvex::Server {

using Database::PlayerProfileInstance;

namespace {

/// A slot that has no saved position is left unplaced.
constexpr Database::BattleMinionStartPosition kUnplaced{std::numeric_limits<float>::lowest(), 0};

// Packs the deck's filled slots together, so `count` numbers the seat's slots and `slot` the saved
// deck's. A list of {7, 0, 9} gives seat slots 0 and 1, with the positions saved for deck slots 0
// and 2.
BattleSeat HumanSeat(const PlayerProfileInstance& profile) {
    BattleSeat seat;
    seat.player = profile.id();
    seat.name.Assign(profile.name());
    const Database::PlayerProfileDeck& deck = profile.sets.At(profile.config.deck());
    const Database::PlayerProfileHero* hero = profile.heroes.Find(deck.heroID());
    // A hero that the profile doesn't hold still plays, at level 1; the cards below follow the
    // same rule.
    seat.hero = {.index = deck.heroID(), .level = hero ? hero->level() : uint8_t{1}};
    uint8_t count = 0;
    for (int32_t slot = 0; slot < deck.list().Count() && count < Database::BattlePlayerDeck::length; ++slot) {
        const uint16_t card = deck.list().At(slot);
        if (card == 0) continue;
        const Database::PlayerProfileCard* owned = profile.cards.Find(card);
        seat.deck.Set(count, {.level = owned ? owned->level() : uint8_t{1}, .index = card});
        // The saved positions may be fewer than the deck's slots, so the index is checked before
        // it is read.
        const bool saved = slot < deck.positions().Count();
        seat.positions.Set(count,
                           saved ? Database::BattleMinionStartPosition{static_cast<float>(deck.positions().At(slot).x),
                                                                       static_cast<float>(deck.positions().At(slot).y)}
                                 : kUnplaced);
        ++count;
    }
    // The slots past the last card are marked too, because a default position could be taken for a
    // real place on the field.
    for (uint8_t slot = count; slot < Database::BattleMinionStartPositions::length; ++slot) {
        seat.positions.Set(slot, kUnplaced);
    }
    seat.deck.real_length = count;
    return seat;
}

}  // namespace

uint16_t LowestBattlefield(const Database::DesignData& design) {
    // Returns in the first round of the loop, so the table's own order decides which battlefield
    // counts as lowest.
    for (const auto& [index, field] : design.battlefields.Records()) return index;
    return 1;
}

// Clears positions first and adds cards second. The two steps are independent: without a script
// the positions stay, and without a tutorial field no card is added.
void FillTutorialHand(BattleSeat& human, const Database::DesignData& design, uint16_t tutorial) {
    if (const Database::BinaryTutorial* script = design.tutorial.Find(tutorial)) {
        const bool placing = std::ranges::any_of(script->events, [](const Database::BinaryTutorialEvent& event) {
            return event.trigger == Database::TutorialEventTrigger::OnPlayerMinionSpawn;
        });
        if (placing) {
            for (uint8_t slot = 0; slot < Database::BattleMinionStartPositions::length; ++slot)
                human.positions.Set(slot, kUnplaced);
        }
    }
    const auto arenas = design.components.First<Database::ArenaSettings>();
    const Database::BinaryBattlefields* field = design.battlefields.Find(arenas.tutorial);
    if (!field) return;
    Database::BattlePlayerDeck& hand = human.deck;
    // Reads the hand by reference, so it also sees cards added by the loop below; a card listed
    // twice in the field is added once.
    const auto holds = [&](uint16_t card) {
        for (uint8_t slot = 0; slot < hand.real_length; ++slot) {
            if (hand.Get(slot).index == card) return true;
        }
        return false;
    };
    for (const uint16_t card : field->cards) {
        if (hand.real_length >= Database::BattlePlayerDeck::length) break;
        // Cards missing from the design are passed over without using up a slot, and so are empty
        // entries.
        if (card == 0 || holds(card) || !design.cards.Find(card)) continue;
        hand.Set(hand.real_length, {.level = 1, .index = card});
        human.positions.Set(hand.real_length, kUnplaced);
        ++hand.real_length;
    }
}

std::optional<BattleSetup> ArrangeBattle(const PlayerProfileInstance& profile, const Database::DesignData& design,
                                         uint64_t seed, bool tutorial) {
    std::optional<BattleSeat> opponent = FindOpponent(profile.rating.current(), tutorial, design, seed);
    // The search for an opponent is the only step that can fail, so the human seat isn't built
    // before it has succeeded. The same seed picks the opponent and goes into the setup.
    if (!opponent) return std::nullopt;
    return BattleSetup{.battlefield = LowestBattlefield(design),
                       .human = HumanSeat(profile),
                       .opponent = std::move(*opponent),
                       .seed = seed};
}

// The caller supplies the rating, which a seat doesn't carry; it stands for both the current and
// the best rating.
Database::ObserverBattlePlayer DescribeOpponent(const BattleSeat& opponent, uint32_t rating) {
    Database::ObserverBattlePlayer described;
    described.profile.is_bot = true;
    described.profile.name = opponent.name;
    described.profile.rating.current = rating;
    described.profile.rating.max = rating;
    described.profile.hero.index = opponent.hero.index;
    described.profile.hero.level = opponent.hero.level;
    described.deck = opponent.deck;
    described.positions = opponent.positions;
    return described;
}

// Fills in the ratings, the result and the hero only; coins, cards and box keep the record's
// defaults.
Database::BattleRatingResultReward ResultOf(const BattleOutcome& outcome, const PlayerProfileInstance& profile,
                                            const Database::BattlePlayerProfileHero& hero) {
    Database::BattleRatingResultReward reward;
    reward.rating = profile.rating.current();
    reward.maxRating = profile.rating.max();
    reward.isWinner = outcome.victory;
    reward.result = outcome.result;
    reward.hero = hero;
    return reward;
}

}  // namespace Tarvex::Server
