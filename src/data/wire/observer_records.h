#pragma once

#include <cstdint>
#include <string>

#include "data/battle/battle_records.h"
#include "data/profile/profile_records.h"
#include "data/wire/message_types.h"
#include "engine/core/clock.h"

// The records in which the observer server answers: battle descriptions, results, loot, payments, currency changes
// and errors.
namespace Tarvex::Database {

struct ObserverBattleGroup {
    uint8_t need = 0;
    uint8_t current = 0;  ///< players that follow
    uint32_t rating = 0;
    MatchmakingType type = MatchmakingType::BattlePvP1x1;

    /// `need` always equals `current` afterwards.
    template <class Io>
    static void Fields(Io& io, ObserverBattleGroup& group) {
        io(group.rating);
        io(group.current);
        io(group.type);
        group.need = group.current;
    }
};

struct BattleInstanceCampaign {
    uint16_t index = 0;
    uint16_t mission = 0;
    uint16_t tutorialIndex = 0;

    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, BattleInstanceCampaign& campaign) {
        io(campaign.index);
        io(campaign.mission);
        io(campaign.tutorialIndex);
    }
};

struct BattleInstanceTutorial {
    uint16_t index = 0;

    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, BattleInstanceTutorial& tutorial) {
        io(tutorial.index);
    }
};

/// One participant of an arranged battle.
struct ObserverBattlePlayer {
    uint32_t playerID = 0;
    BattlePlayerDeck deck;
    BattleMinionStartPositions positions;
    BattlePlayerProfile profile;
    ConnectionId connection;  ///< never on the wire

    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, ObserverBattlePlayer& player) {
        io(player.playerID);
        BattlePlayerProfile::Fields(io, player.profile);
        BattlePlayerDeck::Fields(io, player.deck);
        BattleMinionStartPositions::Fields(io, player.positions);
    }
};

/// A battle that the observer server has arranged: a campaign mission or a tutorial battle (messages 58 and 71).
struct ObserverBattle {
    static constexpr uint8_t kSlots = 4;

    ObserverBattlePlayer player1;
    ObserverBattlePlayer player2;
    ObserverBattlePlayer player3;
    ObserverBattlePlayer player4;
    BattleInstanceCampaign campaign;
    BattleInstanceTutorial tutorial;
    ObserverBattleGroup group;
    uint16_t port = 0;
    int64_t expire = 0;
    uint8_t isSandbox = 0;

    /// An all-zero record outside slots 0 to 3.
    ObserverBattlePlayer Get(uint8_t slot) const;
    /// Does nothing outside slots 0 to 3.
    void Set(uint8_t slot, const ObserverBattlePlayer& player);
    std::string ToString() const;

    /// Players past the fourth are read whole and dropped.
    template <class Io>
    static void Fields(Io& io, ObserverBattle& battle) {
        io(battle.isSandbox);
        ObserverBattleGroup::Fields(io, battle.group);
        BattleInstanceCampaign::Fields(io, battle.campaign);
        BattleInstanceTutorial::Fields(io, battle.tutorial);
        for (uint8_t slot = 0; slot < battle.group.current && !io.failed(); ++slot) {
            ObserverBattlePlayer player = battle.Get(slot);
            ObserverBattlePlayer::Fields(io, player);
            battle.Set(slot, player);
        }
    }
};

struct BattleRatingResultRewardBox {
    uint8_t slot = 0;
    uint16_t index = 0;  ///< loot record
    uint16_t battlefield = 0;

    template <class Io>
    static void Fields(Io& io, BattleRatingResultRewardBox& box) {
        io(box.slot);
        io(box.index);
        io(box.battlefield);
    }
};

struct BattleRatingResultRewardCards {
    uint16_t index = 0;
    uint16_t count = 0;

    template <class Io>
    static void Fields(Io& io, BattleRatingResultRewardCards& cards) {
        io(cards.index);
        io(cards.count);
    }
};

/// The end of a battle and its reward (messages 64 and 65): 33 bytes on the wire.
struct BattleRatingResultReward {
    uint32_t rating = 0;
    uint32_t maxRating = 0;  ///< not on the wire
    uint16_t soft = 0;
    bool isWinner = false;
    uint8_t StarsInBattle = 0;
    BattleInstanceResult result;
    BattlePlayerProfileHero hero;
    BattleRatingResultRewardBox lootbox;
    BattleRatingResultRewardCards cards;

    template <class Io>
    static void Fields(Io& io, BattleRatingResultReward& reward) {
        io(reward.rating);
        io(reward.soft);
        io(reward.isWinner);
        io(reward.StarsInBattle);
        BattlePlayerProfileHero::Fields(io, reward.hero);
        BattleRatingResultRewardBox::Fields(io, reward.lootbox);
        BattleInstanceResult::Fields(io, reward.result);
        BattleRatingResultRewardCards::Fields(io, reward.cards);
    }
};

/// What an opened loot gave (message 66). The cards keep the order in which they came; a card that comes twice
/// keeps its first place and the sum of its counts.
struct PlayerUpdateLootEvent {
    uint32_t total = 0;
    PlayerProfileCurrency currency;
    DatabaseDictionary<uint16_t> cards;  ///< card index to count
    uint16_t lootSourceID = 0;
    LootSourceType lootSourceType = LootSourceType::Default;

    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, PlayerUpdateLootEvent& loot) {
        if constexpr (Io::kReading) loot.currency = {};
        PlayerProfileCurrency::Fields(io, loot.currency);
        io(loot.lootSourceID);
        if constexpr (Io::kReading) {
            loot.cards = {};
            uint8_t count = 0;
            io(count);
            for (uint8_t entry = 0; entry < count && !io.failed(); ++entry) {
                uint16_t card = 0;
                uint16_t amount = 0;
                io(card);
                io(amount);
                AddCard(loot.cards, card, amount);
            }
        } else {
            MapFields<uint8_t>(io, loot.cards, kUShortFields);
        }
        io(loot.lootSourceType);
    }

private:
    static void AddCard(DatabaseDictionary<uint16_t>& cards, uint16_t card, uint16_t amount);
};

/// A store purchase as the observer server validated it.
struct PlayerPayment {
    FixedString512 transactionID;
    FixedString64 orderID;
    FixedString64 productID;
    FixedString64 title;
    FixedString64 ISOCurrencyCode;
    UtcTime purchaseTime;  ///< no time zone on the wire; a value that is no date reads as the minimum date
    float price = 0;
    uint8_t quantity = 0;

    std::string ToString() const;

    /// The product id travels last of the short strings although it is second in memory.
    template <class Io>
    static void Fields(Io& io, PlayerPayment& payment) {
        io(payment.transactionID);
        io(payment.orderID);
        io(payment.title);
        io(payment.ISOCurrencyCode);
        io(payment.productID);
        io(payment.purchaseTime.ticks);
        if (payment.purchaseTime.ticks < 0 || payment.purchaseTime.ticks > kLastTick) payment.purchaseTime = {};
        io(payment.quantity);
        io(payment.price);
    }
};

/// Message 75.
struct ObserverPlayerPaymentResult {
    uint32_t player_index = 0;
    int32_t receiptHash = 0;
    bool success = false;
    PlayerPayment payment;

    template <class Io>
    static void Fields(Io& io, ObserverPlayerPaymentResult& result) {
        io(result.receiptHash);
        io(result.success);
        if constexpr (Io::kReading) result.payment = {};
        PlayerPayment::Fields(io, result.payment);
    }
};

/// Message 78.
struct ObserverPlayerCurrencyChangeEventInfo {
    uint32_t player_index = 0;
    int32_t difference = 0;  ///< positive when earned, negative when spent
    uint32_t source_id = 0;
    CurrencyType currencyType = CurrencyType::Real;
    CurrencyChangeSourceType changeSourceType = CurrencyChangeSourceType::Default;

    template <class Io>
    static void Fields(Io& io, ObserverPlayerCurrencyChangeEventInfo& change) {
        io(change.difference);
        io(change.source_id);
        io(change.currencyType);
        io(change.changeSourceType);
    }
};

/// Message 79.
struct ObserverPlayerErrorMessage {
    uint32_t index = 0;
    CommandError error = CommandError::NotEnoughHard;

    template <class Io>
    static void Fields(Io& io, ObserverPlayerErrorMessage& message) {
        io(message.index);
        io(message.error);
    }
};

}  // namespace Tarvex::Database
