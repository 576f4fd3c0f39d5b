/*
 * Holds the out-of-line parts of the observer records: slot access, loot summing and text forms.
 * For each player, ObserverBattle::Fields takes a copy with Get, walks it and hands it to Set,
 * whether it reads or writes. The loot reader passes each card entry to AddCard.
 */
#include "data/wire/observer_records.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/wire/enum_text.h"
#include "data/wire/player_slots.h"

namespace Tarvex::Database {

std::string BattleInstanceCampaign::ToString() const { return fmt::format("BattleCampaign[{}][{}]", index, mission); }

std::string BattleInstanceTutorial::ToString() const { return fmt::format("BattleTutorial[{}]", index); }

std::string ObserverBattlePlayer::ToString() const {
    return fmt::format("PlayerID: {}. Profile - {}", playerID, profile.ToString());
}

// Returns a copy, so changes reach the battle only through Set.
ObserverBattlePlayer ObserverBattle::Get(uint8_t slot) const {
    const ObserverBattlePlayer* player = PlayerSlot(*this, slot);
    return player ? *player : ObserverBattlePlayer{};
}

void ObserverBattle::Set(uint8_t slot, const ObserverBattlePlayer& player) {
    if (ObserverBattlePlayer* slotted = PlayerSlot(*this, slot)) *slotted = player;
}

std::string ObserverBattle::ToString() const {
    return fmt::format("\r\nPlayer1 : {}\r\n Player2 : {}\r\n", player1.ToString(), player2.ToString());
}

void PlayerUpdateLootEvent::AddCard(DatabaseDictionary<uint16_t>& cards, uint16_t card, uint16_t amount) {
    const uint16_t* held = cards.Find(card);
    // Added in 32 bits, since two u16 counts can pass 65535: 65000 held plus 1000 is 66000, stored
    // as 65535 instead of wrapping to 464.
    const uint32_t sum = uint32_t{amount} + (held ? *held : 0u);
    cards.Set(card, static_cast<uint16_t>(std::min<uint32_t>(sum, UINT16_MAX)));
}

std::string PlayerUpdateLootEvent::ToString() const {
    std::string list;
    cards.Each([&](uint16_t card, uint16_t count) {
        // The comma precedes every entry but the first, so no cards give an empty list.
        if (!list.empty()) list += ',';
        list += fmt::format("card:{} count:{}", card, count);
    });
    return fmt::format("currency[{}] >> cards[{}]", currency.ToString(), list);
}

// Prints the purchase time as raw ticks, not as a calendar date.
std::string PlayerPayment::ToString() const {
    return fmt::format(
        "transcactionID: {}, orderID: {}, productID: {}, title: {}, price: {}, ISOCurrencyCode: {}, purchaseTime: {}, "
        "quantity: {}.",
        transactionID.view(), orderID.view(), productID.view(), title.view(), price, ISOCurrencyCode.view(),
        purchaseTime.ticks, quantity);
}

}  // namespace Tarvex::Database
