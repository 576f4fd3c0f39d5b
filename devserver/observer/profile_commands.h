#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/observer_records.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// What a profile command did, for the answers: 78 for each currency change, 79 for a refusal, then the profile.
struct CommandOutcome {
    /// The command was understood; the profile (changed or not) goes back whole.
    bool understood = false;
    std::vector<Database::ObserverPlayerCurrencyChangeEventInfo> currencyChanges;
    std::optional<Database::CommandError> refusal;
    /// A loot box opened by the command: its loot result (66) goes before the profile.
    std::optional<Database::PlayerUpdateLootEvent> loot;
    /// A card swapped for a card: the profile goes a moment later (kCardSwapAnswerDelayMs), once the client has
    /// moved both cards.
    bool answerLater = false;
};

/// Adds account experience and takes the levels it reaches.
void GainAccountExperience(Database::PlayerProfileInstance& profile, Database::DesignData& design, uint32_t experience);

/// Applies profile command 62 (its cursor after the type byte) to the profile with the client's own formulas, at
/// `now`. Groups handled here: deck, hero, loot, arena, account, analytics, app version, rate-us and advertising
/// (`random` draws what a loot box holds). Any other group, or an operation that names what the profile lacks, changes
/// nothing.
CommandOutcome ApplyUserCommand(Database::NetworkMessageRaw& command, Database::PlayerProfileInstance& profile,
                                Database::DesignData& design, const std::string& applicationVersion,
                                Engine::Random& random, Engine::UtcTime now);

}  // namespace Tarvex::Server
