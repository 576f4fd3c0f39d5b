#pragma once

#include <cstdint>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/observer_records.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Adds `amount` of soft or hard currency and notes the change (78) in `outcome`; 0 changes nothing.
void EarnCurrency(Database::PlayerProfileInstance& profile, Database::CurrencyType type, uint32_t amount,
                  Database::CurrencyChangeSourceType source, uint32_t sourceId, CommandOutcome& outcome);

/// Gives a design reward to the profile: its currencies (each noted in `outcome`), its cards and its loot box.
///
/// A named card adds its count to the card, or makes it a new card at its rarity's start level. Cards "of a rarity"
/// go, all of them, to the first enabled card of that rarity in table order: the stand-in draws nothing at random.
/// The loot box takes the first empty slot, from the lowest arena; with every slot full it is lost, as in a
/// battle. Shards are not kept by the profile and are skipped.
void GrantReward(const Database::BinaryReward& reward, Database::PlayerProfileInstance& profile,
                 const Database::DesignData& design, Database::CurrencyChangeSourceType source, uint32_t sourceId,
                 CommandOutcome& outcome);

/// Gives `count` copies of one enabled card of `rarity`, drawn at random; the card, or 0 when there is none.
uint16_t GiveRandomCard(Database::CardRarity rarity, uint32_t count, Database::PlayerProfileInstance& profile,
                        const Database::DesignData& design, Engine::Random& random);

/// Opens a loot box for the profile and gives it what came out: its soft and hard currency drawn between their
/// bounds (each noted in `outcome`), and `cards.total` cards. Each option takes its percent of the total (at least
/// one card) in its named card or in `variety` cards of its rarity; the rest go to `variety` cards of the rest's
/// rarity. The answer's loot result (66) is returned.
struct LootSource {
    Database::LootSourceType loot = Database::LootSourceType::Default;
    /// What the currency changes (78) name as their source.
    Database::CurrencyChangeSourceType currency = Database::CurrencyChangeSourceType::Default;
    uint16_t id = 0;
};
Database::PlayerUpdateLootEvent OpenLoot(const Database::BinaryLoot& loot, Database::PlayerProfileInstance& profile,
                                         const Database::DesignData& design, Engine::Random& random,
                                         const LootSource& source, CommandOutcome& outcome);

}  // namespace Tarvex::Server
