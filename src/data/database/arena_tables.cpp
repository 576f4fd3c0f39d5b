/*
 * Answers questions about the arena ladder by walking the queue in ArenaSettings and looking up
 * each entry's battlefield record. An arena has no stored start: it begins where the rating widths
 * of the recorded arenas before it add up to. Queue entries without a record add no width, but
 * they still take up a position. The longer overloads work on the table they are given, and the
 * short ones at the end pass the shared one.
 */
#include "data/database/arena_tables.h"

#include <algorithm>

#include "data/database/design_data.h"

namespace Tarvex::Database {
namespace {

/// RatingBattlefield never climbs beyond the fifth arena.
constexpr uint8_t kLastRatedArena = 4;

// Keeps the order of first appearance: {3, 5} with {5, 7, 7} added becomes {3, 5, 7}. The search
// is linear, which suits short lists.
void AppendMissing(std::vector<uint16_t>& list, const std::vector<uint16_t>& more) {
    for (const uint16_t value : more) {
        if (std::ranges::find(list, value) == list.end()) list.push_back(value);
    }
}

}  // namespace

// The four tables belong to the DesignData instance and are not singletons of their own.
Battlefields& Battlefields::Instance() { return DesignData::Instance().battlefields; }
Missions& Missions::Instance() { return DesignData::Instance().missions; }
Campaigns& Campaigns::Instance() { return DesignData::Instance().campaigns; }
Bots& Bots::Instance() { return DesignData::Instance().bots; }

uint32_t ArenaSettings::StartRating(uint16_t index, const Battlefields& fields) const {
    uint32_t start = 0;
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        const BinaryBattlefields* field = fields.Find(queue.Item(i));
        if (!field) continue;
        // Tested before this arena's own width is added: with widths 100, 200 and 300 the third
        // arena starts at 300.
        if (queue.Item(i) == index) return start;
        start += field->rating;
    }
    // The first arena starts at 0 too, so the result alone does not tell an unknown index from it.
    return 0;
}

uint8_t ArenaSettings::GetArenaNumberByCard(uint16_t cardID, const Battlefields& fields) const {
    if (queue.Length() == 0) return 1;
    std::optional<uint8_t> last;
    uint16_t largest = 0;
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        const BinaryBattlefields* field = fields.Find(queue.Item(i));
        if (!field) continue;
        largest = std::max(largest, queue.Item(i));
        // The result counts from one and the last match wins: a card listed at queue positions 0
        // and 2 gives 3.
        if (std::ranges::find(field->cards, cardID) != field->cards.end()) last = static_cast<uint8_t>(i + 1);
    }
    return last.value_or(static_cast<uint8_t>(largest + 1));
}

// `number` is a queue position counted from 0. If the entry there has no record, the walk runs to
// the end, clears `info` and returns false.
bool ArenaSettings::Index(uint8_t number, BattlefieldInfo& info, const Battlefields& fields) const {
    uint32_t start = 0;
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        const BinaryBattlefields* field = fields.Find(queue.Item(i));
        if (!field) continue;
        if (i == number) {
            info = {number, *field, start};
            return true;
        }
        start += field->rating;
    }
    info = {};
    return false;
}

// Needs no table, so entries without a record are found as well. An index that is not in the queue
// gives 0, the same as the first arena.
uint8_t ArenaSettings::GetNumber(uint16_t index) const {
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        if (queue.Item(i) == index) return i;
    }
    return 0;
}

bool ArenaSettings::RatingBattlefield(uint32_t rating, BinaryBattlefields& record, const Battlefields& fields) const {
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        const BinaryBattlefields* field = fields.Find(queue.Item(i));
        // The walk stops at the fifth arena whether or not it has a record.
        if (!field && i == kLastRatedArena) break;
        if (!field) continue;
        // `rating` is by now what remains after the earlier arenas. With widths 100 and 200, a
        // rating of 250 leaves 150 and lands in the second arena, and exactly 100 leaves 0 and
        // lands there too. The fifth arena and the last queue position take whatever remains, so a
        // very high rating still gets a record.
        if (rating < field->rating || i == kLastRatedArena || i == queue.last()) {
            record = *field;
            return true;
        }
        rating -= field->rating;
    }
    record = {};
    return false;
}

std::vector<uint16_t> ArenaSettings::GetAvailableCards(uint8_t number, const Battlefields& fields) const {
    std::vector<uint16_t> cards;
    // The tutorial's cards come first and are copied as they are; only later additions are checked
    // for repeats.
    if (const BinaryBattlefields* tutorialField = fields.Find(tutorial)) cards = tutorialField->cards;
    // Cards accumulate from the first arena up to and including `number`; a number past the end of
    // the queue takes in every arena.
    for (uint8_t i = 0; i < queue.Length() && i <= number; ++i) {
        if (const BinaryBattlefields* field = fields.Find(queue.Item(i))) AppendMissing(cards, field->cards);
    }
    return cards;
}

std::vector<uint16_t> ArenaSettings::GetHeroesList(const Battlefields& fields) const {
    std::vector<uint16_t> heroes;
    if (const BinaryBattlefields* tutorialField = fields.Find(tutorial)) heroes = tutorialField->heroes;
    // Unlike the cards, heroes are gathered from the whole queue, whatever arena the player has
    // reached.
    for (uint8_t i = 0; i < queue.Length(); ++i) {
        if (const BinaryBattlefields* field = fields.Find(queue.Item(i))) AppendMissing(heroes, field->heroes);
    }
    return heroes;
}

EventArenaData ArenaSettings::GetArenaData(uint16_t rating, const Battlefields& fields) const {
    EventArenaData data;
    if (queue.Length() == 0) {
        data.number = 255;
        data.index = queue.Item(0);
        data.rating = rating;
        return data;
    }
    bool found = false;
    for (uint8_t i = 0; i < queue.Length() && !found; ++i) {
        const BinaryBattlefields* field = fields.Find(queue.Item(i));
        if (!field) continue;
        if (field->rating > rating) {
            found = true;
            data.number = i;
            data.index = queue.Item(i);
        } else {
            // Cannot wrap below zero, since this branch runs only when the arena's width is at
            // most the remaining rating.
            rating = static_cast<uint16_t>(rating - field->rating);
        }
    }
    if (!found) {
        // Every recorded width has been subtracted by now: widths 100 and 200 with a rating of 350
        // give the last position and a remainder of 50.
        data.number = queue.last();
        data.index = queue.Item(queue.last());
    }
    data.rating = rating;
    // Relies on the remaining rating and number set above, so it has to come after them.
    data.IsTutorial = tutorial != 0 && data.rating == 0 && data.number == 0;
    return data;
}

uint32_t ArenaSettings::StartRating(uint16_t index) const { return StartRating(index, Battlefields::Instance()); }
uint8_t ArenaSettings::GetArenaNumberByCard(uint16_t cardID) const {
    return GetArenaNumberByCard(cardID, Battlefields::Instance());
}
bool ArenaSettings::Index(uint8_t number, BattlefieldInfo& info) const {
    return Index(number, info, Battlefields::Instance());
}
bool ArenaSettings::RatingBattlefield(uint32_t rating, BinaryBattlefields& record) const {
    return RatingBattlefield(rating, record, Battlefields::Instance());
}
std::vector<uint16_t> ArenaSettings::GetAvailableCards(uint8_t number) const {
    return GetAvailableCards(number, Battlefields::Instance());
}
std::vector<uint16_t> ArenaSettings::GetHeroesList() const { return GetHeroesList(Battlefields::Instance()); }
EventArenaData ArenaSettings::GetArenaData(uint16_t rating) const {
    return GetArenaData(rating, Battlefields::Instance());
}

}  // namespace Tarvex::Database
