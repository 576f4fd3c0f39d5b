#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "data/battle/battle_records.h"
#include "data/database/design_data.h"
#include "data/wire/network_message_raw.h"
#include "devserver/game/battle_setup.h"
#include "devserver/game/battle_simulation.h"
#include "devserver/game/game_switches.h"
#include "engine/core/clock.h"
#include "engine/net/transport.h"

namespace Tarvex::Server {

/// How an arranged battle ended, for the matchmaker to turn into its result message.
struct BattleOutcome {
    uint32_t battle = 0;
    /// The client's profile id.
    uint32_t player = 0;
    bool victory = false;
    /// A sandbox battle, which changes nothing of the profile.
    bool sandbox = false;
    Database::BattleInstanceResult result;
};

/// The stand-in game server on loopback. It runs the battles that the matchmaker arranges, one client against the
/// computer each.
///
/// A client authorises with 3 {player id} and is answered 3 {server time i64, battlefield u16}; after its 4 it gets
/// the battle (7) with itself in slot 0, and after its 5 the stream: 8, 24 and 25 on the unreliable channel every
/// kSnapshotPeriod, also while paused, with at most kUnitsPerMessage units a message. Everything else goes on the
/// reliable channel. In play a card comes as 11 {hand slot u8, x f32, y f32} and is refused with 16 {hand slot}.
/// Heartbeats (1) are never echoed. The first 5 starts the preparation; a client that comes back
/// while its battle runs goes through 3, 4, 7 and 5 again and finds it as it stands. At the end 10 carries the result
/// and the outcome is kept for TakeOutcomes. Everything runs in Update, on the caller's thread and clock.
class GameServer {
public:
    static constexpr int64_t kSnapshotPeriod = BattleSimulation::kStep;
    static constexpr size_t kUnitsPerMessage = 136;
    /// How long the "delay" switch stalls the stream.
    static constexpr int64_t kStall = 1000;

    /// Throws when the port cannot be taken. Port 0 takes a free one.
    GameServer(const Engine::Clock& clock, const Database::DesignData& design, uint16_t port = 0);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t port() const;
    /// Arranges a battle for the client whose profile id is `setup.human.player`; it replaces any battle of that
    /// player's that has not begun. The "right" switch puts the client on the right half. Gives the battle's id.
    uint32_t StartBattle(BattleSetup setup);
    /// What the switches change in a battle being arranged: the side, the play's length, the opponent's hero. The
    /// observer applies it before it describes the opponent; StartBattle applies it again, to the same effect.
    void ApplySwitches(BattleSetup& setup) const;
    /// Whether that player has a battle that has not finished, which its next authorisation joins.
    bool HasBattle(uint32_t player) const;
    /// Sends every connected client `bytes` as one reliable message, the type byte first, whatever they hold: for
    /// tests of what the game does with messages that no real server would send.
    void SendAsIs(std::span<const uint8_t> bytes);
    /// Sends every connected client one message of `size` bytes, larger than any the game takes, on that channel: the
    /// fault of a broken server. Its first byte is a battle snapshot's type.
    void SendOversized(Engine::Channel channel, size_t size);
    /// The battles that ended since the last call, oldest first; each is given once.
    std::vector<BattleOutcome> TakeOutcomes() { return std::exchange(outcomes_, {}); }
    GameSwitches& switches() { return switches_; }

    /// Takes what arrived, steps the battles that are due and sends their snapshots.
    void Update();

    /// Every packet received but heartbeats, whole and in arrival order, for tests and journeys.
    const std::vector<std::vector<uint8_t>>& Received() const { return received_; }

private:
    struct Battle;
    struct Client;

    void Receive(const Engine::TransportEvent& event);
    void Handle(Client& client, uint8_t type, Database::NetworkMessageRaw& message);
    void Authorize(Client& client, uint32_t player);
    void PlayCard(Battle& battle, uint8_t slot, Vec2 position);
    void StepBattles();
    void Stream(Battle& battle);
    void Finish(Battle& battle);
    void SendReliable(Client& client, const Database::NetworkMessageRaw& message);
    void SendUnreliable(Client& client, const Database::NetworkMessageRaw& message);
    void FlushOutboxes();
    Battle* BattleOf(uint32_t player);

    const Engine::Clock& clock_;
    const Database::DesignData& design_;
    std::unique_ptr<Engine::Transport> transport_;
    std::map<uint32_t, std::unique_ptr<Battle>> battles_;
    std::map<uint32_t, std::unique_ptr<Client>> clients_;
    std::vector<BattleOutcome> outcomes_;
    GameSwitches switches_;
    uint32_t nextBattle_ = 1;
    int64_t stalledUntil_ = 0;
    std::vector<std::vector<uint8_t>> received_;
};

}  // namespace Tarvex::Server
