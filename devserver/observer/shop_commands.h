#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/network_message_raw.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// The boxes that paid special offers still owe, by profile and offer: one for each purchase of an offer whose
/// reward holds a box, until the client claims it (62 {5, 7}). The book lives in a file beside the profiles, so that
/// a box paid for outlasts the connection that bought it and a restart of the server.
class OfferBoxBook {
public:
    /// Reads the file; a line that does not parse is left out.
    explicit OfferBoxBook(std::filesystem::path file);
    /// One more box owed. False when the file cannot be written: the box is still owed while the server runs.
    bool Owe(uint32_t profile, uint16_t offer);
    /// Takes one box owed; false when none is.
    bool Take(uint32_t profile, uint16_t offer);
    uint16_t Owed(uint32_t profile, uint16_t offer) const;

private:
    bool Write() const;

    std::filesystem::path file_;
    std::map<std::pair<uint32_t, uint16_t>, uint16_t> owed_;
};

/// A market box (62 {5, 3}) bought for its gems and opened at once (its loot result in `outcome`). The advert box,
/// priced 0, is not sold here; one the player cannot pay for is refused.
void BuyMarketBox(uint16_t index, Database::PlayerProfileInstance& profile, const Database::DesignData& design,
                  Engine::Random& random, CommandOutcome& outcome);

/// A coins pack of the bank bought for gems (62 {5, 5} without a receipt). A pack sold for money, or one the
/// player cannot pay for, is refused.
void BuyCoinsPack(uint16_t index, Database::PlayerProfileInstance& profile, const Database::DesignData& design,
                  CommandOutcome& outcome);

/// The offer of a box claim (62 {5, 7}) in `command` (its cursor after the type byte); none for another command.
std::optional<uint16_t> OfferBoxClaim(const Database::NetworkMessageRaw& command);

/// Opens the box that a paid purchase of special offer `offer` owes the profile (62 {5, 7}): once a purchase, its loot
/// result in `outcome`. Without one owed the claim changes nothing.
void ClaimOfferBox(uint16_t offer, OfferBoxBook& owed, Database::PlayerProfileInstance& profile,
                   const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome);

}  // namespace Tarvex::Server
