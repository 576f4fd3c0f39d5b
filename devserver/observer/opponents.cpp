/*
 * Builds the computer opponent's battle seat from the design data and the player's rating.
 * FindOpponent seeds one generator and passes it through the choice of bot, the name and the
 * rating, so a seed repeats the same opponent for the same inputs. Adding or reordering a draw
 * changes what later draws give for that seed. OpponentSkill uses no randomness and decides
 * whether the seat gets a raised placing budget and the bot's own pace.
 */
#include "devserver/observer/opponents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace Tarvex::Server {
namespace {

using Database::BinaryBot;
using Database::BotType;

/// The rating above the first arena at which an opponent plays its best.
constexpr float kFullSkillRating = 600;
/// The least skill above the first arena.
constexpr float kLeastSkill = 0.25f;
/// The most an opponent's placing budget exceeds the design's start placing budget, at full skill.
constexpr float kMostExtraPlacingMana = 8;

const BinaryBot* NearestBot(const Database::DesignData& design, uint32_t rating, bool tutorial) {
    const BinaryBot* nearest = nullptr;
    const auto distance = [&](const BinaryBot& bot) {
        // Widened to signed before subtracting, because an unsigned difference would wrap: a bot
        // at 100 and a player at 300 are 200 apart, not about four billion.
        return std::llabs(static_cast<long long>(bot.rating) - static_cast<long long>(rating));
    };
    for (const auto& [index, bot] : design.bots.Records()) {
        if ((bot.type == BotType::Tutorial) != tutorial) continue;
        // The strict comparison keeps the earlier record when two bots are equally near.
        if (!nearest || distance(bot) < distance(*nearest)) nearest = &bot;
    }
    return nearest;
}

/// The bots of a battlefield that fit the battle: the tutorial's bots for the tutorial battle, the regular ones else.
std::vector<const BinaryBot*> BotsOf(const Database::BinaryBattlefields& field, const Database::DesignData& design,
                                     bool tutorial) {
    std::vector<const BinaryBot*> bots;
    for (const uint16_t index : field.bots) {
        const BinaryBot* bot = design.bots.Find(index);
        if (bot && (bot->type == BotType::Tutorial) == tutorial && !bot->deck.empty()) bots.push_back(bot);
    }
    return bots;
}

const BinaryBot* ChooseBot(uint32_t rating, bool tutorial, const Database::DesignData& design, Engine::Random& random) {
    const auto arenas = design.components.First<Database::ArenaSettings>();
    Database::BinaryBattlefields field;
    std::vector<const BinaryBot*> bots;
    if (tutorial) {
        if (const Database::BinaryBattlefields* found = design.battlefields.Find(arenas.tutorial))
            bots = BotsOf(*found, design, true);
    } else if (arenas.RatingBattlefield(rating, field, design.battlefields)) {
        bots = BotsOf(field, design, false);
    }
    // Reached when no battlefield fits the rating, or when the field's bots are all missing from
    // the design, of the other kind or without a deck. The nearest bot is then taken even if its
    // own deck is empty.
    if (bots.empty()) return NearestBot(design, rating, tutorial);
    return random.Pick(bots);
}

Database::FixedString64 NameOf(const BinaryBot& bot, const Database::DesignData& design, Engine::Random& random) {
    const auto names = design.components.First<Database::BotsNamesSettings>().name;
    Database::FixedString64 name;
    if (bot.type == BotType::Tutorial || names.Length() == 0) {
        name.Assign(bot.title);
    } else {
        name.Assign("locale:" + std::to_string(names.Item(static_cast<uint8_t>(random.Range(0, names.Length())))));
    }
    return name;
}

uint32_t RatingNear(uint32_t rating, const Database::DesignData& design, Engine::Random& random) {
    const auto matchmaking = design.components.First<Database::MatchmakingSettings>();
    // With a rating of 1000 and a diff_percent of 10 the spread is 100, so the result lies between
    // 900 and 1100. It is floored at zero before the cast to unsigned.
    const float spread = static_cast<float>(rating) * static_cast<float>(matchmaking.diff_percent) / 100.f;
    const float drawn = static_cast<float>(rating) + random.Range(-spread, spread);
    return static_cast<uint32_t>(std::max(0.f, std::round(drawn)));
}

}  // namespace

float OpponentSkill(uint32_t rating, const Database::DesignData& design) {
    const auto arenas = design.components.First<Database::ArenaSettings>();
    if (arenas.queue.Length() == 0) return 0;
    const Database::BinaryBattlefields* first = design.battlefields.Find(arenas.queue.Item(0));
    const uint32_t firstEnd = first ? first->rating : 0;
    // A rating equal to the first arena's end already counts as above it and starts at
    // kLeastSkill. This check also keeps the unsigned subtraction below from wrapping.
    if (rating < firstEnd) return 0;
    const float above = static_cast<float>(rating - firstEnd) / kFullSkillRating;
    // If the first arena ends at 300, a rating of 600 gives 0.25 + 0.75 * 0.5 = 0.625, and 900 or
    // more gives 1.
    return std::clamp(kLeastSkill + (1 - kLeastSkill) * above, kLeastSkill, 1.f);
}

std::optional<BattleSeat> FindOpponent(uint32_t rating, bool tutorial, const Database::DesignData& design,
                                       uint64_t seed) {
    Engine::Random random(seed * 0x2545F4914F6CDD1DULL + 7);
    const BinaryBot* bot = ChooseBot(rating, tutorial, design, random);
    if (!bot) return std::nullopt;
    BattleSeat seat;
    seat.name = NameOf(*bot, design, random);
    seat.hero = {.index = bot->hero, .level = bot->hero_lvl != 0 ? bot->hero_lvl : uint8_t{1}};
    uint8_t count = 0;
    for (const Database::BinaryBattleCard& card : bot->deck) {
        // A design deck longer than the battle deck is cut here; real_length then holds the number
        // of cards copied.
        if (count >= Database::BattlePlayerDeck::length) break;
        seat.deck.Set(count++, card);
    }
    seat.deck.real_length = count;
    for (uint8_t slot = 0; slot < Database::BattleMinionStartPositions::length; ++slot) {
        seat.positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
    }
    seat.skill = tutorial ? 0.f : OpponentSkill(rating, design);
    // At skill 0 these three fields keep the seat's defaults. At 0.625 the budget is the design's
    // start plus 5, capped at 255 so that it fits the byte.
    if (seat.skill > 0) {
        const auto base = design.components.First<Database::BaseGameSettings>();
        seat.placingMana = static_cast<uint8_t>(
            std::min(255.f, static_cast<float>(base.start_mana) + std::round(kMostExtraPlacingMana * seat.skill)));
        seat.thinksPerSecond = bot->brain_frequency;
        seat.shootersBehindFighters = bot->canUseTankRange != 0;
    }
    seat.rating = tutorial ? rating : RatingNear(rating, design, random);
    return seat;
}

}  // namespace Tarvex::Server
