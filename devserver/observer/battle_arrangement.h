#pragma once

#include <cstdint>
#include <optional>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/observer_records.h"
#include "devserver/game/battle_setup.h"
#include "devserver/game/game_server.h"

namespace Tarvex::Server {

/// The lowest arena of the ladder: the first battlefield of the table, or 1 when the table is empty.
uint16_t LowestBattlefield(const Database::DesignData& design);

/// The battle that a search arranges for a profile: its active deck, hero and levels and its saved start positions
/// against a computer opponent of its arena (`FindOpponent`), or the tutorial's for a tutorial battle. Nothing when
/// the design holds no bot.
std::optional<BattleSetup> ArrangeBattle(const Database::PlayerProfileInstance& profile,
                                         const Database::DesignData& design, uint64_t seed, bool tutorial = false);

/// A scripted tutorial battle's hand: the deck's empty slots take the tutorial field's cards that the hand lacks, in
/// their order, at level 1 and unplaced, so that the steps find cards to summon and swap with (card 5 among them).
/// When the tutorial's script waits for the player to place a squad, no squad of the hand starts placed.
void FillTutorialHand(BattleSeat& human, const Database::DesignData& design, uint16_t tutorial);

/// What the battle-ready reply (59) says of the computer opponent of an arranged battle.
Database::ObserverBattlePlayer DescribeOpponent(const BattleSeat& opponent, uint32_t rating);

/// The result message's content (64 or 65) for a battle that ended, on the profile as it stands.
Database::BattleRatingResultReward ResultOf(const BattleOutcome& outcome,
                                            const Database::PlayerProfileInstance& profile,
                                            const Database::BattlePlayerProfileHero& hero);

}  // namespace Tarvex::Server
