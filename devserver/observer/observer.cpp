#include "devserver/observer/observer.h"

#include <deque>
#include <optional>
#include <stdexcept>

#include "data/wire/message_types.h"
#include "data/wire/observer_messages.h"
#include "data/wire/wire_io.h"
#include "devserver/observer/profile_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::PlayerProfileInstance;
using Engine::Channel;
using Engine::TransportEventType;

namespace {

constexpr std::string_view kOpponentName = "Sparring Bot";

NetworkMessageRaw Message(ObserverPlayerMessage type) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    return message;
}

/// The device id of authorisation request 53; the rest of the request (model, system, memory, language) only
/// describes the device.
struct AuthorizationRequest {
    std::string deviceId;
    Database::Language language = Database::Language::en;
};

std::optional<AuthorizationRequest> ReadAuthorization(NetworkMessageRaw& message) {
    message.ReadString64();  // the name, empty from this client
    AuthorizationRequest request;
    request.deviceId = message.ReadString64().str();
    message.ReadString64();  // model
    message.ReadString64();  // operating system
    message.ReadInt();       // memory
    request.language = Database::LanguageFromByte(message.ReadByte());
    if (message.failed || request.deviceId.empty()) return std::nullopt;
    return request;
}

/// The computer opponent: the player's own deck, hero and rating under another name.
Database::ObserverBattlePlayer Opponent(const PlayerProfileInstance& profile) {
    Database::ObserverBattlePlayer opponent;
    opponent.profile.is_bot = true;
    opponent.profile.name.Assign(kOpponentName);
    opponent.profile.rating.current = profile.rating.current();
    opponent.profile.rating.max = profile.rating.max();
    const Database::PlayerProfileDeck& deck = profile.sets.At(profile.config.deck());
    opponent.profile.hero.index = deck.heroID();
    opponent.profile.hero.level = 1;
    uint8_t count = 0;
    for (const uint16_t card : deck.list()) {
        if (card == 0 || count >= Database::BattlePlayerDeck::length) continue;
        const Database::PlayerProfileCard* owned = profile.cards.Find(card);
        opponent.deck.Set(count++,
                          Database::BinaryBattleCard{.level = owned ? owned->level() : uint8_t{1}, .index = card});
    }
    opponent.deck.real_length = count;
    return opponent;
}

}  // namespace

struct Observer::Session {
    Engine::ConnectionId connection;
    bool authorized = false;
    std::string deviceId;
    PlayerProfileInstance profile;
    int64_t nextHeartbeat = 0;
    int64_t nextTime = 0;
    std::optional<int64_t> matchDue;
    /// Reliable messages that the transport's window has not taken yet, in order.
    std::deque<NetworkMessageRaw> outbox;
};

Observer::Observer(const Engine::Clock& clock, Database::DesignData& design, ObserverOptions options)
    : clock_(clock), design_(design), options_(std::move(options)), store_(options_.profileFolder) {
    // A starting profile that does not load is a mistake in the files: say so now, not at the first login.
    LoadStartingProfile(options_.startingProfiles, options_.startingProfile, design_, clock_.UtcNow());
    transport_ = Engine::Transport::Listen(options_.port);
    if (!transport_) throw std::runtime_error(fmt::format("the observer cannot listen on port {}", options_.port));
}

Observer::~Observer() = default;

uint16_t Observer::port() const { return transport_->port(); }

void Observer::Update() {
    if (silent_) return;
    transport_->Update();
    while (auto event = transport_->PopEvent()) {
        const uint32_t id = event->connection.value;
        switch (event->type) {
            case TransportEventType::Connect:
                sessions_[id] = std::make_unique<Session>();
                sessions_[id]->connection = event->connection;
                break;
            case TransportEventType::Disconnect: sessions_.erase(id); break;
            case TransportEventType::Data: {
                const auto found = sessions_.find(id);
                if (found == sessions_.end()) break;
                auto packet = Database::FrameReceivedPacket(event->data);
                if (!packet) break;
                if (packet->type == static_cast<uint8_t>(ObserverPlayerMessage::Alive)) {
                    ++heartbeats_;
                } else {
                    received_.push_back(event->data);
                }
                Handle(*found->second, packet->type, packet->message);
                break;
            }
        }
    }
    for (auto& [id, session] : sessions_) SendDue(*session);
    transport_->Update();
}

void Observer::Handle(Session& session, uint8_t type, NetworkMessageRaw& message) {
    const auto kind = static_cast<ObserverPlayerMessage>(type);
    if (kind == ObserverPlayerMessage::Alive) return;
    if (kind == ObserverPlayerMessage::Authorization) {
        Authorize(session, message);
        return;
    }
    if (!session.authorized) {
        Log::Warning("The observer ignores message {} before the authorisation", type);
        return;
    }
    switch (kind) {
        case ObserverPlayerMessage::UpdatedProfile: SendProfile(session); break;
        case ObserverPlayerMessage::Matchmaking1x1:
        case ObserverPlayerMessage::Tutorial: session.matchDue = Now() + kMatchDelay; break;
        case ObserverPlayerMessage::MatchmakingCancel:
            session.matchDue.reset();
            Send(session, Message(ObserverPlayerMessage::MatchmakingCancel));
            break;
        case ObserverPlayerMessage::BattleExit: runningBattles_.erase(session.deviceId); break;
        case ObserverPlayerMessage::UserCommand: ApplyCommand(session, message); break;
        default: Log::Info("The observer does not handle message {}", type); break;
    }
}

void Observer::Authorize(Session& session, NetworkMessageRaw& message) {
    const auto request = ReadAuthorization(message);
    if (!request) {
        Log::Warning("A broken authorisation request is ignored");
        return;
    }
    session.deviceId = request->deviceId;
    if (auto saved = store_.Load(session.deviceId)) {
        session.profile = std::move(*saved);
    } else {
        session.profile =
            LoadStartingProfile(options_.startingProfiles, options_.startingProfile, design_, clock_.UtcNow());
        session.profile.id(ProfileIdOf(session.deviceId));
        session.profile.playerSettings.language(request->language);
        Save(session);
    }
    session.authorized = true;
    session.nextHeartbeat = Now();
    session.nextTime = Now() + kTimePeriod;

    NetworkMessageRaw reply = Message(ObserverPlayerMessage::Authorization);
    reply.Write(clock_.UtcNow().ticks);
    session.profile.Serialize(reply);
    // A battle arranged for this device and not yet left is joined again.
    const bool battleRunning = runningBattles_.contains(session.deviceId);
    reply.Write(battleRunning);
    if (battleRunning) {
        Database::FixedString64 host;
        host.Assign(options_.gameServer.AddressText());
        reply.Write(host);
        reply.Write(options_.gameServer.port);
    }
    Send(session, reply);
}

void Observer::ApplyCommand(Session& session, NetworkMessageRaw& command) {
    const CommandOutcome outcome = ApplyUserCommand(command, session.profile, design_, options_.applicationVersion);
    if (!outcome.understood) {
        Log::Info("The observer does not handle this profile command");
        return;
    }
    for (const auto& change : outcome.currencyChanges) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::CurrencyChangeEvent);
        Database::Serialize(message, change);
        Send(session, message);
    }
    if (outcome.refusal) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::Error);
        Database::Serialize(message, Database::ObserverPlayerErrorMessage{session.profile.id(), *outcome.refusal});
        Send(session, message);
    }
    Save(session);
    SendProfile(session);
}

void Observer::SendProfile(Session& session) {
    NetworkMessageRaw message = Message(ObserverPlayerMessage::UpdatedProfile);
    if (!session.profile.Serialize(message)) {
        Log::Error("The profile {} does not fit a message", session.profile.id());
        return;
    }
    Send(session, message);
}

void Observer::SendBattleReady(Session& session) {
    Database::BattleReady ready;
    ready.host.Assign(options_.gameServer.AddressText());
    ready.port = options_.gameServer.port;
    ready.opponents.push_back(Opponent(session.profile));
    NetworkMessageRaw message = Message(ObserverPlayerMessage::BattleReady);
    Database::Serialize(message, ready);
    Send(session, message);
    runningBattles_.insert(session.deviceId);
}

void Observer::SendDue(Session& session) {
    if (!session.authorized) return;
    const int64_t now = Now();
    if (now >= session.nextHeartbeat) {
        session.nextHeartbeat = now + kHeartbeatPeriod;
        const NetworkMessageRaw alive = Message(ObserverPlayerMessage::Alive);
        transport_->Send(session.connection, Channel::Unreliable, {alive.content.data(), alive.size});
    }
    if (now >= session.nextTime) {
        session.nextTime = now + kTimePeriod;
        NetworkMessageRaw time = Message(ObserverPlayerMessage::UpdateTime);
        time.Write(clock_.UtcNow().ticks);
        Send(session, time);
    }
    if (session.matchDue && now >= *session.matchDue) {
        session.matchDue.reset();
        SendBattleReady(session);
    }
    while (!session.outbox.empty()) {
        const NetworkMessageRaw& next = session.outbox.front();
        if (!transport_->Send(session.connection, Channel::Reliable, {next.content.data(), next.size})) break;
        session.outbox.pop_front();
    }
}

void Observer::Send(Session& session, const NetworkMessageRaw& message) { session.outbox.push_back(message); }

void Observer::Save(const Session& session) { store_.Save(session.deviceId, session.profile); }

}  // namespace Tarvex::Server
