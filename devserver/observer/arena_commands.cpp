/*
 * Handles a claim on an arena's rewards: the claim is checked against the ladder and the profile,
 * its bit goes into the arena's mask, and only then are the goods handed out. Fixed goods pass
 * through `GrantReward`, while random cards and the loot box are drawn separately and answered
 * through `outcome.loot`.
 */
#include "devserver/observer/arena_commands.h"

#include <algorithm>

#include "devserver/observer/rewards.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::PlayerProfileInstance;

namespace {

/// A claimed arena's mask holds one bit a reward.
constexpr uint8_t kRewardsPerArena = 16;

void GiveContents(const Database::BinaryReward& reward, uint16_t arena, PlayerProfileInstance& profile,
                  const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    constexpr auto source = Database::CurrencyChangeSourceType::ArenaReward;
    // `GrantReward` gets a trimmed copy: the box is taken out because it is opened below, and the
    // card list is refilled with the fixed cards only.
    Database::BinaryReward kept = reward;
    kept.lootbox = 0;
    kept.cards.clear();
    Database::PlayerUpdateLootEvent drawn;
    drawn.lootSourceType = Database::LootSourceType::ArenaReward;
    drawn.lootSourceID = arena;
    bool answered = false;
    for (const Database::BinaryCardsReward& cards : reward.cards) {
        // An entry with a count names its card and is granted as it stands; a count of 0 marks a
        // random card, drawn by rarity.
        if (cards.count != 0) {
            kept.cards.push_back(cards);
            continue;
        }
        const uint16_t card =
            GiveRandomCard(cards.rarity_card.rarity, cards.rarity_card.rarity_count, profile, design, random);
        // Card 0 means that nothing was drawn, so neither the profile nor the loot result mentions
        // it.
        if (card == 0) continue;
        profile.rating.collectedRewards().Set(Database::IndexKey(reward.index), card);
        drawn.cards.Set(card, cards.rarity_card.rarity_count);
        drawn.total += cards.rarity_card.rarity_count;
        answered = true;
    }
    GrantReward(kept, profile, design, source, reward.index, outcome);
    if (const Database::BinaryLoot* box = reward.lootbox ? design.loots.Find(reward.lootbox) : nullptr) {
        const LootSource from{Database::LootSourceType::ArenaReward, source, arena};
        outcome.loot = OpenLoot(*box, profile, design, random, from, outcome);
    } else if (answered) {
        outcome.loot = drawn;
    }
}

}  // namespace

void ClaimArenaReward(uint16_t arena, uint8_t number, PlayerProfileInstance& profile,
                      const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome) {
    const auto ladder = design.components.First<Database::ArenaSettings>();
    const Database::BinaryBattlefields* field = design.battlefields.Find(arena);
    const auto queue = ladder.queue.Items();
    const bool inLadder = std::find(queue.begin(), queue.end(), arena) != queue.end();
    // The field must be tested first, since the later checks read its rewards. A number of 16 or
    // more would shift its bit out of the 16-bit mask.
    if (!field || !inLadder || number >= field->rewards.size() || number >= kRewardsPerArena) {
        Log::Info("The observer refuses the claim of reward {} of arena {}: no such reward", number, arena);
        return;
    }
    // Reward ratings count from the arena's start: with a start of 400 and a reward at 100, the
    // claim needs a best rating of 500. Later losses don't take the claim away.
    const uint32_t threshold = ladder.StartRating(arena, design.battlefields) + field->rewards[number].rating;
    if (profile.rating.max() < threshold || profile.rating.HasReward(arena, number)) {
        Log::Info("The observer refuses the claim of reward {} of arena {}: not reached or taken", number, arena);
        return;
    }
    const uint16_t* mask = profile.rating.rewards().Find(arena);
    // An arena without a mask counts as 0. Claiming reward 1 on mask 0b0101 stores 0b0111, so
    // earlier claims stay marked.
    profile.rating.rewards().Set(Database::IndexKey(arena), static_cast<uint16_t>((mask ? *mask : 0) | (1u << number)));
    const Database::BinaryReward* reward = design.rewards.Find(field->rewards[number].reward);
    if (reward) GiveContents(*reward, arena, profile, design, random, outcome);
}

}  // namespace Tarvex::Server
