/*
 * Tests GameServer from the outside: a scripted client sends command bytes over loopback, and the
 * tests judge the packets that come back. Time moves only in Frame, which advances the virtual
 * clock, updates both ends, and gathers packets in received and finished battles in outcomes. A
 * battle must be started on the server before the client can join it, and joining follows the
 * order authorization, prepare, ready. The checks then read the newest packet of a type or walk
 * through all of received.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>
#include <set>

#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/wire/game_commands.h"
#include "data/wire/message_types.h"
#include "data/wire/wire_io.h"
#include "devserver/game/game_server.h"
#include "engine/net/transport.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Database::MinionState;
using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Engine::Channel;
namespace Game = Database::GameCommand;

uint8_t Byte(PlayerGameMessage type) { return static_cast<uint8_t>(type); }

// A received message with the clock time of the frame that delivered it. The first byte is the
// type, so bytes must not be empty when type() or Payload() is called.
struct Packet {
    Channel channel;
    std::vector<uint8_t> bytes;
    int64_t at = 0;

    uint8_t type() const { return bytes.front(); }
    /// The payload after the type byte.
    NetworkMessageRaw Payload() const {
        NetworkMessageRaw message;
        message.WriteBytes(std::span(bytes).subspan(1));
        // Writing moved size to the end of the payload. It is also the reading position, so it
        // goes back to 0 for the reads to start at the first byte.
        message.size = 0;
        return message;
    }
    template <class Record>
    Record Read() const {
        NetworkMessageRaw message = Payload();
        Record record;
        // A payload that does not parse fails the test, but the record is still returned as far as
        // it was filled.
        EXPECT_TRUE(Database::Deserialize(message, record));
        return record;
    }
};

/// A scripted client that speaks to the game server byte by byte over loopback, on a virtual clock.
class GameServerTest : public testing::Test {
protected:
    // The transport takes its time from this clock. The destructor detaches it before the clock
    // member is destroyed, so the transport is not left following a dead object.
    GameServerTest() { Engine::Transport::FollowClock(&clock); }
    ~GameServerTest() override { Engine::Transport::FollowClock(nullptr); }

    void SetUp() override {
        server = std::make_unique<GameServer>(clock, Testing::Design());
        client = Engine::Transport::CreateClient();
        Connect();
    }

    // Also used to reconnect: the new id replaces the old one, so a test has to disconnect the
    // former connection first if it wants that closed.
    void Connect() {
        connection = client->Connect(Engine::Endpoint::Loopback(server->port()));
        ASSERT_TRUE(Until([&] { return client->IsConnected(connection); }));
    }

    // The clock moves first, so the server works at the new time, and the client is updated after
    // the server to pick up what it sent. All packets taken in one frame carry the same arrival
    // time; events other than data are dropped.
    void Frame(int64_t milliseconds = 10) {
        clock.Advance(std::chrono::milliseconds(milliseconds));
        server->Update();
        for (const BattleOutcome& outcome : server->TakeOutcomes()) outcomes.push_back(outcome);
        client->Update();
        while (auto event = client->PopEvent()) {
            if (event->type == Engine::TransportEventType::Data)
                received.push_back({event->channel, event->data, clock.Milliseconds()});
        }
    }
    // Limit and frame are virtual milliseconds. The condition is checked before each frame, and
    // the defaults allow 501 frames, from 0 to 5000 in steps of 10. Tests also pass a condition
    // that never holds, just to let time go by, and then ignore the result.
    bool Until(const std::function<bool()>& done, int64_t limit = 5000, int64_t frame = 10) {
        for (int64_t spent = 0; spent <= limit; spent += frame) {
            if (done()) return true;
            Frame(frame);
        }
        return done();
    }

    void Send(std::initializer_list<uint8_t> bytes) {
        NetworkMessageRaw message;
        for (const uint8_t byte : bytes) message.Write(byte);
        Send(message);
    }
    void Send(const NetworkMessageRaw& message) {
        // Only the bytes written so far are sent: size is the length here, not the capacity of
        // content.
        ASSERT_TRUE(client->Send(connection, Channel::Reliable, {message.content.data(), message.size}));
    }
    // dx and dy are an offset, not a target. Card and slot name the same squad twice: card 5 goes
    // with slot 4.
    void Move(uint16_t card, float dx, float dy, uint8_t slot) {
        Send(Database::Compose(Game::MoveMinionOnStart{.card = card, .dx = dx, .dy = dy, .slot = slot}));
    }

    size_t Count(PlayerGameMessage type) const {
        return std::ranges::count_if(received, [&](const Packet& packet) { return packet.type() == Byte(type); });
    }
    // Searches from the newest packet back. The pointer leads into received, so it must not be
    // kept across a Frame, which may grow the vector, or across a clear.
    const Packet* Last(PlayerGameMessage type) const {
        for (auto packet = received.rbegin(); packet != received.rend(); ++packet) {
            if (packet->type() == Byte(type)) return &*packet;
        }
        return nullptr;
    }
    // Without any snapshot this records a failure and returns a default message, so call it only
    // after Join.
    Database::BattleSnapshotMessage LastBattle() const {
        const Packet* packet = Last(PlayerGameMessage::BattleSnapshot);
        EXPECT_NE(packet, nullptr);
        return packet ? packet->Read<Database::BattleSnapshotMessage>() : Database::BattleSnapshotMessage{};
    }
    /// The units of the newest stream time.
    std::vector<Database::MinionSnapshot> LastUnits() const {
        // The units of one moment may be spread over several messages with the same serverTime.
        // The walk goes back from the newest message, collects while the time stays equal and
        // stops at the first other time; a time of -1 means that none has been found yet.
        std::vector<Database::MinionSnapshot> units;
        int64_t time = -1;
        for (auto packet = received.rbegin(); packet != received.rend(); ++packet) {
            if (packet->type() != Byte(PlayerGameMessage::MinionSnapshot)) continue;
            const auto list = packet->Read<Database::MinionSnapshotMessage>();
            if (time >= 0 && list.serverTime != time) break;
            time = list.serverTime;
            units.insert(units.end(), list.records.begin(), list.records.end());
        }
        return units;
    }
    // Looks at the left side only, which is the human's unless the switch "right" was set before
    // the battle. Empty when the squad has no units in the newest snapshot.
    std::optional<Vec2> Centre(uint16_t card) const {
        Vec2 sum{0};
        int count = 0;
        for (const auto& unit : LastUnits()) {
            if (unit.minion.card_index == card && unit.minion.side == Database::BattlePlayerSide::Left) {
                sum += unit.minion.mposition;
                ++count;
            }
        }
        if (count == 0) return std::nullopt;
        return sum / static_cast<float>(count);
    }

    /// 3, 4 and 5 as the client sends them, each once its answer has come.
    void Join() {
        // Each step waits for its count to rise above the value taken before sending. That way
        // answers left in received from an earlier connection are not mistaken for the new ones.
        const size_t authorizations = Count(PlayerGameMessage::Authorization);
        Send(Database::Compose(Game::Authorization{.player = Testing::kPlayer}));
        ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::Authorization) > authorizations; }));
        const size_t descriptions = Count(PlayerGameMessage::BattleInstance);
        Send({Byte(PlayerGameMessage::PlayerPrepare)});
        ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::BattleInstance) > descriptions; }));
        const size_t snapshots = Count(PlayerGameMessage::BattleSnapshot);
        Send({Byte(PlayerGameMessage::PlayerReady)});
        ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::BattleSnapshot) > snapshots; }));
    }

    // Declared before server and client, so it is destroyed after them; both work by its time.
    VirtualClock clock;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<Engine::Transport> client;
    Engine::ConnectionId connection;
    std::vector<Packet> received;
    std::vector<BattleOutcome> outcomes;
};

// Goes through the handshake one message at a time and lets time pass after each, to show that the
// server sends nothing before it is asked.
TEST_F(GameServerTest, AnswersInOrderAndStreamsOnTheUnreliableChannel) {
    server->StartBattle(Testing::ArrangedBattle());
    Send(Database::Compose(Game::Authorization{.player = Testing::kPlayer}));
    ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::Authorization) == 1; }));
    NetworkMessageRaw reply = Last(PlayerGameMessage::Authorization)->Payload();
    // Until returns in the frame that brought the answer, without moving the clock again, so the
    // two times must be equal to the millisecond.
    EXPECT_EQ(reply.ReadLong(), clock.Milliseconds()) << "the server time";
    EXPECT_EQ(reply.ReadUShort(), 1) << "the battlefield";

    Send({Byte(PlayerGameMessage::Alive)});
    Until([] { return false; }, 300);
    EXPECT_EQ(received.size(), 1u) << "nothing before 4, and no echo of the heartbeat";

    Send({Byte(PlayerGameMessage::PlayerPrepare)});
    ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::BattleInstance) == 1; }));
    const auto description = Last(PlayerGameMessage::BattleInstance)->Read<Database::BattleDescriptionMessage>();
    const auto& players = description.instance.players;
    EXPECT_EQ(players.player, 0) << "the receiver is slot 0";
    ASSERT_EQ(players.count, 2);
    EXPECT_EQ(players.player1.player, Testing::kPlayer);
    EXPECT_EQ(players.player1.side, Database::BattlePlayerSide::Left);
    EXPECT_EQ(players.player2.side, Database::BattlePlayerSide::Right);
    EXPECT_EQ(players.player1.deck.real_length, 8);
    Until([] { return false; }, 300);
    EXPECT_EQ(Count(PlayerGameMessage::BattleSnapshot), 0u) << "no stream before 5";

    Send({Byte(PlayerGameMessage::PlayerReady)});
    const int64_t start = clock.Milliseconds();
    Until([] { return false; }, 1000);
    // The wait above runs 101 frames of 10 ms. At one snapshot every 50 ms that makes about 20,
    // and the bounds leave room for where the first and last ones fall.
    EXPECT_GE(Count(PlayerGameMessage::BattleSnapshot), 18u) << "20 a second";
    EXPECT_LE(Count(PlayerGameMessage::BattleSnapshot), 21u);
    EXPECT_GE(Count(PlayerGameMessage::EffectSnapshot), 18u);
    for (const Packet& packet : received) {
        // These three types make up the stream and may be lost on the way; every other answer has
        // to arrive, so it must use the reliable channel.
        const bool streamed = packet.type() == Byte(PlayerGameMessage::BattleSnapshot) ||
                              packet.type() == Byte(PlayerGameMessage::MinionSnapshot) ||
                              packet.type() == Byte(PlayerGameMessage::EffectSnapshot);
        EXPECT_EQ(packet.channel, streamed ? Channel::Unreliable : Channel::Reliable) << int(packet.type());
        if (streamed) EXPECT_GT(packet.at, start);
    }

    const auto snapshot = LastBattle();
    EXPECT_EQ(snapshot.instance.status, BattleInstanceStatus::Prepare);
    EXPECT_EQ(snapshot.player.hand.Get(4).index, 5);
    std::set<uint16_t> cards;
    int heroes = 0;
    for (const auto& unit : LastUnits()) {
        EXPECT_GE(unit.repl.index, 1);
        EXPECT_EQ(unit.minion.aspeed, 100);
        EXPECT_EQ(unit.minion.mspeed, 100);
        if (unit.minion.card_index == 0) ++heroes;
        if (unit.minion.side == Database::BattlePlayerSide::Left) cards.insert(unit.minion.card_index);
    }
    EXPECT_EQ(heroes, 2);
    // The 0 in the set comes from the left hero, which belongs to no hand card.
    EXPECT_EQ(cards, (std::set<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "every hand card's squad";
}

// Follows one battle from the preparation into play. Every wait looks at the newest snapshot, so a
// command counts as done when its effect shows in the stream.
TEST_F(GameServerTest, PlacementDeltasAndTimerPhases) {
    server->StartBattle(Testing::ArrangedBattle());
    Join();
    ASSERT_TRUE(Centre(5));
    EXPECT_LT(glm::distance(*Centre(5), Vec2(-30.f, 0.f)), 2.5f);

    // The bytes of a squad dropped at (-6, 1) from the row.
    const Vec2 before = *Centre(5);
    Move(5, 24.f, 1.f, 4);
    // An x of -20 lies between the parking point at -30 and the target at -6, so passing it shows
    // that the move has been carried out.
    ASSERT_TRUE(Until([&] { return Centre(5) && Centre(5)->x > -20.f; }));
    EXPECT_LT(glm::distance(*Centre(5), before + Vec2(24.f, 1.f)), 1e-2f);
    EXPECT_FLOAT_EQ(LastBattle().player.positions.Get(4).x, -6.f);

    // The byte after the type is a slot, so 1 withdraws the squad of card 2.
    Send({Byte(PlayerGameMessage::DestroyNotUsedCard), 1});
    ASSERT_TRUE(Until([&] { return Centre(2) && Centre(2)->x < -20.f; })) << "withdrawn, but still there";

    Send({Byte(PlayerGameMessage::PlayerReadyToBattle)});
    // The preparation has no pause: one asked for there neither stops its timer nor holds the play that follows.
    Send({Byte(PlayerGameMessage::Pause)});
    ASSERT_TRUE(Until([&] { return LastBattle().instance.timer <= 5000; }));
    EXPECT_GT(LastBattle().instance.timer, 4500) << "cut to about 5000";
    // The timer gets here only if the pause sent above did not stop it.
    ASSERT_TRUE(Until([&] { return LastBattle().instance.timer < 2000; }));
    EXPECT_FALSE(Centre(2)) << "gone at 2000";
    EXPECT_TRUE(Centre(5));

    ASSERT_TRUE(Until([&] { return LastBattle().instance.status == BattleInstanceStatus::Playing; }));
    EXPECT_GE(LastBattle().instance.timer, 3000);
    const int32_t playTimer = LastBattle().instance.timer;
    // A play timer that falls shows that the earlier pause was not saved up for the play.
    ASSERT_TRUE(Until([&] { return LastBattle().instance.timer < playTimer; }));
    EXPECT_EQ(LastBattle().instance.status, BattleInstanceStatus::Playing);

    // In play a card is placed by 11 within the mana, and refused with 16 otherwise.
    const auto play = [&](uint8_t slot, float x, float y) {
        Send(Database::Compose(Game::ActionCard{.index = slot, .x = x, .y = y}));
    };
    // Card 1 already has a squad on the field, so only a rise over this count proves that the
    // played card brought new units.
    const size_t hedgeWardens = std::ranges::count_if(LastUnits(), [](const auto& unit) {
        return unit.minion.card_index == 1 && unit.minion.side == Database::BattlePlayerSide::Left;
    });
    // Slot 0 holds a card that the mana covers, while slot 9 is beyond the eight cards of the
    // hand. Exactly one refusal is expected, and it must name the 9.
    play(0, -5.f, -2.f);
    play(9, -5.f, -2.f);
    ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::PlayerActionFailed) == 1; }));
    // The type byte is followed by the slot that was refused.
    EXPECT_EQ(Last(PlayerGameMessage::PlayerActionFailed)->bytes, (std::vector<uint8_t>{16, 9}));
    Until([] { return false; }, 100);
    EXPECT_GT(std::ranges::count_if(LastUnits(),
                                    [](const auto& unit) {
                                        return unit.minion.card_index == 1 &&
                                               unit.minion.side == Database::BattlePlayerSide::Left;
                                    }),
              hedgeWardens);

    Send({Byte(PlayerGameMessage::Pause)});
    ASSERT_TRUE(Until([&] { return LastBattle().instance.status == BattleInstanceStatus::Pause; }));
    const size_t snapshots = Count(PlayerGameMessage::BattleSnapshot);
    const int32_t timer = LastBattle().instance.timer;
    Until([] { return false; }, 500);
    // Half a second brings about ten snapshots at 20 a second; eight leaves some slack.
    EXPECT_GE(Count(PlayerGameMessage::BattleSnapshot), snapshots + 8) << "the stream goes on while paused";
    EXPECT_EQ(LastBattle().instance.timer, timer);
    Send({Byte(PlayerGameMessage::Resume)});
    ASSERT_TRUE(Until([&] { return LastBattle().instance.timer < timer; }));
}

/// What every unit record of a battle must keep, snapshot after snapshot.
void CheckUnitInvariants(const std::vector<Packet>& packets) {
    // Holds the newest record of each unit with its server time, for comparison with the unit's
    // next appearance.
    std::map<uint8_t, std::pair<int64_t, Database::MinionSnapshot>> previous;
    std::set<std::pair<uint16_t, int>> rangedCycles;  // db, 1 Attack, 2 Charge seen
    std::map<uint8_t, int> deathSnapshots;
    for (const Packet& packet : packets) {
        if (packet.type() != Byte(PlayerGameMessage::MinionSnapshot)) continue;
        const auto list = packet.Read<Database::MinionSnapshotMessage>();
        // The limit applies to a single message; a larger army takes several.
        ASSERT_LE(list.records.size(), GameServer::kUnitsPerMessage);
        std::set<uint8_t> present;
        // Gathered before the checks, because a unit may aim at one that is listed after it.
        for (const auto& unit : list.records) present.insert(unit.repl.index);
        for (const auto& unit : list.records) {
            const auto& minion = unit.minion;
            const auto offence = Testing::Design().components.Store<Database::MinionOffence>().Find(unit.repl.db);
            ASSERT_TRUE(offence);
            if (minion.state == MinionState::Attack || minion.state == MinionState::Charge) {
                EXPECT_TRUE(present.contains(minion.atarget)) << "a valid target";
                // The charge stays below the attack's duration, but the limit is never less than
                // 1000: a duration of 800 allows up to 999, one of 1500 up to 1499.
                EXPECT_LT(minion.acharge, std::max<uint16_t>(offence->duration, 1000));
                if (offence->type == Database::AttackType::Range)
                    rangedCycles.insert({unit.repl.db, minion.state == MinionState::Attack ? 1 : 2});
            }
            if (minion.state == MinionState::Death) ++deathSnapshots[unit.repl.index];
            const auto before = previous.find(unit.repl.index);
            // The turn is compared only between records at most 100 ms apart, as a longer gap
            // leaves time for a wider one. The same index with another db is a different unit,
            // whose yaw has nothing to do with the old one.
            if (before != previous.end() && list.serverTime - before->second.first <= 100 &&
                before->second.second.repl.db == unit.repl.db) {
                // The difference is taken without wrapping around, so a jump from 350 to 10 counts
                // as 340 and fails.
                EXPECT_LE(std::abs(minion.mrotation - before->second.second.minion.mrotation), 60)
                    << "a continuous yaw";
            }
            previous[unit.repl.index] = {list.serverTime, unit};
        }
    }
    int ranged = 0;
    // Counting starts from the Charge entry and asks for its Attack partner, so a kind of unit
    // that showed both counts once.
    for (const auto& [db, kind] : rangedCycles) ranged += kind == 2 && rangedCycles.contains({db, 1});
    EXPECT_GE(ranged, 1) << "a ranged unit went Attack, then Charge";
    EXPECT_FALSE(deathSnapshots.empty());
    for (const auto& [index, count] : deathSnapshots) EXPECT_GE(count, 8) << "Death repeats for about 500 ms";
}

// Plays a battle to its end without further commands, then goes through the recorded packets for
// phases, bridges, unit states and effects.
TEST_F(GameServerTest, AWholeBattleReachesTheEndWithAWinner) {
    server->StartBattle(Testing::ArrangedBattle());
    Join();
    Send({Byte(PlayerGameMessage::PlayerReadyToBattle)});
    // Allows 400 seconds of virtual time; frames of 50 ms instead of 10 keep that to about 8,000
    // updates.
    ASSERT_TRUE(Until([&] { return Count(PlayerGameMessage::BattleFinish) == 1; }, 400'000, 50));
    // Leaves time for a second BattleFinish to turn up, which the next check rules out.
    Until([] { return false; }, 500, 50);
    EXPECT_EQ(Count(PlayerGameMessage::BattleFinish), 1u);

    const auto result = Last(PlayerGameMessage::BattleFinish)->Read<Database::BattleInstanceResult>();
    ASSERT_NE(result.winner, 0);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].player, Testing::kPlayer);
    // The human stands on the left here, so the outcome reported by the server has to agree with
    // the winner sent to the client.
    EXPECT_EQ(outcomes[0].victory, result.winner == static_cast<uint8_t>(Database::BattlePlayerSide::Left));
    EXPECT_FALSE(server->HasBattle(Testing::kPlayer));

    // The first and last arrival time of a snapshot for each status.
    std::map<BattleInstanceStatus, std::pair<int64_t, int64_t>> spans;
    std::set<Database::BattlePlayerSide> bridgeHolders;
    for (const Packet& packet : received) {
        if (packet.type() != Byte(PlayerGameMessage::BattleSnapshot)) continue;
        const auto snapshot = packet.Read<Database::BattleSnapshotMessage>();
        // The first snapshot of a status sets both ends of its span; for later ones try_emplace
        // returns the existing entry, and only the second end moves.
        auto& span = spans.try_emplace(snapshot.instance.status, packet.at, packet.at).first->second;
        span.second = packet.at;
        bridgeHolders.insert(snapshot.instance.bridges.top);
        bridgeHolders.insert(snapshot.instance.bridges.down);
    }
    EXPECT_GE(spans[BattleInstanceStatus::Result].second - spans[BattleInstanceStatus::Result].first, 1000);
    EXPECT_GE(spans[BattleInstanceStatus::Dispose].second - spans[BattleInstanceStatus::Dispose].first, 1000);
    // Times are whole milliseconds, so less than at + 1 means no later than the finish message.
    EXPECT_LT(spans[BattleInstanceStatus::Dispose].second, Last(PlayerGameMessage::BattleFinish)->at + 1);
    EXPECT_TRUE(bridgeHolders.contains(Database::BattlePlayerSide::Left) ||
                bridgeHolders.contains(Database::BattlePlayerSide::Right))
        << "a bridge changed hands";

    std::set<MinionState> states;
    std::map<uint8_t, std::vector<Database::EffectState>> effects;
    for (const Packet& packet : received) {
        if (packet.type() == Byte(PlayerGameMessage::MinionSnapshot)) {
            for (const auto& unit : packet.Read<Database::MinionSnapshotMessage>().records)
                states.insert(unit.minion.state);
        }
        if (packet.type() == Byte(PlayerGameMessage::EffectSnapshot)) {
            for (const auto& effect : packet.Read<Database::EffectSnapshotMessage>().records) {
                auto& history = effects[effect.database.index];
                // An effect repeats its state over many snapshots. Keeping only the changes lets
                // the history be compared directly with the lifecycle below.
                if (history.empty() || history.back() != effect.effect.state) history.push_back(effect.effect.state);
            }
        }
    }
    for (const MinionState state :
         {MinionState::Move, MinionState::Attack, MinionState::Death, MinionState::Celebrating})
        EXPECT_TRUE(states.contains(state)) << static_cast<int>(state);
    ASSERT_FALSE(effects.empty());
    using E = Database::EffectState;
    const std::vector<E> lifecycle{E::Create, E::Delay, E::Active, E::Complete, E::Expire};
    // One effect that ran through all five states in this order is enough; others may have a
    // shorter history.
    EXPECT_TRUE(std::ranges::any_of(effects, [&](const auto& entry) { return entry.second == lifecycle; }));
    CheckUnitInvariants(received);
}

// The battle belongs to the player, not to the connection: after a break the same handshake leads
// back into it.
TEST_F(GameServerTest, ARunningBattleCanBeRejoined) {
    server->StartBattle(Testing::ArrangedBattle());
    Join();
    Send({Byte(PlayerGameMessage::PlayerReadyToBattle)});
    ASSERT_TRUE(Until([&] { return LastBattle().instance.status == BattleInstanceStatus::Playing; }, 10'000));
    std::set<uint8_t> indexes;
    for (const auto& unit : LastUnits()) indexes.insert(unit.repl.index);

    client->Disconnect(connection);
    // The battle has to go on for a second with no client connected.
    Until([] { return false; }, 1000);
    ASSERT_TRUE(server->HasBattle(Testing::kPlayer));
    // From here on, Last and LastUnits can find only what arrived after the reconnect.
    received.clear();
    Connect();
    Join();
    const auto description = Last(PlayerGameMessage::BattleInstance)->Read<Database::BattleDescriptionMessage>();
    // A battle started afresh would report Prepare.
    EXPECT_EQ(description.instance.status, BattleInstanceStatus::Playing);
    EXPECT_EQ(description.instance.players.player, 0);
    std::set<uint8_t> rejoined;
    for (const auto& unit : LastUnits()) rejoined.insert(unit.repl.index);
    std::set<uint8_t> kept;
    std::ranges::set_intersection(indexes, rejoined, std::inserter(kept, kept.end()));
    // Units may fall or appear while the client is away, so half of the old indexes must remain,
    // not all.
    EXPECT_GE(kept.size(), indexes.size() / 2) << "the same battle, going on";
}

// Changes the server's switches by name, some before a battle and some during it, and watches the
// effect from the client. An unknown name is refused with false.
TEST_F(GameServerTest, SwitchesScriptTheOutcomeAndTheFaults) {
    ASSERT_FALSE(SetGameSwitch(server->switches(), "nonsense", true));
    ASSERT_TRUE(SetGameSwitch(server->switches(), "right", true));
    ASSERT_TRUE(SetGameSwitch(server->switches(), "win", true));
    server->StartBattle(Testing::ArrangedBattle());
    Join();
    EXPECT_EQ(Last(PlayerGameMessage::BattleInstance)
                  ->Read<Database::BattleDescriptionMessage>()
                  .instance.players.player1.side,
              Database::BattlePlayerSide::Right);

    // Turned on while the battle runs and win is still set, this does not change the outcome: the
    // battle ends in a victory below.
    ASSERT_TRUE(SetGameSwitch(server->switches(), "loss", true));
    Until([] { return false; }, 200);
    const auto units = LastUnits().size();
    ASSERT_TRUE(SetGameSwitch(server->switches(), "delay", true));
    // One frame lets the server take up the switch before the count is read.
    Frame();
    const size_t snapshots = Count(PlayerGameMessage::BattleSnapshot);
    // The stall outlasts these 900 ms and ends within the 300 that follow.
    Until([] { return false; }, 900);
    EXPECT_EQ(Count(PlayerGameMessage::BattleSnapshot), snapshots) << "stalled";
    Until([] { return false; }, 300);
    EXPECT_GT(Count(PlayerGameMessage::BattleSnapshot), snapshots) << "and recovered";
    EXPECT_GT(units, 0u);

    Send({Byte(PlayerGameMessage::PlayerReadyToBattle)});
    // With the outcome scripted, 20 seconds of virtual time are enough, against the 400 allowed to
    // a battle that is fought out.
    ASSERT_TRUE(Until([&] { return !outcomes.empty(); }, 20'000, 50));
    EXPECT_TRUE(outcomes[0].victory);
    // The human was put on the right, so that side has to be the winner.
    EXPECT_EQ(outcomes[0].result.winner, static_cast<uint8_t>(Database::BattlePlayerSide::Right));

    // A dropped client finds its battle still there. Each battle has a connection of its own.
    ASSERT_TRUE(SetGameSwitch(server->switches(), "win", false));
    client->Disconnect(connection);
    server->StartBattle(Testing::ArrangedBattle());
    Connect();
    // received still holds the answers of the first battle; Join works all the same, since it
    // waits for its counts to rise.
    Join();
    ASSERT_TRUE(SetGameSwitch(server->switches(), "drop", true));
    ASSERT_TRUE(Until([&] { return !client->IsConnected(connection); }));
    EXPECT_TRUE(server->HasBattle(Testing::kPlayer));
    // The server turns this switch off itself after using it, so a client that connects again is
    // not dropped by the same setting.
    EXPECT_FALSE(server->switches().drop) << "once";
}

// No battle has been started, so the server knows no player 5; it closes the connection without
// sending any data first.
TEST_F(GameServerTest, AnUnknownPlayerIsTurnedAway) {
    Send(Database::Compose(Game::Authorization{.player = 5}));
    ASSERT_TRUE(Until([&] { return !client->IsConnected(connection); }));
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace Tarvex::Server
