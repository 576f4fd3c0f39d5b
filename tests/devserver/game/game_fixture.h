/*
 * Builds the battle that the game tests share, with kPlayer and hero 1 against the computer as
 * player 0 with hero 2, on a fixed battlefield and seed.
 */
#pragma once

#include <limits>

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/game/battle_setup.h"
#include "devserver/observer/design_tables.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server::Testing {

inline constexpr uint32_t kPlayer = 77;

/// Cards 1 to 8 at level 1; the first two squads start placed, the others unplaced.
inline BattleSeat Seat(uint32_t player, uint16_t hero, uint8_t cards = 8) {
    BattleSeat seat;
    seat.player = player;
    seat.name.Assign(player != 0 ? "Player" : "Computer");
    seat.hero = {.index = hero, .level = 1};
    // Cards beyond this length stay undealt; with 0 both sides have only their heroes.
    seat.deck.real_length = cards;
    for (uint8_t slot = 0; slot < 8; ++slot) {
        if (slot < cards) seat.deck.Set(slot, {.level = 1, .index = static_cast<uint16_t>(slot + 1)});
        // The lowest float as x marks a slot as unplaced; every slot gets it, then the first two
        // are overwritten if they hold cards.
        seat.positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
    }
    if (cards > 0) seat.positions.Set(0, {-6.f, 3.f});
    if (cards > 1) seat.positions.Set(1, {-6.f, -3.f});
    return seat;
}

inline BattleSetup ArrangedBattle(uint8_t cards = 8) {
    return {.battlefield = 1, .human = Seat(kPlayer, 1, cards), .opponent = Seat(0, 2, cards), .seed = 7};
}

}  // namespace Tarvex::Server::Testing
