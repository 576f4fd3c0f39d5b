/*
 * Runs an ENet host and turns its callbacks and events into a queue of TransportEvents that
 * PopEvent takes from. Update drives it: ENet's time is set, the socket is drained through Handle,
 * resend delays are capped, silent peers are dropped and the rest is flushed. A connection is
 * known by an id kept both in the connections map and in the ENet peer's data pointer, so a peer
 * whose pointer is null belongs to no connection. Reliable packets carry a tag that lets their
 * release lower the count that Send checks against the window. ENet's time is shared by all hosts
 * of the process, and so is the followed clock.
 */
#include "engine/net/transport.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/net/oversized_fragments.h"

namespace Tarvex::Engine {
namespace {

constexpr size_t kChannelCount = 2;
/// ENet reads a time of 0 as "never", so a virtual clock is shifted away from it.
constexpr uint32_t kVirtualTimeBase = 1000;

const Clock* followedClock = nullptr;

/// Sets ENet's time from the followed clock, if there is one.
void FollowTheClock() {
    // A clock at 0 ms gives ENet 1000. With no clock this does nothing, so after
    // FollowClock(nullptr) ENet's time runs on in real time from the last value set.
    if (followedClock) enet_time_set(kVirtualTimeBase + static_cast<uint32_t>(followedClock->Milliseconds()));
}

void InitializeEnetOnce() {
    // The static's initializer runs once for the process, so a failed start is logged once and not
    // tried again.
    static const bool initialized = [] {
        if (enet_initialize() != 0) {
            Log::Error("The network library cannot start");
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    (void)initialized;
}

uint32_t SilenceMilliseconds() { return static_cast<uint32_t>(Transport::kSilenceTimeout.count()); }

/// ENet's own time-out counts from a resend and so varies with the round trip; it is left as the last word.
uint32_t EnetTimeoutMilliseconds() { return 2 * SilenceMilliseconds(); }

/// ENet doubles a reliable message's resend time-out at each loss, without end: a few losses in a row would hold a
/// command back for many seconds, and every later one behind it. No resend waits longer than this.
constexpr uint32_t kLongestResendMilliseconds = static_cast<uint32_t>(Transport::kLongestResend.count());

// Walks the reliable commands that are sent but not yet acknowledged. A time-out of 800 ms that a
// loss doubled to 1600 is cut to 1000. The doubling happens inside ENet's service call, so Update
// has to repeat this each time.
void HoldResendTimeouts(ENetHost& host) {
    for (size_t i = 0; i < host.peerCount; ++i) {
        ENetList& sent = host.peers[i].sentReliableCommands;
        for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent);
             node = enet_list_next(node)) {
            // The list node is the first member of ENetOutgoingCommand, so a pointer to the node
            // is also a pointer to the command.
            auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
            command.roundTripTimeout = std::min(command.roundTripTimeout, kLongestResendMilliseconds);
        }
    }
}

/// Sees every datagram before the protocol does, so that a message too large to take is dropped alone (see
/// DropOversizedFragments) rather than left unacknowledged, which would stop its channel for good.
int ENET_CALLBACK InterceptOversized(ENetHost* host, ENetEvent*) {
    const OversizedFragments dropped =
        DropOversizedFragments({host->receivedData, host->receivedDataLength}, Transport::kMaxMessageSize);
    // ENet parses as many bytes as this says, so the shortened length must be stored before
    // returning.
    host->receivedDataLength = dropped.length;
    if (dropped.firstFragments > 0) {
        Log::Warning("Dropped a message of {} bytes from {}: the largest taken is {}", dropped.largestTotal,
                     Endpoint{host->receivedAddress.host, host->receivedAddress.port}.ToString(),
                     Transport::kMaxMessageSize);
    }
    // Zero tells ENet to go on and handle the datagram itself; 1 would mean that it was already
    // dealt with here.
    return 0;
}

/// Sets what every transport's host shares.
void Configure(ENetHost& host) {
    // ENet holds both sending and receiving to this one limit, which is why SendOversized has to
    // lift it for a moment.
    host.maximumPacketSize = Transport::kMaxMessageSize;
    host.intercept = &InterceptOversized;
}

}  // namespace

struct Transport::Impl {
    struct Connection {
        ENetPeer* peer = nullptr;
        bool established = false;
        // Raised in Send before the packet is queued and lowered in ReleasePacket, whichever way
        // the packet ends.
        int reliableInFlight = 0;
        /// ENet time at which the peer was last heard from (a message, or an acknowledgement of a ping), or at
        /// which connecting began.
        uint32_t heard = 0;
    };

    /// Rides on each reliable packet, so that its release, when the peer acknowledged it, narrows the window.
    struct PacketTag {
        Impl* owner;
        // An id and not a pointer to the Connection, because the entry may be erased while ENet
        // still holds the packet.
        uint32_t connection;
    };

    ENetHost* host = nullptr;
    bool accepts = false;
    // Raised before use, so the first id is 1 and 0 stays free to mean no connection.
    uint32_t lastId = 0;
    std::unordered_map<uint32_t, Connection> connections;
    std::deque<TransportEvent> events;

    ~Impl() {
        if (!host) return;
        // Tells each peer at once, without waiting for an answer. Packets released here look up
        // the map but erase nothing from it, so the loop's iterator stays valid; the map itself
        // outlives this body.
        for (auto& [id, connection] : connections) enet_peer_disconnect_now(connection.peer, 0);
        enet_host_destroy(host);  // releases the packets still queued, which calls ReleasePacket
    }

    // ENet calls this when it destroys a packet: after the acknowledgement, when its peer is
    // reset, or when Send gives up. If the connection is already gone there is no count to lower,
    // but the tag is still deleted.
    static void ReleasePacket(ENetPacket* packet) {
        auto* tag = static_cast<PacketTag*>(packet->userData);
        if (!tag) return;
        const auto found = tag->owner->connections.find(tag->connection);
        if (found != tag->owner->connections.end()) --found->second.reliableInFlight;
        delete tag;
        packet->userData = nullptr;
    }

    static uint32_t IdOf(const ENetPeer* peer) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
    }

    Connection* Find(ConnectionId id) {
        const auto found = connections.find(id.value);
        return found == connections.end() ? nullptr : &found->second;
    }

    // Gives the peer a new id and starts its silence count now. A connection that never becomes
    // established is therefore measured from this moment.
    uint32_t Adopt(ENetPeer* peer) {
        const uint32_t id = ++lastId;
        peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        // The 0 keeps ENet's default limit. Minimum and maximum are equal, 24000 ms, twice the
        // silence time-out, so DropSilentPeers normally acts first.
        enet_peer_timeout(peer, 0, EnetTimeoutMilliseconds(), EnetTimeoutMilliseconds());
        connections[id] = Connection{peer, false, 0, enet_time_get()};
        return id;
    }

    void Handle(const ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: OnConnect(event.peer); break;
            case ENET_EVENT_TYPE_RECEIVE: OnReceive(event); break;
            case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(event.peer); break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    void OnConnect(ENetPeer* peer) {
        // A peer that Connect made has its id already; 0 marks one that called in from outside,
        // which needs adopting.
        uint32_t id = IdOf(peer);
        if (id == 0) {
            if (!accepts) {
                enet_peer_disconnect_now(peer, 0);  // nobody may call a client
                return;
            }
            id = Adopt(peer);
        }
        Connection* connection = Find(ConnectionId{id});
        if (!connection) return;
        connection->established = true;
        connection->heard = host->serviceTime;
        events.push_back({TransportEventType::Connect, ConnectionId{id}});
    }

    void OnReceive(const ENetEvent& event) {
        const uint32_t id = IdOf(event.peer);
        Connection* connection = Find(ConnectionId{id});
        if (connection) connection->heard = host->serviceTime;
        // An empty message is what remains of an oversized reliable one, so it counts as a sign of
        // life but gives no event.
        if (connection && event.channelID < kChannelCount && event.packet->dataLength > 0) {
            const auto* bytes = event.packet->data;
            events.push_back({TransportEventType::Data, ConnectionId{id}, static_cast<Channel>(event.channelID),
                              std::vector<uint8_t>(bytes, bytes + event.packet->dataLength)});
        }
        // ENet hands ownership of a received packet to the caller, so it is destroyed even when no
        // event was made; the event has its own copy of the bytes.
        enet_packet_destroy(event.packet);
    }

    /// A live peer acknowledges a ping at least every ping interval; one silent for too long is dropped, and so is
    /// a connection that is not established within the same time.
    void DropSilentPeers() {
        // Ids are gathered first because erasing from the map inside the loop over it would
        // invalidate the iterator.
        std::vector<uint32_t> silent;
        for (auto& [id, connection] : connections) {
            // ENet sets this when an acknowledgement arrives, and 0 means none yet. Together with
            // the messages noted in OnReceive it gives the latest sign of life.
            const uint32_t acknowledged = connection.peer->lastReceiveTime;
            if (connection.established && acknowledged != 0 && ENET_TIME_LESS(connection.heard, acknowledged)) {
                connection.heard = acknowledged;
            }
            // With heard at 5000, a service time of 17000 is still within the limit and 17001 is
            // over it.
            if (ENET_TIME_DIFFERENCE(host->serviceTime, connection.heard) > SilenceMilliseconds()) silent.push_back(id);
        }
        for (const uint32_t id : silent) {
            ENetPeer* peer = connections[id].peer;
            // ENet leaves the data pointer alone when it resets a peer, so an old id would
            // otherwise pass to whoever gets the slot next.
            peer->data = nullptr;
            connections.erase(id);
            // A reset sends nothing and raises no ENet event, hence the Disconnect pushed by hand
            // below.
            enet_peer_reset(peer);
            events.push_back({TransportEventType::Disconnect, ConnectionId{id}});
        }
    }

    void OnDisconnect(ENetPeer* peer) {
        const uint32_t id = IdOf(peer);
        peer->data = nullptr;
        // Nothing is erased for a peer that Disconnect already detached, so closing from this side
        // gives no event.
        if (connections.erase(id) > 0) events.push_back({TransportEventType::Disconnect, ConnectionId{id}});
    }
};

Transport::Transport(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Transport::~Transport() = default;

std::unique_ptr<Transport> Transport::CreateClient(size_t maxConnections) {
    InitializeEnetOnce();
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(nullptr, maxConnections, kChannelCount, 0, 0);
    if (!impl->host) {
        Log::Error("Cannot open a network socket");
        return nullptr;
    }
    Configure(*impl->host);
    return std::unique_ptr<Transport>(new Transport(std::move(impl)));
}

std::unique_ptr<Transport> Transport::Listen(uint16_t port, size_t maxConnections) {
    InitializeEnetOnce();
    auto impl = std::make_unique<Impl>();
    const Endpoint loopback = Endpoint::Loopback(port);
    ENetAddress address{loopback.address, port};
    impl->host = enet_host_create(&address, maxConnections, kChannelCount, 0, 0);
    if (!impl->host) {
        Log::Error("Cannot listen on {}", loopback.ToString());
        return nullptr;
    }
    Configure(*impl->host);
    impl->accepts = true;
    return std::unique_ptr<Transport>(new Transport(std::move(impl)));
}

namespace {
Transport::SendTap& TheSendTap() {
    static Transport::SendTap tap;
    return tap;
}
}  // namespace

void Transport::SetSendTap(SendTap tap) { TheSendTap() = std::move(tap); }

void Transport::FollowClock(const Clock* clock) {
    followedClock = clock;
    FollowTheClock();
}

uint16_t Transport::port() const {
    ENetAddress address{};
    // Asks the socket, so that with port 0 the answer is the port the system chose. 0 is returned
    // if the socket cannot tell.
    if (enet_socket_get_address(impl_->host->socket, &address) != 0) return 0;
    return address.port;
}

ConnectionId Transport::Connect(const Endpoint& endpoint) {
    // Adopt stamps the connection with ENet's time, so the clock has to be applied first.
    FollowTheClock();
    ENetAddress address{endpoint.address, endpoint.port};
    ENetPeer* peer = enet_host_connect(impl_->host, &address, kChannelCount, 0);
    if (!peer) {
        Log::Error("No free connection slot to reach {}", endpoint.ToString());
        return {};
    }
    return ConnectionId{impl_->Adopt(peer)};
}

bool Transport::Send(ConnectionId id, Channel channel, std::span<const uint8_t> message) {
    Impl::Connection* connection = impl_->Find(id);
    if (!connection || !connection->established) return false;
    if (message.empty() || message.size() > kMaxMessageSize) {
        Log::Error("A message of {} bytes cannot be sent", message.size());
        return false;
    }
    const bool reliable = channel == Channel::Reliable;
    // With 32 messages unacknowledged the next is refused; the caller may try again once an Update
    // has brought acknowledgements.
    if (reliable && connection->reliableInFlight >= kReliableWindow) return false;

    // Without the fragment flag ENet would send the pieces of a large unreliable message reliably.
    const uint32_t flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    if (!packet) return false;
    if (reliable) {
        // Tag, callback and count are set before queueing, so that if enet_peer_send fails,
        // destroying the packet runs ReleasePacket and takes the count back.
        packet->userData = new Impl::PacketTag{impl_.get(), id.value};
        packet->freeCallback = &Impl::ReleasePacket;
        ++connection->reliableInFlight;
    }
    if (enet_peer_send(connection->peer, static_cast<uint8_t>(channel), packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    // Reached only for a message that ENet accepted, and only on a transport that does not listen.
    if (!impl_->accepts && TheSendTap()) {
        if (const std::optional<Endpoint> peer = PeerEndpoint(id)) TheSendTap()(*peer, channel, message);
    }
    return true;
}

bool Transport::SendOversized(ConnectionId id, Channel channel, std::span<const uint8_t> message) {
    Impl::Connection* connection = impl_->Find(id);
    if (!connection || !connection->established || message.empty()) return false;
    // No tag is attached, so this message takes no room in the reliable window. With flags 0, a
    // message on the unreliable channel that needs splitting goes out as reliable fragments.
    ENetPacket* packet = enet_packet_create(message.data(), message.size(),
                                            channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return false;
    // The host's limit stands for what it takes in; this one message goes past it.
    const size_t limit = std::exchange(impl_->host->maximumPacketSize, message.size());
    const bool queued = enet_peer_send(connection->peer, static_cast<uint8_t>(channel), packet) == 0;
    impl_->host->maximumPacketSize = limit;
    if (!queued) enet_packet_destroy(packet);
    return queued;
}

void Transport::Disconnect(ConnectionId id) {
    Impl::Connection* connection = impl_->Find(id);
    if (!connection) return;
    ENetPeer* peer = connection->peer;
    // Detached before the closing begins: whatever ENet still reports for this peer finds no
    // connection and gives no event.
    peer->data = nullptr;
    impl_->connections.erase(id.value);
    // After what is queued has gone out: a plain disconnect would drop the reliable messages not yet acknowledged.
    enet_peer_disconnect_later(peer, 0);
    std::erase_if(impl_->events, [&](const TransportEvent& event) { return event.connection == id; });
}

bool Transport::IsConnected(ConnectionId id) const {
    const Impl::Connection* connection = impl_->Find(id);
    return connection && connection->established;
}

int Transport::ReliableInFlight(ConnectionId id) const {
    const Impl::Connection* connection = impl_->Find(id);
    return connection ? connection->reliableInFlight : 0;
}

std::optional<Endpoint> Transport::PeerEndpoint(ConnectionId id) const {
    const Impl::Connection* connection = impl_->Find(id);
    if (!connection) return std::nullopt;
    return Endpoint{connection->peer->address.host, connection->peer->address.port};
}

void Transport::Update() {
    FollowTheClock();
    ENetEvent event{};
    for (;;) {
        const int status = enet_host_service(impl_->host, &event, 0);
        if (status < 0) {
            Log::Error("The network socket failed");
            return;
        }
        if (status == 0) break;
        impl_->Handle(event);
    }
    // Capped after the loop, in which ENet may have doubled time-outs, and silence is judged last,
    // so that an answer already waiting in the socket counts for its peer.
    HoldResendTimeouts(*impl_->host);
    impl_->DropSilentPeers();
    enet_host_flush(impl_->host);
}

std::optional<TransportEvent> Transport::PopEvent() {
    if (impl_->events.empty()) return std::nullopt;
    TransportEvent event = std::move(impl_->events.front());
    impl_->events.pop_front();
    return event;
}

std::optional<TransportEvent> Transport::PopEvent(ConnectionId id) {
    // Takes the first match and leaves the events of other connections in their order.
    const auto found =
        std::ranges::find_if(impl_->events, [&](const TransportEvent& event) { return event.connection == id; });
    if (found == impl_->events.end()) return std::nullopt;
    TransportEvent event = std::move(*found);
    impl_->events.erase(found);
    return event;
}

}  // namespace Tarvex::Engine
