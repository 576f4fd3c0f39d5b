#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/battle/battle_cards.h"
#include "data/battle/battle_records.h"
#include "data/database/tutorial_tables.h"
#include "data/database/unit_tables.h"
#include "data/wire/network_message_raw.h"
#include "engine/core/math.h"
#include "engine/ecs/entity.h"

// Units and effects as the game server replicates them (messages 24 and 25), the tutorial snapshot (message 18) and
// the sandbox deck.
namespace Tarvex::Database {

enum class MinionState : uint8_t {
    Spawn = 0,
    Idle = 1,
    Move = 2,
    Run = 3,
    Attack = 4,
    Charge = 5,
    Paralize = 6,
    SkillPoint = 7,
    Skill1 = 8,
    Skill2 = 9,
    Death = 10,
    Celebrating = 11,
    Undefined = 12,
};

enum class EffectState : uint8_t { Create = 0, Delay = 1, Active = 2, Complete = 3, Expire = 4 };

/// The identity of a replicated entity: the server's replication index (0 is none) and its design record.
struct EntityDatabase {
    uint8_t index = 0;
    uint16_t db = 0;
    bool replicated = false;

    std::string ToString() const;
    bool operator==(const EntityDatabase&) const = default;

    template <class Io>
    static void Fields(Io& io, EntityDatabase& entity) {
        io(entity.index);
        io(entity.db);
    }
};

/// The replicated state of one unit, heroes included.
struct MinionData {
    MinionState state = MinionState::Spawn;
    BattlePlayerSide side = BattlePlayerSide::None;
    MinionLayerType layer{};
    float collider = 0;
    uint16_t mass = 0;
    uint16_t appearTime = 0;  ///< milliseconds
    uint16_t chillTime = 0;   ///< milliseconds
    bool taunt = false;
    uint8_t level = 0;
    uint16_t card_index = 0;  ///< the card whose squad the unit belongs to; 0 when no card placed it
    float health = 0;
    uint16_t defence = 0;
    uint16_t aspeed = 0;
    uint16_t adamage = 0;
    uint16_t acharge = 0;
    uint8_t atarget = 0;  ///< replication index of the attack target
    Entity aentity;       ///< the target's entity, as the client resolves it
    uint16_t mspeed = 0;
    Vec2 mposition{0};
    Vec2 forward{0};
    Vec2 mprevposition{0};
    int16_t mrotation = 0;
    bool isPotentialDead = false;
    float potentialHealth = 0;

    /// Blends the older record `first` towards the newer `second` by `alpha`: the attack charge always, position and
    /// rotation only for an alpha above 0, and the rotation linearly, without wrapping around.
    void Interpolate(const MinionData& first, const MinionData& second, float alpha);
    std::string ToString() const;
    bool operator==(const MinionData&) const = default;

    template <class Io>
    static void Fields(Io& io, MinionData& minion) {
        io(minion.state);
        io(minion.side);
        io(minion.layer);
        io(minion.level);
        io(minion.appearTime);
        io(minion.chillTime);
        io(minion.card_index);
        io.UShortAsFloat(minion.health);
        io(minion.aspeed);
        io(minion.adamage);
        io(minion.acharge);
        io(minion.atarget);
        io(minion.mspeed);
        io.Coordinate(minion.mposition.x);
        io.Coordinate(minion.mposition.y);
        io(minion.mrotation);
    }
};

/// The replicated state of one running effect.
struct EffectData {
    EffectState state = EffectState::Create;
    uint8_t level = 0;
    uint8_t target = 0;  ///< replication index of the target
    uint8_t source = 0;  ///< replication index of the source
    BattlePlayerSide side = BattlePlayerSide::None;
    Vec2 position{0};
    bool isMinionSource = false;

    void Interpolate(const EffectData& first, const EffectData& second, float alpha);
    std::string ToString() const;
    bool operator==(const EffectData&) const = default;

    template <class Io>
    static void Fields(Io& io, EffectData& effect) {
        io(effect.state);
        io(effect.level);
        io(effect.target);
        io(effect.source);
        io(effect.side);
        io.Coordinate(effect.position.x);
        io.Coordinate(effect.position.y);
    }
};

/// A unit's record with the time of its snapshot on the battle clock (milliseconds; not on the wire).
struct MinionSnapshot {
    static constexpr size_t kWireSize = 30;

    MinionData minion;
    EntityDatabase repl;
    int64_t time = 0;

    /// Orders the newest first.
    int CompareTo(const MinionSnapshot& other) const { return (other.time > time) - (other.time < time); }
    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, MinionSnapshot& snapshot) {
        EntityDatabase::Fields(io, snapshot.repl);
        MinionData::Fields(io, snapshot.minion);
    }
};

struct EffectSnapshot {
    static constexpr size_t kWireSize = 12;

    EffectData effect;
    EntityDatabase database;
    int64_t time = 0;

    int CompareTo(const EffectSnapshot& other) const { return (other.time > time) - (other.time < time); }

    template <class Io>
    static void Fields(Io& io, EffectSnapshot& snapshot) {
        EntityDatabase::Fields(io, snapshot.database);
        EffectData::Fields(io, snapshot.effect);
    }
};

/// Messages 24 and 25: the server time, a count and a nested message of that many records. A count that is negative
/// or larger than the nested bytes can hold breaks the message.
template <class Snapshot>
struct SnapshotListMessage {
    int64_t serverTime = 0;
    std::vector<Snapshot> records;

    template <class Io>
    static void Fields(Io& io, SnapshotListMessage& message) {
        io(message.serverTime);
        int32_t count = static_cast<int32_t>(message.records.size());
        io(count);
        if constexpr (Io::kReading) {
            NetworkMessageRaw nested = io.message().ReadMessage(false);
            if (io.failed() || count < 0 || static_cast<size_t>(count) > nested.size / Snapshot::kWireSize) {
                io.Fail();
                return;
            }
            nested.size = 0;
            Io inner(nested);
            message.records.assign(static_cast<size_t>(count), Snapshot{});
            for (Snapshot& record : message.records) Snapshot::Fields(inner, record);
        } else {
            NetworkMessageRaw nested;
            Io inner(nested);
            for (Snapshot& record : message.records) Snapshot::Fields(inner, record);
            io.message().WriteMessage(nested);
        }
    }
};
using MinionSnapshotMessage = SnapshotListMessage<MinionSnapshot>;
using EffectSnapshotMessage = SnapshotListMessage<EffectSnapshot>;

/// The timed end state of a replicated entity.
struct StateDeath {
    int64_t expire = 0;  ///< battle-clock milliseconds at which the state ends
    bool isExpired = false;
};

/// Marks a unit entity that is a hero; the hero's bucket and the aggro preview read it.
struct MinionHeroTag {};

/// Marks a unit entity whose health panel has been made (or found not needed).
struct MinionIsSpawned {};

/// A paused unit and the state it had; the death systems and the skill previews pass it by. The client never adds it.
struct PauseState {
    MinionState prevState = MinionState::Spawn;
};

/// Marks an effect whose scene object the client has placed itself; `customTransform` stays 0.
struct CustomSTransform {
    uint8_t customTransform = 0;
};

/// Where a scripted tutorial battle stands (message 18).
struct TutorialInstance {
    uint16_t index = 0;          ///< tutorial record
    uint8_t currentTrigger = 0;  ///< position of the current event in that record's event list
    int32_t _timer_start = 0;
    uint16_t mission_index = 0;

    bool operator==(const TutorialInstance&) const = default;

    /// The current event of the tutorial record, or an all-zero event when there is none.
    BinaryTutorialEvent GetCurrentTriggerEvent() const;
    /// The event before the current one and its position; false, with both cleared, when there is none.
    bool TryGetPreviousCurrentTriggerEvent(BinaryTutorialEvent& event, uint8_t& position) const;
    /// The event at `triggerIndex`, or an all-zero event.
    BinaryTutorialEvent GetPreviousCurrentTriggerEventByIndex(uint8_t triggerIndex) const;

    template <class Io>
    static void Fields(Io& io, TutorialInstance& tutorial) {
        io(tutorial.index);
        io(tutorial.currentTrigger);
    }
};

struct TutorialSnapshot {
    TutorialInstance instance;
};

/// One fired or replayed tutorial event, as a component of its own short-lived entity.
struct EventCaptureInstance {
    BattlePlayerSide side = BattlePlayerSide::None;
    TutorialEvent _event = TutorialEvent::Message;
};

/// The cards of the debug sandbox battle: up to 255.
struct SandboxPlayerDeck {
    static constexpr size_t kCapacity = 255;

    uint8_t real_length = 0;
    PackedCards<kCapacity> cards;

    /// Keeps the first 255 cards of the list.
    static SandboxPlayerDeck PrepareDeck(std::span<const BinaryBattleCard> list);
    std::vector<BinaryBattleCard> getAll() const;
    BinaryBattleCard Get(uint8_t position) const { return cards.Get(position); }
    void Set(uint8_t position, BinaryBattleCard card) { cards.Set(position, card); }
};
static_assert(sizeof(SandboxPlayerDeck) == 766);

}  // namespace Tarvex::Database
