#pragma once

#include <string_view>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/observer_records.h"
#include "devserver/game/game_server.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// Results that a journey scripts for the next battle that ends, by name; each holds for that one result.
struct ResultSwitches {
    bool card = false;         ///< "reward-card": a won battle also gives copies of a card of the arena
    bool box = false;          ///< "reward-box": a won battle gives a loot box whatever the victories count
    bool newArena = false;     ///< "new-arena": a won battle lifts the rating into the next arena
    bool collectable = false;  ///< "reward-collectable": a won battle lifts the rating past the arena's next reward
};

/// Sets the switch of that name; false, and nothing changed, for a name that is none of the above.
bool SetResultSwitch(ResultSwitches& switches, std::string_view name);

/// A box for every this many wins.
inline constexpr uint32_t kWinsForBox = 3;
/// The copies of a card that a card reward gives.
inline constexpr uint16_t kRewardCardCopies = 2;

/// Applies a battle's end to the profile with the arena's rating rules, and says what it gave, as the result
/// message (64 or 65) carries it: on a win the arena's rating and coins, one more win, and a loot box from the
/// queue into the first free slot every kWinsForBox wins; on a defeat the arena's loss of rating, never below 0.
/// A win's stars count towards the battle pass while a season runs at `now`; no rating reaches the locked arena;
/// a best rating that reaches a new arena starts the arena booster. The switches that applied are cleared.
Database::BattleRatingResultReward ApplyBattleResult(const BattleOutcome& outcome,
                                                     Database::PlayerProfileInstance& profile,
                                                     const Database::DesignData& design, ResultSwitches& switches,
                                                     Engine::UtcTime now);

/// The result of a tutorial battle, which is practice: the message tells how it went, and the profile keeps its
/// rating, coins, boxes and battle count, so that no arena reward or box calls the player away from the tutorial
/// battles still to come.
Database::BattleRatingResultReward TutorialBattleResult(const BattleOutcome& outcome,
                                                        const Database::PlayerProfileInstance& profile);

/// The end of tutorial battle `tutorial` (1-based), whatever its result: the profile's battle-tutorial stage is at
/// least that number afterwards, so the next request is for the tutorial after it, and the stage never falls. It
/// rises no higher than `tutorials`, the design's number of tutorial battles, at which the tutorial is over.
void FinishTutorialBattle(Database::PlayerProfileInstance& profile, uint16_t tutorial, uint16_t tutorials);

/// What the menu tutorial needs once the battle tutorial is over: a box from the queue (whose first boxes unlock in
/// seconds) in the first free slot when no slot holds one, and a best rating that reaches the first reward of the
/// lowest arena.
void GrantMenuTutorialStart(Database::PlayerProfileInstance& profile, const Database::DesignData& design);

}  // namespace Tarvex::Server
