#pragma once

#include <cstdint>
#include <optional>

#include "data/database/design_data.h"
#include "devserver/game/battle_setup.h"

namespace Tarvex::Server {

/// How well a computer opponent plays at a player's rating, 0 to 1: 0 on the tutorial field and the first arena,
/// where it holds back, then rising with the rating through the arenas above.
float OpponentSkill(uint32_t rating, const Database::DesignData& design);

/// The opponent of a player at `rating`, drawn from the design data: for the tutorial battle the tutorial field's
/// bot, otherwise one of the regular bots of the player's arena (the battlefield of the rating), with the bot's hero
/// and deck, a name from the bot names and a rating within the matchmaking's spread of the player's; its placing
/// budget and how often it thinks grow with the rating (`OpponentSkill`). Nothing when the design holds no bot.
std::optional<BattleSeat> FindOpponent(uint32_t rating, bool tutorial, const Database::DesignData& design,
                                       uint64_t seed);

}  // namespace Tarvex::Server
