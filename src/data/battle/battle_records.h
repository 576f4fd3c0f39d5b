#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/battle/battle_cards.h"
#include "data/database/records.h"
#include "data/wire/fixed_string.h"
#include "engine/core/math.h"
#include "engine/ecs/entity.h"

// The battle as the game server replicates it: message 7 describes it once, message 8 streams snapshots. The player
// sub-records also travel inside the observer server's battle descriptions and results.
namespace Tarvex::Database {

class StartPosition;

enum class BattleInstanceStatus : int32_t {
    Waiting = 0,
    Prepare = 1,
    Playing = 2,
    AdditionalTIme = 3,
    FastKillingHeroes = 4,
    Pause = 5,
    Result = 6,
    Dispose = 7,
    Finished = 8,
    Close = 9,
    Exit = 10,
};

enum class BattlePlayerStatus : int32_t { Undefined = 0, Disconnected = 1, Connected = 2, Ready = 3 };

/// The eight cards in hand; always all eight on the wire.
struct BattlePlayerHand {
    static constexpr uint8_t length = 8;
    PackedCards<length> cards;

    BinaryBattleCard Get(size_t position) const { return cards.Get(position); }
    void Set(size_t position, BinaryBattleCard card) { cards.Set(position, card); }
    std::string ToString() const;
    bool operator==(const BattlePlayerHand&) const = default;

    template <class Io>
    static void Fields(Io& io, BattlePlayerHand& hand) {
        for (uint8_t position = 0; position < length; ++position) {
            BinaryBattleCard card = hand.Get(position);
            CardFields(io, card);
            hand.Set(position, card);
        }
    }
};

/// A deck: its first `real_length` cards are in use, at most eight.
struct BattlePlayerDeck {
    static constexpr uint8_t length = 8;
    uint8_t index = 0;
    uint8_t real_length = 0;
    PackedCards<length> cards;

    BinaryBattleCard Get(size_t position) const { return cards.Get(position); }
    void Set(size_t position, BinaryBattleCard card) { cards.Set(position, card); }
    std::string ToString() const;
    bool operator==(const BattlePlayerDeck&) const = default;

    /// A count above eight is read whole; the surplus cards are dropped. Positions from the count on keep their cards.
    template <class Io>
    static void Fields(Io& io, BattlePlayerDeck& deck) {
        uint8_t count = std::min(deck.real_length, length);
        io(count);
        for (uint8_t position = 0; position < count && !io.failed(); ++position) {
            BinaryBattleCard card = deck.Get(position);
            CardFields(io, card);
            deck.Set(position, card);
        }
        deck.real_length = std::min(count, length);
    }
};
static_assert(sizeof(BattlePlayerDeck) == 26);

struct BattleMinionStartPosition {
    float x = 0;
    float y = 0;

    std::string ToString() const;
    bool operator==(const BattleMinionStartPosition&) const = default;
};

/// The start positions of a deck's eight squads, one per deck slot.
struct BattleMinionStartPositions {
    static constexpr uint8_t length = 8;

    BattleMinionStartPosition Get(size_t position) const;
    void Set(size_t position, BattleMinionStartPosition value);
    std::string ToString() const;
    bool operator==(const BattleMinionStartPositions&) const = default;

    /// The positions of a new deck: two placed squads, then six slots marked as having no position yet.
    static std::vector<StartPosition> GetDefaultPositions();
    /// Keeps a placement (x, _, z) inside the own half of the field; NaN goes to the far edge.
    static Vec3 TrimPositionByField(Vec3 position);

    template <class Io>
    static void Fields(Io& io, BattleMinionStartPositions& positions) {
        for (uint8_t position = 0; position < length; ++position) {
            BattleMinionStartPosition value = positions.Get(position);
            io(value.x);
            io(value.y);
            positions.Set(position, value);
        }
    }

private:
    std::array<uint8_t, length * 2 * sizeof(float)> bytes_{};
};
static_assert(sizeof(BattleMinionStartPositions) == 64 && alignof(BattleMinionStartPositions) == 1);

struct BattlePlayerRating {
    uint32_t max = 0;
    uint32_t current = 0;

    std::string ToString() const;
    bool operator==(const BattlePlayerRating&) const = default;

    template <class Io>
    static void Fields(Io& io, BattlePlayerRating& rating) {
        io(rating.max);
        io(rating.current);
    }
};

struct BattlePlayerProfileHeroSkill {
    uint16_t index = 0;
    uint8_t level = 0;

    bool operator==(const BattlePlayerProfileHeroSkill&) const = default;

    template <class Io>
    static void Fields(Io& io, BattlePlayerProfileHeroSkill& skill) {
        io(skill.index);
        io(skill.level);
    }
};

struct BattlePlayerProfileHero {
    uint16_t index = 0;
    uint8_t level = 0;
    BattlePlayerProfileHeroSkill skill1;
    BattlePlayerProfileHeroSkill skill2;

    bool operator==(const BattlePlayerProfileHero&) const = default;

    template <class Io>
    static void Fields(Io& io, BattlePlayerProfileHero& hero) {
        io(hero.index);
        io(hero.level);
        BattlePlayerProfileHeroSkill::Fields(io, hero.skill1);
        BattlePlayerProfileHeroSkill::Fields(io, hero.skill2);
    }
};

struct BattlePlayerProfile {
    uint8_t bot_frequency = 0;
    uint8_t canUseTankAndRange = 0;
    uint8_t freeslot = 0;
    bool is_bot = false;
    bool bot_disabled = false;
    int32_t win_lose_rate = 0;
    float avarageCardsLevel = 0;
    FixedString64 name;
    BattlePlayerRating rating;
    BattlePlayerProfileHero hero;

    std::string ToString() const;
    bool operator==(const BattlePlayerProfile&) const = default;

    /// The first two bytes come in the opposite order to memory.
    template <class Io>
    static void Fields(Io& io, BattlePlayerProfile& profile) {
        io(profile.canUseTankAndRange);
        io(profile.bot_frequency);
        io(profile.freeslot);
        io(profile.is_bot);
        io(profile.bot_disabled);
        io(profile.name);
        BattlePlayerRating::Fields(io, profile.rating);
        BattlePlayerProfileHero::Fields(io, profile.hero);
    }
};

struct BattleInstanceResultSide {
    uint8_t takestars = 0;
    uint8_t losestars = 0;

    bool operator==(const BattleInstanceResultSide&) const = default;

    template <class Io>
    static void Fields(Io& io, BattleInstanceResultSide& side) {
        io(side.takestars);
        io(side.losestars);
    }
};

struct BattleInstanceResult {
    uint8_t winner = 0;
    uint16_t battleLasting = 0;
    BattleInstanceResultSide left;
    BattleInstanceResultSide right;

    bool operator==(const BattleInstanceResult&) const = default;

    template <class Io>
    static void Fields(Io& io, BattleInstanceResult& result) {
        io(result.winner);
        BattleInstanceResultSide::Fields(io, result.left);
        BattleInstanceResultSide::Fields(io, result.right);
        io(result.battleLasting);
    }
};

/// A player's spending in the battle; kept by the server, never on the wire.
struct BattlePlayerStats {
    uint16_t manaspend = 0;
    float managet = 0;
    uint16_t skillused = 0;

    bool operator==(const BattlePlayerStats&) const = default;
};

/// One side of the battle. Its wire form is the snapshot part; message 7 fills the identity part (BattlePlayers).
struct BattlePlayer {
    float mana = 0;
    BattlePlayerStatus status = BattlePlayerStatus::Undefined;
    BattlePlayerSide side = BattlePlayerSide::None;
    BattlePlayerHand hand;
    BattlePlayerDeck deck;
    BattleMinionStartPositions positions;
    int32_t skill1 = 0;  ///< cooldown left of the hero's first skill; 0 when ready
    int32_t skill2 = 0;
    BattlePlayerStats stats;
    BattlePlayerProfile profile;
    uint32_t player = 0;
    Vec2 position{0};
    uint16_t manatimer = 0;
    uint8_t minion_index = 0;
    Entity connection;  ///< the entity of the player's connection

    /// Takes the snapshot fields of the older record; nothing is blended.
    void Interpolate(const BattlePlayer& first, const BattlePlayer& second, float alpha);
    std::string ToString() const;
    bool operator==(const BattlePlayer&) const = default;

    template <class Io>
    static void Fields(Io& io, BattlePlayer& player) {
        io(player.mana);
        io(player.skill1);
        io(player.skill2);
        BattlePlayerHand::Fields(io, player.hand);
        BattleMinionStartPositions::Fields(io, player.positions);
    }
};

/// The players of a battle, four slots of which a one-against-one battle uses two.
struct BattlePlayers {
    static constexpr uint8_t kSlots = 4;

    uint8_t count = 0;
    uint8_t player = 0;  ///< slot of the receiving client's own player
    BattlePlayer player1;
    BattlePlayer player2;
    BattlePlayer player3;
    BattlePlayer player4;

    /// An all-zero record outside slots 0 to 3.
    BattlePlayer Get(uint8_t slot) const;
    /// Does nothing outside slots 0 to 3.
    void Set(uint8_t slot, const BattlePlayer& value);
    bool operator==(const BattlePlayers&) const = default;

    /// Each slot keeps its snapshot fields and takes hero, name, side, player id and deck. Entries past the fourth
    /// are read and dropped.
    template <class Io>
    static void Fields(Io& io, BattlePlayers& players) {
        io(players.player);
        io(players.count);
        for (uint8_t slot = 0; slot < players.count && !io.failed(); ++slot) {
            BattlePlayer entry = players.Get(slot);
            BattlePlayerProfileHero::Fields(io, entry.profile.hero);
            io(entry.profile.name);
            io(entry.side);
            io(entry.player);
            BattlePlayerDeck::Fields(io, entry.deck);
            players.Set(slot, entry);
        }
    }
};

struct BattleInstanceBridges {
    BattlePlayerSide top = BattlePlayerSide::None;
    BattlePlayerSide down = BattlePlayerSide::None;

    /// The bridge settings' `skillsboost` once for every bridge that `side` holds.
    template <class BridgeSettings>
    uint8_t GetSkillBonus(BattlePlayerSide side, const BridgeSettings& settings) const {
        return BonusPerBridge(side, settings.skillsboost);
    }
    bool operator==(const BattleInstanceBridges&) const = default;

    template <class Io>
    static void Fields(Io& io, BattleInstanceBridges& bridges) {
        io(bridges.top);
        io(bridges.down);
    }

private:
    uint8_t BonusPerBridge(BattlePlayerSide side, uint8_t bonus) const {
        return static_cast<uint8_t>(bonus * ((top == side) + (down == side)));
    }
};

/// The server's list of replication indexes; the client never uses it.
struct IndexSequence {
    static constexpr size_t kCapacity = 255;
    uint8_t size = 0;
    uint8_t point = 0;
    std::array<uint8_t, kCapacity> indexes{};

    bool operator==(const IndexSequence&) const = default;
};

struct BattleInstance {
    uint16_t battlefield = 0;
    int32_t timer = 0;  ///< milliseconds left of the current phase
    int64_t battleStartTime = 0;
    BattleInstanceStatus status = BattleInstanceStatus::Waiting;
    BattleInstanceBridges bridges;
    BattlePlayers players;
    IndexSequence minions;
    IndexSequence effects;
    int64_t snapshot = 0;
    bool isAdditionalTime = false;
    bool isTutorial = false;
    bool isSandbox = false;

    /// Takes status, timer, bridges and the additional-time and tutorial flags of the older record.
    void Interpolate(const BattleInstance& first, const BattleInstance& second, float alpha);
    bool operator==(const BattleInstance&) const = default;

    template <class Io>
    static void Fields(Io& io, BattleInstance& battle) {
        io(battle.status);
        io(battle.timer);
        BattleInstanceBridges::Fields(io, battle.bridges);
        io(battle.isAdditionalTime);
        io(battle.isTutorial);
        io(battle.isSandbox);
    }
};

/// Message 7: the players, then the battle, into one record.
struct BattleDescriptionMessage {
    BattleInstance instance;

    template <class Io>
    static void Fields(Io& io, BattleDescriptionMessage& message) {
        BattlePlayers::Fields(io, message.instance.players);
        BattleInstance::Fields(io, message.instance);
    }
};

/// Message 8 as it travels; the receiver turns the server time into its own clock.
struct BattleSnapshotMessage {
    int64_t serverTime = 0;
    BattleInstance instance;
    BattlePlayer player;
    BattlePlayer enemy;

    template <class Io>
    static void Fields(Io& io, BattleSnapshotMessage& message) {
        io(message.serverTime);
        BattleInstance::Fields(io, message.instance);
        BattlePlayer::Fields(io, message.player);
        BattlePlayer::Fields(io, message.enemy);
    }
};

/// One battle snapshot on the client's battle clock (milliseconds).
struct BattleSnapshot {
    BattleInstance instance;
    BattlePlayer player;
    BattlePlayer enemy;
    int64_t time = 0;

    /// Orders the newest first.
    int CompareTo(const BattleSnapshot& other) const { return (other.time > time) - (other.time < time); }
};

}  // namespace Tarvex::Database
