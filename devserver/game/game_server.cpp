/*
 * Runs battles on the server and carries them to the connected clients. A battle is arranged ahead
 * of any connection; a client then authorizes as a player, is bound to that player's battle by its
 * id and walks through fixed stages until the stream runs. Update drives everything: it takes in
 * the transport's events, steps the battles up to the clock, streams snapshots and then sends what
 * waits in the outboxes. Snapshots go out unreliably and at once, while replies, tutorial steps
 * and results queue per client. A finished battle is announced, recorded as an outcome and erased
 * in the same pass.
 */
#include "devserver/game/game_server.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "data/battle/minion_records.h"
#include "data/wire/game_commands.h"
#include "data/wire/message_types.h"
#include "data/wire/wire_io.h"
#include "devserver/game/sandbox_messages.h"
#include "devserver/game/tutorial_script.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Engine::Channel;

namespace {

// Begins a message with its type byte; the caller appends the fields after it, in the order in
// which the client reads them.
NetworkMessageRaw Message(PlayerGameMessage type) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    return message;
}

}  // namespace

// One arranged or running battle. It is owned through a pointer in the battle map, and clients
// refer to it by id alone.
struct GameServer::Battle {
    uint32_t id = 0;
    BattleSimulation simulation;
    // The clock time at which the next simulation step is due. It means nothing until the battle
    // begins, when it is set to the current time.
    int64_t nextStep = 0;
    bool decided = false;
    /// The unit that the "loss" switch leaves out of the stream.
    uint8_t lostUnit = 0;
    /// The events of a tutorial battle whose record has any.
    std::optional<TutorialScript> tutorial;
};

// One connection. The stages only move forward, one accepted message at a time, so a repeated or
// early message of the handshake is ignored.
struct GameServer::Client {
    enum class Stage { Connected, Authorized, Described, Streaming };

    Engine::ConnectionId connection;
    Stage stage = Stage::Connected;
    uint32_t player = 0;
    // An id and not a pointer: the battle may be erased while the connection lives on, and then
    // the lookup simply finds nothing.
    uint32_t battle = 0;
    // Reliable messages that the transport has not yet accepted, oldest first.
    std::deque<NetworkMessageRaw> outbox;
};

GameServer::GameServer(const Engine::Clock& clock, const Database::DesignData& design, uint16_t port)
    : clock_(clock), design_(design), transport_(Engine::Transport::Listen(port)) {
    if (!transport_) throw std::runtime_error("the game server cannot take its port");
}

// Defined here because the nested battle and client types are complete only in this source, and
// destroying their owning pointers needs the complete types.
GameServer::~GameServer() = default;

uint16_t GameServer::port() const { return transport_->port(); }

// Bends a setup to the test switches before its simulation is built. The side and short play
// switches can only turn a feature on; a setup that already asks for it keeps it.
void GameServer::ApplySwitches(BattleSetup& setup) const {
    setup.humanOnRight = setup.humanOnRight || switches_.rightSide;
    setup.shortPlay = setup.shortPlay || switches_.overtime;
    if (switches_.opponentHero != 0 && design_.heroes.Find(switches_.opponentHero))
        setup.opponent.hero.index = switches_.opponentHero;
    if (switches_.specials) {
        // The assassin opens the field; the carrier fills half the hand, so that it comes as soon as mana allows.
        constexpr std::array<uint16_t, 8> kSpecials{16, 20, 19, 20, 15, 20, 14, 20};
        // A slot whose card the design lacks keeps the card that the setup brought.
        for (uint8_t slot = 0; slot < kSpecials.size(); ++slot) {
            if (design_.cards.Find(kSpecials[slot]))
                setup.opponent.deck.Set(slot, {.level = 1, .index = kSpecials[slot]});
        }
        setup.opponent.deck.real_length = kSpecials.size();
    }
}

// Arranges a battle that stays waiting until its player's client reports ready. The setup is taken
// by value, so the switches alter this copy and not the caller's.
uint32_t GameServer::StartBattle(BattleSetup setup) {
    ApplySwitches(setup);
    const uint32_t player = setup.human.player;
    // A new arrangement replaces the same player's battles that have not begun; one that is under
    // way is left to run to its end.
    std::erase_if(battles_, [&](const auto& entry) {
        return entry.second->simulation.setup().human.player == player && !entry.second->simulation.Begun();
    });
    const uint32_t id = nextBattle_++;
    auto battle = std::make_unique<Battle>(Battle{.id = id, .simulation = BattleSimulation(design_, setup)});
    // The script is created only for a tutorial whose record has events, and it prepares the
    // simulation before the battle begins. Elsewhere, an empty script means that the battle is
    // treated as an ordinary one.
    if (const Database::BinaryTutorial* record = design_.tutorial.Find(setup.tutorial)) {
        if (!record->events.empty()) battle->tutorial.emplace(setup.tutorial, *record).Prepare(battle->simulation);
    }
    battles_.emplace(id, std::move(battle));
    Log::Info("game: battle {} arranged for player {}", id, player);
    return id;
}

// Counts a battle that is still waiting for its client as well as a running one.
bool GameServer::HasBattle(uint32_t player) const {
    return std::ranges::any_of(battles_, [&](const auto& entry) {
        return entry.second->simulation.setup().human.player == player && !entry.second->simulation.Finished();
    });
}

GameServer::Battle* GameServer::BattleOf(uint32_t player) {
    // The newest battle of the player that has not finished.
    for (auto entry = battles_.rbegin(); entry != battles_.rend(); ++entry) {
        const BattleSimulation& simulation = entry->second->simulation;
        if (simulation.setup().human.player == player && !simulation.Finished()) return entry->second.get();
    }
    return nullptr;
}

// One pass of the server. Commands are taken in before the battles step, so they act in this pass,
// and the outboxes are flushed after the steps, so a result queued by a step can leave in the same
// pass.
void GameServer::Update() {
    // Silence stops the battles too, not just the traffic. Their due times stay behind, so the
    // first pass after it makes up the missed steps.
    if (switches_.silence) return;
    transport_->Update();
    while (auto event = transport_->PopEvent()) Receive(*event);
    // The drop and delay switches fire once and reset themselves, unlike silence, which lasts as
    // long as it is set.
    if (switches_.drop) {
        switches_.drop = false;
        for (auto& [id, client] : clients_) transport_->Disconnect(client->connection);
        clients_.clear();
    }
    if (switches_.delay) {
        switches_.delay = false;
        // Only the snapshot stream waits for this time; the battles keep stepping and the outboxes
        // are still flushed.
        stalledUntil_ = clock_.Milliseconds() + kStall;
    }
    StepBattles();
    FlushOutboxes();
    transport_->Update();
}

void GameServer::Receive(const Engine::TransportEvent& event) {
    switch (event.type) {
        case Engine::TransportEventType::Connect:
            clients_[event.connection.value] = std::make_unique<Client>(Client{.connection = event.connection});
            return;
        case Engine::TransportEventType::Disconnect: clients_.erase(event.connection.value); return;
        case Engine::TransportEventType::Data: break;
    }
    const auto found = clients_.find(event.connection.value);
    // Data can still arrive for a connection whose client has already been erased, as after a
    // refused authorization.
    if (found == clients_.end()) return;
    auto packet = Database::FrameReceivedPacket(event.data);
    if (!packet) return;
    // A keep-alive is neither recorded nor handled.
    if (packet->type == static_cast<uint8_t>(PlayerGameMessage::Alive)) return;
    // Recorded before handling, whatever the handler then does with the message.
    received_.push_back(event.data);
    Handle(*found->second, packet->type, packet->message);
}

// Dispatches one command by its type. The disconnect and authorization handlers may destroy the
// client, so nothing after the dispatch may touch it.
void GameServer::Handle(Client& client, uint8_t type, NetworkMessageRaw& message) {
    namespace Game = Database::GameCommand;
    using Stage = Client::Stage;
    const auto found = battles_.find(client.battle);
    Battle* battle = found == battles_.end() ? nullptr : found->second.get();
    // The battle actions count only once the stream runs.
    Battle* playing = client.stage == Stage::Streaming ? battle : nullptr;
    const auto read = Database::GameCommands::Dispatch(
        type, message,
        Database::Handlers{
            [&](const Game::Authorization& command) {
                if (client.stage == Stage::Connected) Authorize(client, command.player);
            },
            [&](const Game::Disconnect&) {
                transport_->Disconnect(client.connection);
                clients_.erase(client.connection.value);
            },
            [&](const Game::PlayerPrepare&) {
                // The description answers only the first request after authorization; a second one
                // finds the stage at Described and gets no reply.
                if (client.stage != Stage::Authorized || !battle) return;
                Database::BattleDescriptionMessage description{battle->simulation.Instance()};
                SendReliable(client, Database::Compose(PlayerGameMessage::BattleInstance, description));
                client.stage = Stage::Described;
            },
            [&](const Game::PlayerReady&) {
                if (client.stage != Stage::Described || !battle) return;
                client.stage = Stage::Streaming;
                if (battle->tutorial) battle->tutorial->Start(clock_.Milliseconds());
                // A client that joins a battle already under way starts receiving its stream, but
                // the battle is not begun again and its step schedule stays as it is.
                if (!battle->simulation.Begun()) {
                    battle->simulation.Begin();
                    // Counting starts now. Left at its initial 0, the due time would make the next
                    // pass run a step for every period since the clock's zero.
                    battle->nextStep = clock_.Milliseconds();
                }
            },
            [&](const Game::TutorialTap&) {
                if (playing && playing->tutorial) playing->tutorial->Tap(clock_.Milliseconds(), playing->simulation);
            },
            [&](const Game::PlayerReadyToBattle&) {
                if (playing) playing->simulation.ReadyToBattle();
            },
            [&](const Game::Pause&) {
                if (playing) playing->simulation.Pause();
            },
            [&](const Game::Resume&) {
                if (playing) playing->simulation.Resume();
            },
            [&](const Game::ActionCard& command) {
                if (playing) PlayCard(*playing, command.index, Vec2(command.x, command.y));
            },
            [&](const Game::MoveMinionOnStart& command) {
                if (!playing) return;
                // The card is not needed: the hand slot names the squad.
                const bool placed = playing->simulation.SquadPlaced(command.slot);
                // The placement is compared before and after the move, so that shifting a squad
                // already on the field does not count as a summon.
                playing->simulation.MoveSquad(command.slot, Vec2(command.dx, command.dy));
                // A squad put on the field in the preparation is a summon of the player's.
                if (!placed && playing->simulation.SquadPlaced(command.slot) && playing->tutorial)
                    playing->tutorial->PlayerSpawned(clock_.Milliseconds(), playing->simulation);
            },
            [&](const Game::DestroyNotUsedCard& command) {
                if (playing) playing->simulation.WithdrawSquad(command.slot);
            },
            // Only a sandbox battle takes these, and a tutorial battle the hero skill.
            [&](const Game::SandboxMinionRequest& command) {
                if (playing) SpawnInSandbox(playing->simulation, command);
            },
            [&](const Game::ActionSkill& command) {
                if (!playing) return;
                // In a tutorial battle the scripted steps let the player use the hero's own skills.
                if (!playing->tutorial) {
                    CastInSandbox(playing->simulation, command);
                } else if (!playing->simulation.CastTutorialSkill(command.index, Vec2(command.x, command.y))) {
                    Log::Warning("game: the tutorial skill {} is refused", command.index);
                }
            },
            [&](const Game::ExitSandbox&) {
                if (playing) playing->simulation.ExitSandbox();
            },
            [&](const Game::FastKillHero& command) {
                if (playing) KillInSandbox(playing->simulation, command);
            },
            [](const auto&) {},
        });
    // Only a message that could not be read is logged; a command without a handler of its own
    // falls to the empty one and passes silently.
    if (read == Database::CommandRead::Broken) Log::Warning("game: a broken message of type {} is ignored", type);
}

// Binds the connection to its player's newest unfinished battle, or closes it when there is none.
// In the latter case the client is destroyed, so the caller must not use its reference afterwards.
void GameServer::Authorize(Client& client, uint32_t player) {
    Battle* battle = BattleOf(player);
    if (!battle) {
        Log::Warning("game: player {} has no battle; closing its connection", player);
        transport_->Disconnect(client.connection);
        clients_.erase(client.connection.value);
        return;
    }
    client.player = player;
    client.battle = battle->id;
    client.stage = Client::Stage::Authorized;
    NetworkMessageRaw reply = Message(PlayerGameMessage::Authorization);
    // The server's clock goes out before the battlefield; snapshots carry times of the same clock.
    reply.Write(clock_.Milliseconds());
    reply.Write(battle->simulation.setup().battlefield);
    SendReliable(client, reply);
}

/// A card that the battle refuses is answered with its hand slot.
void GameServer::PlayCard(Battle& battle, uint8_t slot, Vec2 position) {
    // The script hears of a summon only when the simulation has really placed the card.
    if (battle.simulation.PlayCard(slot, position)) {
        if (battle.tutorial) battle.tutorial->PlayerSpawned(clock_.Milliseconds(), battle.simulation);
        return;
    }
    for (auto& [id, client] : clients_) {
        if (client->battle != battle.id) continue;
        NetworkMessageRaw refusal = Message(PlayerGameMessage::PlayerActionFailed);
        refusal.Write(slot);
        SendReliable(*client, refusal);
    }
}

// Brings each begun battle up to the clock in whole steps, so a late pass runs several at once and
// the battle does not slow down.
void GameServer::StepBattles() {
    const int64_t now = clock_.Milliseconds();
    for (auto entry = battles_.begin(); entry != battles_.end();) {
        Battle& battle = *entry->second;
        if (!battle.simulation.Begun()) {
            ++entry;
            continue;
        }
        while (battle.nextStep <= now && !battle.simulation.Finished()) {
            // Applied before every step while a switch is on; with both on, the win prevails.
            if (switches_.win || switches_.defeat) battle.simulation.Decide(switches_.win);
            // The script runs before the simulation's step, so what it changes already counts in
            // that step.
            if (battle.tutorial) battle.tutorial->Step(now, battle.simulation);
            battle.simulation.Step();
            battle.nextStep += kSnapshotPeriod;
            // Only the step that catches up with the clock is streamed. With a due time three
            // periods behind, four steps run and the first three are never sent.
            if (battle.nextStep > now) Stream(battle);
        }
        if (battle.simulation.Finished()) {
            // The results are sent before the erase, which destroys the battle that the reference
            // names.
            Finish(battle);
            entry = battles_.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Builds the messages of one snapshot once and sends the same bytes to each streaming client of
// the battle. All parts carry the same server time.
void GameServer::Stream(Battle& battle) {
    const int64_t now = clock_.Milliseconds();
    if (now < stalledUntil_) return;
    const BattleSimulation& simulation = battle.simulation;
    std::vector<Database::MinionSnapshot> units = simulation.Units();
    if (switches_.loss) {
        // The first unit seen with a card index is chosen once and then left out of every later
        // snapshot while the switch is on; the simulation itself still has it.
        if (battle.lostUnit == 0) {
            const auto first =
                std::ranges::find_if(units, [](const auto& unit) { return unit.minion.card_index != 0; });
            if (first != units.end()) battle.lostUnit = first->repl.index;
        }
        std::erase_if(units, [&](const auto& unit) { return unit.repl.index == battle.lostUnit; });
    }

    Database::BattleSnapshotMessage snapshot;
    snapshot.serverTime = now;
    snapshot.instance = simulation.Instance();
    snapshot.player = simulation.Player(true);
    snapshot.enemy = simulation.Player(false);
    NetworkMessageRaw battleMessage = Database::Compose(PlayerGameMessage::BattleSnapshot, snapshot);

    std::vector<NetworkMessageRaw> unitMessages;
    // The units are split over as many messages as they need, the last one holding the remainder.
    // An empty field gives no unit message at all, whereas the effect message is sent even without
    // effects.
    for (size_t first = 0; first < units.size(); first += kUnitsPerMessage) {
        Database::MinionSnapshotMessage part;
        part.serverTime = now;
        const size_t end = std::min(units.size(), first + kUnitsPerMessage);
        part.records.assign(units.begin() + static_cast<ptrdiff_t>(first), units.begin() + static_cast<ptrdiff_t>(end));
        unitMessages.push_back(Database::Compose(PlayerGameMessage::MinionSnapshot, part));
    }
    Database::EffectSnapshotMessage effects;
    effects.serverTime = now;
    effects.records = simulation.Effects();
    const NetworkMessageRaw effectMessage = Database::Compose(PlayerGameMessage::EffectSnapshot, effects);

    std::optional<NetworkMessageRaw> tutorialMessage;
    if (battle.tutorial) {
        if (const std::optional<uint8_t> position = battle.tutorial->Due(now)) {
            Database::TutorialInstance told{.index = battle.tutorial->index(), .currentTrigger = *position};
            tutorialMessage = Database::Compose(PlayerGameMessage::TutorialSnapshot, told);
        }
    }
    for (auto& [id, client] : clients_) {
        if (client->battle != battle.id || client->stage != Client::Stage::Streaming) continue;
        // The tutorial position goes through the outbox, so it is kept until the transport takes
        // it; a lost snapshot is simply followed by the next one.
        if (tutorialMessage) SendReliable(*client, *tutorialMessage);
        SendUnreliable(*client, battleMessage);
        for (const NetworkMessageRaw& message : unitMessages) SendUnreliable(*client, message);
        SendUnreliable(*client, effectMessage);
    }
}

// Tells the streaming clients the result and records the outcome. It must run while the battle
// still exists, and the clients keep their connections afterwards.
void GameServer::Finish(Battle& battle) {
    const Database::BattleInstanceResult result = battle.simulation.Result();
    NetworkMessageRaw finish = Database::Compose(PlayerGameMessage::BattleFinish, result);
    for (auto& [id, client] : clients_) {
        if (client->battle == battle.id && client->stage == Client::Stage::Streaming) SendReliable(*client, finish);
    }
    const BattleOutcome outcome{.battle = battle.id,
                                .player = battle.simulation.setup().human.player,
                                .victory = result.winner == static_cast<uint8_t>(battle.simulation.HumanSide()),
                                .sandbox = battle.simulation.setup().sandbox,
                                .result = result};
    Log::Info("game: battle {} ends, {}", battle.id, outcome.victory ? "won" : "lost");
    outcomes_.push_back(outcome);
}

// Queues the bytes for every client, whatever its stage, without adding a type byte: the first
// byte given stands where the type is read.
void GameServer::SendAsIs(std::span<const uint8_t> bytes) {
    NetworkMessageRaw message;
    message.WriteBytes(bytes);
    for (auto& [id, client] : clients_) SendReliable(*client, message);
}

// Sends directly through the transport, past the outbox and the overrun check that ordinary
// messages go through.
void GameServer::SendOversized(Channel channel, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = static_cast<uint8_t>(PlayerGameMessage::BattleSnapshot);
    for (auto& [id, client] : clients_) transport_->SendOversized(client->connection, channel, bytes);
}

// Queues a message and sends nothing itself; the flush at the end of the pass does that. A message
// that overran its buffer is dropped here, so a truncated one never reaches the queue.
void GameServer::SendReliable(Client& client, const NetworkMessageRaw& message) {
    if (message.failed) {
        Log::Error("game: a message of type {} overran its buffer and is not sent", message.content[0]);
        return;
    }
    client.outbox.push_back(message);
}

// Sends at once and does not look at the outcome: a snapshot that fails to leave is not kept for
// another try.
void GameServer::SendUnreliable(Client& client, const NetworkMessageRaw& message) {
    if (message.failed) {
        Log::Error("game: a snapshot of type {} overran its buffer and is not sent", message.content[0]);
        return;
    }
    transport_->Send(client.connection, Channel::Unreliable, {message.content.data(), message.size});
}

void GameServer::FlushOutboxes() {
    for (auto& [id, client] : clients_) {
        while (!client->outbox.empty()) {
            const NetworkMessageRaw& next = client->outbox.front();
            // A refusal leaves the message at the front and ends this client's turn, so the order
            // holds and the next pass tries again. The message is removed only after the send,
            // which still reads its bytes.
            if (!transport_->Send(client->connection, Channel::Reliable, {next.content.data(), next.size})) break;
            client->outbox.pop_front();
        }
    }
}

}  // namespace Tarvex::Server
