/*
 * Plays one battle from login to result with two scripted clients, one on the observer and one on
 * the game server, and checks the order of the messages. The lobby client logs in, asks for a
 * match and learns the battle's port; the player client goes there, readies up and sees the battle
 * finish; then the lobby gets the result. Both servers and both clients follow one virtual clock
 * that moves only in `frame`, so waiting for a message means running frames. Messages pile up in
 * `received` and are counted by their first byte.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "data/wire/game_commands.h"
#include "data/wire/message_types.h"
#include "data/wire/observer_commands.h"
#include "data/wire/observer_messages.h"
#include "data/wire/wire_io.h"
#include "devserver/game/game_server.h"
#include "devserver/observer/observer.h"
#include "devserver/observer/profile_store.h"
#include "engine/core/files.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::PlayerGameMessage;

/// A scripted client of each server, over loopback UDP, with both servers on one virtual clock.
struct Peer {
    std::unique_ptr<Engine::Transport> transport = Engine::Transport::CreateClient();
    Engine::ConnectionId connection;
    std::vector<std::vector<uint8_t>> received;

    void Send(const NetworkMessageRaw& message) {
        // Only the first `size` bytes of the content were written, so just these are sent.
        ASSERT_TRUE(transport->Send(connection, Engine::Channel::Reliable, {message.content.data(), message.size}));
    }
    size_t Count(uint8_t type) const {
        // Counts since the start of the test, not since the last look, so a check for something
        // new has to compare with an earlier count.
        return std::ranges::count_if(received, [&](const auto& packet) { return packet.front() == type; });
    }
};

NetworkMessageRaw Bytes(std::initializer_list<uint8_t> bytes) {
    NetworkMessageRaw message;
    for (const uint8_t byte : bytes) message.Write(byte);
    return message;
}

TEST(ArrangedBattleTest, ASearchLeadsToABattleWhoseResultComesBeforeTheProfile) {
    VirtualClock clock;
    // Set before the servers and clients make their transports, so that all of them run on virtual
    // time.
    Engine::Transport::FollowClock(&clock);
    TemporaryFolder folder;
    GameServer game(clock, StandInDesign());
    // Made after the game server, whose port and address it needs, and so destroyed before it.
    Observer observer(clock, StandInDesign(),
                      {.profileFolder = folder.path(),
                       .startingProfiles = StartingProfiles(),
                       .gameServer = Engine::Endpoint::Loopback(game.port()),
                       .applicationVersion = "9.9.9"},
                      &game);
    Peer lobby, player;
    // One frame is 10 ms: the servers update first, then the clients collect what has arrived.
    const auto frame = [&] {
        clock.Advance(std::chrono::milliseconds(10));
        observer.Update();
        game.Update();
        for (Peer* peer : {&lobby, &player}) {
            peer->transport->Update();
            while (auto event = peer->transport->PopEvent()) {
                if (event->type == Engine::TransportEventType::Data) peer->received.push_back(event->data);
            }
        }
    };
    // Gives up after 6000 frames, or 60 seconds of virtual time. The condition is checked before
    // each frame, so one that already holds costs none.
    const auto until = [&](const std::function<bool()>& done) {
        for (int spent = 0; spent < 6000 && !done(); ++spent) frame();
        return done();
    };

    lobby.connection = lobby.transport->Connect(Engine::Endpoint::Loopback(observer.port()));
    Database::ObserverCommand::Authorization login{.memorySize = 4096, .language = Database::Language::ru};
    login.deviceId.Assign("device-1");
    ASSERT_TRUE(until([&] { return lobby.transport->IsConnected(lobby.connection); }));
    lobby.Send(Database::Compose(login));
    ASSERT_TRUE(until([&] { return lobby.Count(53) > 0; }));

    lobby.Send(Bytes({static_cast<uint8_t>(ObserverPlayerMessage::Matchmaking1x1)}));
    ASSERT_TRUE(until([&] { return lobby.Count(59) > 0; }));
    const auto ready = std::ranges::find_if(lobby.received, [](const auto& packet) { return packet.front() == 59; });
    NetworkMessageRaw content;
    // Deserialize expects the body alone, so the type byte in front is dropped.
    content.WriteBytes(std::span(*ready).subspan(1));
    content.size = 0;  // read from the start
    Database::BattleReady battle;
    Database::Deserialize(content, battle);
    EXPECT_EQ(battle.port, game.port());
    ASSERT_EQ(battle.opponents.size(), 1u);
    EXPECT_TRUE(battle.opponents[0].profile.is_bot);
    // The battle stands on the game server before the player has connected to it.
    EXPECT_TRUE(game.HasBattle(ProfileIdOf("device-1")));

    // Switched on before the player enters, so that the battle comes to its end without a squad
    // being placed.
    ASSERT_TRUE(SetGameSwitch(game.switches(), "win", true));
    player.connection = player.transport->Connect(Engine::Endpoint::Loopback(battle.port));
    ASSERT_TRUE(until([&] { return player.transport->IsConnected(player.connection); }));
    // The id is derived from the same device id the lobby logged in with. It is all that ties the
    // two connections to one player.
    player.Send(Database::Compose(Database::GameCommand::Authorization{.player = ProfileIdOf("device-1")}));
    ASSERT_TRUE(until([&] { return player.Count(static_cast<uint8_t>(PlayerGameMessage::Authorization)) > 0; }));
    player.Send(Bytes({static_cast<uint8_t>(PlayerGameMessage::PlayerPrepare)}));
    ASSERT_TRUE(until([&] { return player.Count(static_cast<uint8_t>(PlayerGameMessage::BattleInstance)) > 0; }));
    player.Send(Bytes({static_cast<uint8_t>(PlayerGameMessage::PlayerReady)}));
    ASSERT_TRUE(until([&] { return player.Count(static_cast<uint8_t>(PlayerGameMessage::BattleFinish)) > 0; }));

    // Taken before the result arrives, so that a profile sent along with it would raise the count
    // and be noticed.
    const size_t profilesBefore = lobby.Count(72);
    ASSERT_TRUE(until([&] { return lobby.Count(65) > 0; }));
    EXPECT_EQ(lobby.Count(64), 0u);
    EXPECT_EQ(lobby.Count(72), profilesBefore) << "no profile goes before the client asks for it";
    // The request and the profile that answers it share the type 72.
    lobby.Send(Bytes({72}));
    ASSERT_TRUE(until([&] { return lobby.Count(72) > profilesBefore; }));
    // Three more seconds of virtual time, in which a repeated result would show up.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(lobby.Count(65), 1u) << "the result is sent once";
    // The clock is a local of this test, so the transports must let go of it before it is
    // destroyed.
    Engine::Transport::FollowClock(nullptr);
}

}  // namespace
}  // namespace Tarvex::Server
