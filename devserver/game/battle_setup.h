#pragma once

#include <cstdint>

#include "data/battle/battle_records.h"

namespace Tarvex::Server {

/// One side of an arranged battle, as the matchmaker describes it.
struct BattleSeat {
    /// The profile id; the client's authorisation (3) carries it. 0 for a computer opponent.
    uint32_t player = 0;
    Database::FixedString64 name;
    Database::BattlePlayerProfileHero hero;
    /// The hand is the deck's first eight cards.
    Database::BattlePlayerDeck deck;
    /// Where each hand slot's squad starts, in left-half coordinates; a slot whose x is the lowest float has none.
    Database::BattleMinionStartPositions positions;
    /// The rating that the search tells of this side.
    uint32_t rating = 0;
    /// The mana a computer opponent may spend on its placing; 0 takes the settings' start value.
    uint8_t placingMana = 0;
    /// How well a computer opponent plays, 0 to 1. At 0 it opens with no more than the play's start mana, which it
    /// then lacks in the play, and on the first arenas holds back; above 0 it places its whole `placingMana` besides
    /// its play mana, opening on the lane where the human's placed squads are weakest.
    float skill = 0;
    /// How often a computer opponent decides in the play; 0: every step.
    uint8_t thinksPerSecond = 0;
    /// A computer opponent opens its shooters on the lane of the fighter before them, behind it.
    bool shootersBehindFighters = false;
};

/// Everything the game server needs to run one battle between a client and the computer.
struct BattleSetup {
    uint16_t battlefield = 0;
    BattleSeat human;
    BattleSeat opponent;
    /// The human plays the right half (the field is mirrored for it on the client).
    bool humanOnRight = false;
    /// The play's regular time is the shortest allowed, so that additional time comes soon.
    bool shortPlay = false;
    /// The debug sandbox: no clock, no cards of the computer's, and the human spawns squads and casts any hero skill
    /// (sandbox_battle.cpp).
    bool sandbox = false;
    /// The battle tutorial whose events the game server plays out (message 18), 0 for none.
    uint16_t tutorial = 0;
    uint64_t seed = 1;
};

}  // namespace Tarvex::Server
