/*
 * Formats battle records as text, stores squad positions in a byte buffer and carries snapshot
 * values over. Both Interpolate methods copy from the older record alone, so values step between
 * snapshots, and fields they do not assign, such as names and decks, stay as they were. Player
 * slots are handed out as copies, so an edit takes effect only through Set.
 */
#include "data/battle/battle_records.h"

#include <fmt/format.h>

#include <cstring>

#include "data/wire/enum_text.h"
#include "data/wire/player_slots.h"

namespace Tarvex::Database {
namespace {

// Levels are left out: indexes 5, 12 and 7 give "5,12,7", and a count of 0 gives an empty string.
template <class Cards>
std::string JoinIndexes(const Cards& cards, size_t count) {
    std::string text;
    for (size_t position = 0; position < count; ++position) {
        if (position > 0) text += ',';
        text += std::to_string(cards.Get(position).index);
    }
    return text;
}

}  // namespace

std::string BattlePlayerHand::ToString() const { return JoinIndexes(*this, length); }

// real_length is a plain byte that can exceed eight; at 12 this still prints eight cards.
std::string BattlePlayerDeck::ToString() const { return JoinIndexes(*this, std::min(real_length, length)); }

std::string BattleMinionStartPosition::ToString() const { return fmt::format("X: {}, Y: {}", x, y); }

BattleMinionStartPosition BattleMinionStartPositions::Get(size_t position) const {
    BattleMinionStartPosition value;
    if (position >= length) return value;
    // Position 3 keeps x in bytes 24 to 27 and y in 28 to 31. The buffer is only byte-aligned,
    // hence memcpy instead of a float pointer.
    std::memcpy(&value.x, bytes_.data() + position * 8, sizeof(float));
    std::memcpy(&value.y, bytes_.data() + position * 8 + 4, sizeof(float));
    return value;
}

void BattleMinionStartPositions::Set(size_t position, BattleMinionStartPosition value) {
    if (position >= length) return;
    std::memcpy(bytes_.data() + position * 8, &value.x, sizeof(float));
    std::memcpy(bytes_.data() + position * 8 + 4, &value.y, sizeof(float));
}

std::string BattleMinionStartPositions::ToString() const {
    std::string text;
    for (uint8_t position = 0; position < length; ++position) {
        text += fmt::format("Position number: {}: {}", position, Get(position).ToString());
    }
    return text;
}

std::string BattlePlayerRating::ToString() const { return fmt::format("Current:{}", current); }

std::string BattlePlayerProfile::ToString() const {
    return fmt::format("is_bot: {}. name - {}.", is_bot ? "True" : "False", name.view());
}

// These are the fields BattlePlayer::Fields carries, so one added there needs a line here too.
void BattlePlayer::Interpolate(const BattlePlayer& first, const BattlePlayer&, float) {
    mana = first.mana;
    skill1 = first.skill1;
    skill2 = first.skill2;
    hand = first.hand;
    positions = first.positions;
}

std::string BattlePlayer::ToString() const {
    return fmt::format("status {}; side {}; Mana {}; Skill1 {}; Skill2 {}", EnumText(status), EnumText(side), mana,
                       skill1, skill2);
}

BattlePlayer BattlePlayers::Get(uint8_t slot) const {
    const BattlePlayer* player = PlayerSlot(*this, slot);
    return player ? *player : BattlePlayer{};
}

void BattlePlayers::Set(uint8_t slot, const BattlePlayer& value) {
    if (BattlePlayer* player = PlayerSlot(*this, slot)) *player = value;
}

void BattleInstance::Interpolate(const BattleInstance& first, const BattleInstance&, float) {
    status = first.status;
    timer = first.timer;
    bridges = first.bridges;
    isAdditionalTime = first.isAdditionalTime;
    isTutorial = first.isTutorial;
}

}  // namespace Tarvex::Database
