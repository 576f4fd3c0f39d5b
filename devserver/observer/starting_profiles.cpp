/*
 * Builds a player profile by laying the values of a YAML file over the defaults that SetDefault
 * takes from the design data. LoadStartingProfile loads the file and hands its nodes to helpers
 * that change one local profile. The code, not the file, fixes their order: cards and heroes come
 * before whatever asks if they are owned, and the rating before the arena rewards counted from it.
 * A value that does not fit is refused through Fail on its node, so a caller gets a finished
 * profile or an exception. PlaysScriptedTutorial reads the same file again for one key.
 */
#include "devserver/observer/starting_profiles.h"

#include <charconv>

#include "data/database/arena_tables.h"
#include "data/database/components.h"
#include "devserver/observer/battle_arrangement.h"
#include "engine/core/content_node.h"

namespace Tarvex::Server {

using Database::PlayerProfileInstance;

namespace {

// The exact size of the one list under `deck`, but only the upper limit for a list under `decks`.
constexpr size_t kDeckSize = 8;

/// A map key that names a record: a decimal index.
uint16_t KeyIndex(const Engine::ContentNode& value, const std::string& key) {
    uint16_t index = 0;
    // A number that does not fit 16 bits (65536) or an empty key sets the error. Trailing text
    // does not: "12a" parses as 12 and stops at the "a", which only the comparison of `end`
    // notices.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size()) value.Fail("the key " + key + " is no index");
    return index;
}

// Each entry is built from a fresh card, so nothing of a default card with the same index is
// carried into it. Default cards that the file does not name are not touched here.
void LayCards(const Engine::ContentNode& cards, const Database::DesignData& design, PlayerProfileInstance& profile) {
    for (const auto& [key, level] : cards.Entries()) {
        const uint16_t index = KeyIndex(level, key);
        if (!design.cards.Find(index)) level.Fail("no card has the index " + key);
        Database::PlayerProfileCard card;
        // One copy unless the longer form below gives its own `count`.
        card.count(1);
        // A level, or a level with the copies held: {level: 5, count: 30}.
        if (level.IsMap()) {
            level.AllowKeys({"level", "count"});
            card.level(level["level"].AsInt<uint8_t>());
            if (const auto* count = level.Find("count")) card.count(count->AsInt<uint16_t>());
        } else {
            card.level(level.AsInt<uint8_t>());
        }
        profile.cards.Set(index, card);
    }
}

/// Owned cards that the player has not looked at yet.
void MarkNew(const Engine::ContentNode& list, PlayerProfileInstance& profile) {
    for (const Engine::ContentNode& item : list.Items()) {
        const uint16_t index = item.AsInt<uint16_t>();
        const Database::PlayerProfileCard* owned = profile.cards.Find(index);
        if (!owned) item.Fail("the new card " + item.AsString() + " is not owned");
        // Find gives a const card, so a copy is marked and stored back under the same index; its
        // level and count stay as LayCards or the defaults left them.
        Database::PlayerProfileCard card = *owned;
        card.isNew(true);
        profile.cards.Set(index, card);
    }
}

// The counterpart of LayCards for heroes, with a bare level as the only form. LayHero and LayDecks
// check ownership against what this leaves in the profile.
void LayHeroes(const Engine::ContentNode& heroes, const Database::DesignData& design, PlayerProfileInstance& profile) {
    for (const auto& [key, level] : heroes.Entries()) {
        const uint16_t index = KeyIndex(level, key);
        if (!design.heroes.Find(index)) level.Fail("no hero has the index " + key);
        Database::PlayerProfileHero hero;
        hero.level(level.AsInt<uint8_t>());
        profile.heroes.Set(index, hero);
    }
}

void LayDeck(const Engine::ContentNode& deck, PlayerProfileInstance& profile) {
    // A short list is refused here, and a 0 does not stand for an empty slot as it does in
    // LayDecks: it has to pass the ownership check like any other index.
    if (deck.Items().size() != kDeckSize) deck.Fail("a deck holds exactly 8 cards");
    Database::DatabaseList<uint16_t> cards;
    for (const Engine::ContentNode& item : deck.Items()) {
        const uint16_t card = item.AsInt<uint16_t>();
        if (!profile.cards.ContainsKey(card)) item.Fail("the deck's card " + item.AsString() + " is not owned");
        if (cards.IndexOf(card) >= 0) item.Fail("the deck holds the card " + item.AsString() + " twice");
        cards.Add(card);
    }
    // Reached only when the whole list has passed, so every deck gets the same 8 different, owned
    // cards.
    for (int32_t number = 0; number < profile.sets.Count(); ++number) profile.sets[number].list(cards);
}

/// Each deck on its own: {cards: [...], hero: N}. A 0 is an empty slot, and a deck may hold fewer than 8 entries,
/// as decks that older clients saved do.
void LayDecks(const Engine::ContentNode& decks, PlayerProfileInstance& profile) {
    // Fewer decks than the profile has are fine: the ones past the end of the list keep what
    // `deck`, `hero` or the defaults gave them.
    if (static_cast<int32_t>(decks.Items().size()) > profile.sets.Count()) decks.Fail("more decks than the game has");
    int32_t number = 0;
    for (const Engine::ContentNode& deck : decks.Items()) {
        deck.AllowKeys({"cards", "hero"});
        Database::DatabaseList<uint16_t> cards;
        if (deck["cards"].Items().size() > kDeckSize) deck.Fail("a deck holds at most 8 cards");
        for (const Engine::ContentNode& item : deck["cards"].Items()) {
            const uint16_t card = item.AsInt<uint16_t>();
            // A 0 skips both this check and the next, so it may stand in several slots: [1, 0, 0,
            // 2] passes, while [1, 1] is refused.
            if (card != 0 && !profile.cards.ContainsKey(card)) item.Fail("the deck's card is not owned");
            if (card != 0 && cards.IndexOf(card) >= 0) item.Fail("the deck holds a card twice");
            cards.Add(card);
        }
        // The list is stored as long as the file gives it, without filling it up to 8.
        profile.sets[number].list(cards);
        // Without its own `hero` a deck keeps the one it already has.
        if (const auto* hero = deck.Find("hero")) {
            if (!profile.heroes.ContainsKey(hero->AsInt<uint16_t>())) hero->Fail("the deck's hero is not owned");
            profile.sets[number].heroID(hero->AsInt<uint16_t>());
        }
        ++number;
    }
}

void LayHero(const Engine::ContentNode& hero, PlayerProfileInstance& profile) {
    const uint16_t index = hero.AsInt<uint16_t>();
    if (!profile.heroes.ContainsKey(index)) hero.Fail("the deck's hero is not owned");
    for (int32_t number = 0; number < profile.sets.Count(); ++number) profile.sets[number].heroID(index);
}

/// The loot slots from the first: each `empty`, or a box `{box: index, state: ...}` whose state is `unarrived`
/// (it jumps in at the next menu), `closed`, `unlocking` with its `seconds` left (the slot then unlocks), or `ready`
/// (unlocked). At most one box unlocks.
void LayLoots(const Engine::ContentNode& list, const Database::DesignData& design, UtcTime now,
              PlayerProfileInstance& profile) {
    // A reference into the profile, so the Set at the end of each round writes straight to its
    // slots.
    auto& boxes = profile.loots.boxes();
    if (static_cast<int32_t>(list.Items().size()) > boxes.Count()) list.Fail("there are more boxes than loot slots");
    int32_t slot = 0;
    for (const Engine::ContentNode& item : list.Items()) {
        // Starts from the box now in the slot, so the fields that nothing below sets keep their
        // values.
        Database::PlayerProfileLootBox box = boxes.At(slot);
        if (!item.IsScalar()) {
            item.AllowKeys({"box", "state", "seconds"});
            const uint16_t index = item["box"].AsInt<uint16_t>();
            if (!design.loots.Find(index)) item.Fail("no loot box has the index " + std::to_string(index));
            constexpr std::string_view kStates[] = {"unarrived", "closed", "unlocking", "ready"};
            // AsChoice gives the position in kStates, which is turned back into the word so that
            // the comparisons below read plainly.
            const std::string_view state = kStates[item["state"].AsChoice(kStates)];
            box.index(index);
            box.battlefield(LowestBattlefield(design));
            box.arrived(state != "unarrived");
            // Both states count as started; what tells them apart is the timer below and the slot
            // number in `loots.index`.
            box.started(state == "unlocking" || state == "ready");
            const Engine::ContentNode* seconds = item.Find("seconds");
            if (state == "unlocking") {
                if (!seconds) item.Fail("an unlocking box says its seconds left");
                // 0 means that no box is unlocking, which is why slots are stored counted from 1:
                // a box in the first slot gives 1, and a second `unlocking` box then finds a value
                // other than 0.
                if (profile.loots.index() != 0) item.Fail("only one box unlocks at a time");
                profile.loots.index(static_cast<uint8_t>(slot + 1));
            }
            // `seconds: 90` puts the end 90 seconds after `now`. Without the key the end is `now`
            // itself, so a `ready` box is started with no time left to wait.
            box.timer(now + std::chrono::seconds(seconds ? seconds->AsInt<uint32_t>() : 0));
        } else if (item.AsString() != "empty") {
            item.Fail("a loot slot is `empty` or a box");
        }
        boxes.Set(slot, box);
        ++slot;
    }
}

/// The season's pass: its `stars`.
void LayPass(const Engine::ContentNode& node, PlayerProfileInstance& profile) {
    node.AllowKeys({"stars"});
    if (const auto* stars = node.Find("stars")) profile.battlePass.stars(stars->AsInt<int32_t>());
}

/// The daily deals, the free one first: each `{type: Soft|Hard|LootBoX|Cards, count: N}` with the card or box
/// `tid` where it names one and its `soft` or `hard` price (none for the free deal). They come again each day.
void LayDeals(const Engine::ContentNode& list, const Database::DesignData& design, UtcTime now,
              PlayerProfileInstance& profile) {
    // The position of the chosen name is cast to DailyDealsTreasureType, so the names must stand
    // in the order of that type's values, counted from 0.
    constexpr std::string_view kTypes[] = {"Soft", "Hard", "LootBoX", "Cards"};
    auto& deals = profile.dailyDeals;
    for (const Engine::ContentNode& item : list.Items()) {
        item.AllowKeys({"type", "tid", "count", "soft", "hard"});
        Database::PlayerDailyDealsItem deal;
        deal.type = static_cast<Database::DailyDealsTreasureType>(item["type"].AsChoice(kTypes));
        deal.treasure.count = item["count"].AsInt<uint32_t>();
        if (const auto* tid = item.Find("tid")) deal.treasure.tid = tid->AsInt<uint16_t>();
        if (const auto* soft = item.Find("soft")) deal.soft = soft->AsInt<uint32_t>();
        if (const auto* hard = item.Find("hard")) deal.hard = hard->AsInt<uint32_t>();
        const bool free = deal.soft == 0 && deal.hard == 0;
        // One comparison keeps both rules. A first deal with `soft: 100` is not free while the
        // list is empty, and a later deal without a price is free while the list is not; either
        // mismatch is refused.
        if (free != deals.offers.empty()) item.Fail("the free deal comes first, and only once");
        // Only cards and loot boxes are looked up by `tid`; for the two currencies it is not
        // checked.
        if (deal.type == Database::DailyDealsTreasureType::Cards && !design.cards.Find(deal.treasure.tid))
            item.Fail("no card has the index " + std::to_string(deal.treasure.tid));
        if (deal.type == Database::DailyDealsTreasureType::LootBoX && !design.loots.Find(deal.treasure.tid))
            item.Fail("no loot box has the index " + std::to_string(deal.treasure.tid));
        deals.offers.push_back(deal);
    }
    deals.generated = now;
    const auto settings = design.components.First<Database::DailyDealsSettings>();
    // The deals count as made at `now`, and the next ones fall due one generation time later,
    // taken from the design data in seconds.
    deals.nextGeneration = now + std::chrono::seconds(settings.generation_time);
}

/// `arenaRewards: claimed`: every arena reward that the rating reaches was claimed before.
void ClaimReachedRewards(const Engine::ContentNode& node, const Database::DesignData& design,
                         PlayerProfileInstance& profile) {
    // Called for its check alone: a word other than `claimed` is refused, and the position it
    // returns is not needed.
    node.AsChoice({"claimed"});
    const auto ladder = design.components.First<Database::ArenaSettings>();
    for (const uint16_t arena : ladder.queue.Items()) {
        const Database::BinaryBattlefields* field = design.battlefields.Find(arena);
        // An arena in the queue without a battlefield record has no rewards to mark.
        if (!field) continue;
        const uint32_t start = ladder.StartRating(arena, design.battlefields);
        uint16_t mask = 0;
        // The mask has 16 bits, one for each reward by its position, so rewards from the 17th on
        // are left out.
        for (size_t r = 0; r < field->rewards.size() && r < 16; ++r) {
            // A reward's rating counts from the start of its arena, and the highest rating
            // decides, not the current one. With a start of 300, rewards at 0, 50 and 100 and a
            // highest rating of 350, the first two are reached (300 and 350) and the third is not
            // (400), so the mask is 3.
            if (profile.rating.max() >= start + field->rewards[r].rating) mask = static_cast<uint16_t>(mask | 1u << r);
        }
        // An arena without a reached reward gets no entry at all.
        if (mask != 0) profile.rating.rewards().Set(arena, mask);
    }
}

/// Every bit of the menu tutorial.
constexpr int32_t kWholeMenuTutorial = 0x1FFF;

}  // namespace

PlayerProfileInstance LoadStartingProfile(const std::filesystem::path& folder, std::string_view name,
                                          const Database::DesignData& design, UtcTime now) {
    const std::filesystem::path file = folder / (std::string(name) + ".yaml");
    // The name is the bare file name: `../x` and `x.yaml` are refused for their characters, even
    // where such a file exists.
    if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos || !std::filesystem::exists(file)) {
        throw Engine::ContentError(fmt::format("{}: there is no starting profile of that name", file.string()));
    }
    const Engine::ContentNode root = Engine::ContentNode::Load(file);
    // A new key must be added here as well as read below, or files that use it are refused.
    // `sandbox` and `scripted_tutorial` are listed although nothing in this function reads them,
    // because they share the file.
    root.AllowKeys({"name",    "rating",       "tutorial", "level",  "exp",
                    "soft",    "hard",         "cards",    "heroes", "deck",
                    "hero",    "decks",        "language", "new",    "loots",
                    "sandbox", "arenaRewards", "premium",  "pass",   "scripted_tutorial",
                    "deals",   "clientVersion"});

    PlayerProfileInstance profile;
    // Must come before every key, since the steps below change only parts of the profile and rely
    // on the rest being filled.
    profile.SetDefault(design, now);
    if (const auto* node = root.Find("name")) profile.name(node->AsString());
    if (const auto* node = root.Find("rating")) {
        profile.rating.current(node->AsInt<uint32_t>());
        profile.rating.max(node->AsInt<uint32_t>());
    }
    if (const auto* node = root.Find("tutorial")) {
        // Only the word `finished` takes the count of all tutorials from the design data; anything
        // else has to be a number that fits 16 bits.
        const bool finished = node->IsScalar() && !node->IsNumber() && node->AsString() == "finished";
        profile.tutorial.hard_tutorial_state(finished ? static_cast<uint16_t>(design.tutorial.TotalCount())
                                                      : node->AsInt<uint16_t>());
        // A player past the whole tutorial has also gone through the menu's steps; a stage alone leaves them to come.
        if (finished) profile.tutorial.menu_tutorial_state(kWholeMenuTutorial);
    }
    if (const auto* node = root.Find("level")) profile.level.level(node->AsInt<uint8_t>());
    if (const auto* node = root.Find("soft")) profile.currency.soft(node->AsInt<uint32_t>());
    if (const auto* node = root.Find("hard")) profile.currency.hard(node->AsInt<uint32_t>());
    // Cards come first because `new`, `deck` and `decks` each refuse a card that is not owned by
    // then.
    if (const auto* node = root.Find("cards")) LayCards(*node, design, profile);
    if (const auto* node = root.Find("new")) MarkNew(*node, profile);
    if (const auto* node = root.Find("heroes")) LayHeroes(*node, design, profile);
    if (const auto* node = root.Find("deck")) LayDeck(*node, profile);
    if (const auto* node = root.Find("hero")) LayHero(*node, profile);
    // After `deck` and `hero`, so a single deck can differ from the common choice: with `hero: 1`
    // and a first deck that says `hero: 2`, the first deck gets 2 and the others keep 1.
    if (const auto* node = root.Find("decks")) LayDecks(*node, profile);
    if (const auto* node = root.Find("exp")) profile.level.exp(node->AsInt<uint32_t>());
    if (const auto* node = root.Find("premium")) profile.battlePass.isPremiumBought(node->AsBool());
    if (const auto* node = root.Find("loots")) LayLoots(*node, design, now, profile);
    if (const auto* node = root.Find("pass")) LayPass(*node, profile);
    if (const auto* node = root.Find("deals")) LayDeals(*node, design, now, profile);
    // The last version the player ran, when it is not the one that starts: the update is then rewarded.
    if (const auto* node = root.Find("clientVersion")) profile.customRewards.ClientAppVersion(node->AsString());
    // Compares with the highest rating, so it has to follow the `rating` key.
    if (const auto* node = root.Find("arenaRewards")) ClaimReachedRewards(*node, design, profile);
    if (const auto* node = root.Find("language")) {
        // The order of the codes is the order of the language's values.
        profile.playerSettings.language(static_cast<Database::Language>(node->AsChoice({"en", "ru", "es", "pt"})));
    }
    return profile;
}

bool PlaysScriptedTutorial(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path file = folder / (std::string(name) + ".yaml");
    // A name without a file is a plain no here, where LoadStartingProfile throws.
    if (!std::filesystem::exists(file)) return false;
    const Engine::ContentNode root = Engine::ContentNode::Load(file);
    const Engine::ContentNode* scripted = root.Find("scripted_tutorial");
    return scripted && scripted->AsBool();
}

}  // namespace Tarvex::Server
