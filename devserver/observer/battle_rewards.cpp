/*
 * Turns the end of a battle into changes of rating, coins, cards, boxes, stars and booster, and
 * fills the result record alongside. `ApplyBattleResult` works on a local rating: the arena's rule
 * moves it, a switch may lift it, the cap limits it, and only then is it written to the profile.
 * Promotion is judged last, from the best rating before and after. Tutorial battles bypass all
 * this and only move the tutorial stage, after which the menu tutorial gets its starting box and
 * rating.
 */
#include "devserver/observer/battle_rewards.h"

#include <chrono>

#include <algorithm>

#include "data/database/arena_tables.h"
#include "data/database/components.h"
#include "devserver/observer/battle_arrangement.h"

namespace Tarvex::Server {

using Database::BattleRatingResultReward;
using Database::BinaryBattlefields;
using Database::PlayerProfileInstance;

bool SetResultSwitch(ResultSwitches& switches, std::string_view name) {
    if (name == "reward-card") {
        switches.card = true;
    } else if (name == "reward-box") {
        switches.box = true;
    } else if (name == "new-arena") {
        switches.newArena = true;
    } else if (name == "reward-collectable") {
        switches.collectable = true;
    } else {
        return false;
    }
    return true;
}

namespace {

Database::ArenaSettings Ladder(const Database::DesignData& design) {
    return design.components.First<Database::ArenaSettings>();
}

/// The first empty loot slot (numbered from 1), 0 when all are taken.
uint8_t FreeSlot(const PlayerProfileInstance& profile) {
    // The slot number is one more than the index, which leaves 0 free to mean "none"; whoever uses
    // it as an index must subtract 1.
    const auto& boxes = profile.loots.boxes();
    for (int32_t slot = 0; slot < boxes.Count(); ++slot) {
        if (boxes.At(slot).index() == 0) return static_cast<uint8_t>(slot + 1);
    }
    return 0;
}

void GiveBox(PlayerProfileInstance& profile, const Database::DesignData& design, uint16_t battlefield,
             BattleRatingResultReward& reward) {
    // The slot is looked for before the queue is asked, so a profile with no room never reaches
    // `GetNextBox`. In both early returns the result keeps its default box.
    const uint8_t slot = FreeSlot(profile);
    if (slot == 0) return;
    const uint16_t box = profile.config.GetNextBox(design.components.First<Database::LootSettings>());
    if (box == 0) return;
    // The slot is copied, changed and set back whole. Clearing both flags keeps a new box from
    // taking over the state of the one that lay there before.
    Database::PlayerProfileLootBox placed = profile.loots.boxes().At(slot - 1);
    placed.index(box);
    placed.battlefield(battlefield);
    placed.started(false);
    placed.arrived(false);
    profile.loots.boxes().Set(slot - 1, placed);
    // The client is told the slot counted from 1, not the index used above.
    reward.lootbox = {.slot = slot, .index = box, .battlefield = battlefield};
}

void GiveCard(PlayerProfileInstance& profile, const BinaryBattlefields& arena, BattleRatingResultReward& reward) {
    if (arena.cards.empty()) return;
    // The arena's card the player holds the fewest copies of.
    uint16_t chosen = arena.cards.front();
    // The comparison is strict, so the first card wins a tie: with 4, 1 and 1 copies the second
    // card is chosen. A card not owned counts as 0 copies. The front card stands in case no count
    // is below the starting maximum.
    uint16_t fewest = UINT16_MAX;
    for (const uint16_t card : arena.cards) {
        const Database::PlayerProfileCard* owned = profile.cards.Find(card);
        const uint16_t copies = owned ? owned->count() : 0;
        if (copies < fewest) {
            fewest = copies;
            chosen = card;
        }
    }
    // Starts from the owned card, so its level and other fields survive the `Set` below; a card
    // new to the profile starts at level 1.
    Database::PlayerProfileCard card;
    if (const Database::PlayerProfileCard* owned = profile.cards.Find(chosen)) card = *owned;
    if (card.level() == 0) card.level(1);
    card.count(static_cast<uint16_t>(card.count() + kRewardCardCopies));
    card.isNew(true);
    profile.cards.Set(chosen, card);
    reward.cards = {.index = chosen, .count = kRewardCardCopies};
}

/// The rating that a switch lifts a win to, or the rating as it is.
uint32_t LiftedRating(uint32_t rating, const BinaryBattlefields& arena, const Database::DesignData& design,
                      const ResultSwitches& switches) {
    // Runs on the rating after the victory's gain. When both switches are set, the new arena goes
    // before the collectable. With an arena start of 300 and a length of 200, a rating of 330
    // becomes 500.
    const Database::ArenaSettings ladder = Ladder(design);
    const uint32_t start = ladder.StartRating(arena.index, design.battlefields);
    if (switches.newArena) return std::max(rating, start + arena.rating);
    if (switches.collectable) {
        for (const auto& step : arena.rewards) {
            // A step already reached is skipped: with a start of 300 and steps at 50 and 100, a
            // rating of 350 goes to 400. Past the last step the rating stays as it is.
            if (start + step.rating > rating) return start + step.rating;
        }
    }
    return rating;
}

/// The highest rating a battle gives: short of the locked arena, which no player reaches.
uint32_t RatingCap(const Database::DesignData& design) {
    const Database::ArenaSettings ladder = Ladder(design);
    const std::vector<uint16_t> queue = ladder.queue.Items();
    // A locked number past the end of the queue means that no arena is locked, hence no cap.
    if (ladder.lockedArenaNumber >= queue.size()) return UINT32_MAX;
    const uint32_t locked = ladder.StartRating(queue[ladder.lockedArenaNumber], design.battlefields);
    // A locked arena starting at 1000 caps the rating at 999. The test for 0 keeps the unsigned
    // subtraction from wrapping to a huge cap.
    return locked > 0 ? locked - 1 : 0;
}

/// A best rating that crosses into a later arena of the ladder.
bool IsPromotion(uint32_t maxBefore, uint32_t maxAfter, const Database::DesignData& design) {
    // Ratings are clamped to 16 bits before the cast, as a plain cast would wrap 65536 to 0 and
    // report the lowest arena.
    const Database::ArenaSettings ladder = Ladder(design);
    const auto number = [&](uint32_t rating) {
        return ladder.GetArenaData(static_cast<uint16_t>(std::min<uint32_t>(rating, UINT16_MAX)), design.battlefields)
            .number;
    };
    return maxAfter > maxBefore && number(maxAfter) > number(maxBefore);
}

/// The arena booster: loot boxes unlock faster for a while after a promotion.
void StartBooster(PlayerProfileInstance& profile, const Database::DesignData& design, Engine::UtcTime now) {
    // The end time is counted from `now` and replaces the earlier one, so a second promotion
    // doesn't add up the durations.
    const auto settings = design.components.First<Database::LootSettings>();
    profile.arenaBoosterTime.BoosterEndTime(
        now + std::chrono::duration_cast<Engine::TimeSpan>(std::chrono::seconds(settings.booster_duration)));
}

/// The stars of a won battle count towards the battle pass while a season runs.
void GainStars(PlayerProfileInstance& profile, const Database::DesignData& design, uint8_t stars, Engine::UtcTime now) {
    // Stops at the first running season, so the stars count once even if seasons overlap. Both
    // limits are exclusive, and with no season running the stars are not stored.
    for (const auto& [index, season] : design.shop.BattlePass()) {
        if (season.timeStart < now && now < season.timeEnd) {
            profile.battlePass.stars(profile.battlePass.stars() + stars);
            return;
        }
    }
}

}  // namespace

BattleRatingResultReward ApplyBattleResult(const BattleOutcome& outcome, PlayerProfileInstance& profile,
                                           const Database::DesignData& design, ResultSwitches& switches,
                                           Engine::UtcTime now) {
    BattleRatingResultReward reward;
    reward.isWinner = outcome.victory;
    reward.result = outcome.result;
    // The client plays the left half; the stars it took are its stars of the battle.
    reward.StarsInBattle = outcome.result.left.takestars;
    // Stays at its defaults when the rating belongs to no arena; `inArena` therefore guards the
    // rating rules, but not the box count.
    BinaryBattlefields arena;
    const bool inArena = Ladder(design).RatingBattlefield(profile.rating.current(), arena, design.battlefields);
    uint32_t rating = profile.rating.current();
    auto& statistic = profile.battleStatistic;
    statistic.battles(statistic.battles() + 1);
    if (outcome.victory) {
        statistic.wins(statistic.wins() + 1);
        if (inArena) {
            rating += arena.rating_rules.victory.value;
            reward.soft = arena.rating_rules.victory.soft.amount;
            profile.currency.soft(profile.currency.soft() + reward.soft);
            rating = LiftedRating(rating, arena, design, switches);
            if (switches.card) GiveCard(profile, arena, reward);
        }
        // The win was counted above, so the third, sixth and ninth wins give a box, not the first.
        if (statistic.wins() % kWinsForBox == 0 || switches.box) GiveBox(profile, design, arena.index, reward);
        // Reached on a win only: after a defeat the switches still wait for the next battle.
        switches = {};
    } else if (inArena) {
        const uint32_t loss = arena.rating_rules.lose.value;
        // Compared before subtracting, as the rating is unsigned: 20 with a loss of 30 gives 0.
        rating = rating > loss ? rating - loss : 0;
    }
    // Must be read before the best rating is written below, or no promotion would ever be seen.
    const uint32_t maxBefore = profile.rating.max();
    // The cap comes after the gain and the lift, so a switch can't carry the player into the
    // locked arena either.
    rating = std::min(rating, RatingCap(design));
    profile.rating.current(rating);
    profile.rating.max(std::max(profile.rating.max(), rating));
    reward.rating = rating;
    reward.maxRating = profile.rating.max();
    if (outcome.victory) GainStars(profile, design, reward.StarsInBattle, now);
    if (IsPromotion(maxBefore, profile.rating.max(), design)) StartBooster(profile, design, now);
    return reward;
}

BattleRatingResultReward TutorialBattleResult(const BattleOutcome& outcome, const PlayerProfileInstance& profile) {
    BattleRatingResultReward reward;
    reward.isWinner = outcome.victory;
    reward.result = outcome.result;
    reward.StarsInBattle = outcome.result.left.takestars;
    reward.rating = profile.rating.current();
    reward.maxRating = profile.rating.max();
    return reward;
}

void FinishTutorialBattle(PlayerProfileInstance& profile, uint16_t tutorial, uint16_t tutorials) {
    auto& state = profile.tutorial;
    // With 3 tutorials, finishing number 5 gives stage 3, and replaying number 1 at stage 3 leaves
    // it at 3.
    state.hard_tutorial_state(std::max(state.hard_tutorial_state(), std::min(tutorial, tutorials)));
}

void GrantMenuTutorialStart(PlayerProfileInstance& profile, const Database::DesignData& design) {
    const auto& boxes = profile.loots.boxes();
    bool holdsBox = false;
    for (int32_t slot = 0; slot < boxes.Count(); ++slot) holdsBox = holdsBox || boxes.At(slot).index() != 0;
    if (!holdsBox) {
        // `GiveBox` reports into a result record, but no battle ended here, so that report is
        // dropped.
        BattleRatingResultReward unused;
        GiveBox(profile, design, LowestBattlefield(design), unused);
    }
    BinaryBattlefields first;
    if (!Ladder(design).RatingBattlefield(0, first, design.battlefields) || first.rewards.empty()) return;
    const uint32_t reached = first.rewards.front().rating;
    // A profile that already reached the reward keeps its ratings, so a repeated call doesn't
    // change them.
    if (profile.rating.max() >= reached) return;
    profile.rating.current(std::max(profile.rating.current(), reached));
    profile.rating.max(reached);
}

}  // namespace Tarvex::Server
