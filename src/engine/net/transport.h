#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/clock.h"
#include "engine/net/endpoint.h"

namespace Tarvex::Engine {

/// Channel 0 delivers every message once and in order; channel 1 may lose or reorder them.
enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

/// Names one connection of a transport. A transport never gives the same id twice; 0 is no connection.
struct ConnectionId {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const ConnectionId&) const = default;
};

enum class TransportEventType { Connect, Data, Disconnect };

struct TransportEvent {
    TransportEventType type;
    ConnectionId connection;
    /// Data only: the channel it came on and the whole message.
    Channel channel = Channel::Reliable;
    std::vector<uint8_t> data;
};

/// Messages over UDP: one message a packet, no compression, no checksum.
///
/// Everything happens on the thread that calls Update, which takes what the network brought and sends what was queued.
/// Events wait in arrival order until they are taken. A connection closed from this side gives no more events.
class Transport {
public:
    /// The largest message either side sends; a larger one is refused on sending and, on receiving, dropped alone with
    /// a warning: it is acknowledged but never held, and the messages after it arrive as usual.
    static constexpr size_t kMaxMessageSize = 4097;
    /// Reliable messages sent but not yet acknowledged, a connection. One more is refused rather than lost.
    static constexpr int kReliableWindow = 32;
    /// A peer that acknowledges nothing for this long is disconnected, as is one that does not answer a connect.
    static constexpr std::chrono::milliseconds kSilenceTimeout{12'000};
    /// A reliable message not acknowledged is sent again after the round trip's time-out, which grows with each
    /// loss, but never waits longer than this.
    static constexpr std::chrono::milliseconds kLongestResend{1'000};

    /// Makes outgoing connections and refuses incoming ones.
    static std::unique_ptr<Transport> CreateClient(size_t maxConnections = 4);
    /// Accepts connections on the loopback address only. Port 0 takes a free one (see port()). Null on failure.
    static std::unique_ptr<Transport> Listen(uint16_t port, size_t maxConnections = 64);

    /// ENet reads its time from `clock` at every update of any transport from now on, so that time-outs and resends
    /// follow a virtual clock. Null goes back to real time. The clock must outlive its use.
    static void FollowClock(const Clock* clock);

    /// Sees each message that a transport made by CreateClient queued, with the peer it goes to, so that the
    /// journey runner can check what the game sends. Empty removes it. Main thread only.
    using SendTap = std::function<void(const Endpoint& peer, Channel channel, std::span<const uint8_t> message)>;
    static void SetSendTap(SendTap tap);

    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    /// The local port.
    uint16_t port() const;

    /// Starts connecting; a Connect or a Disconnect event follows. No id when every connection slot is taken.
    ConnectionId Connect(const Endpoint& endpoint);
    /// Queues one message. False, and nothing queued, when the connection is not established, the message is
    /// empty or larger than kMaxMessageSize, or the reliable window is full.
    bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> message);
    /// Queues one message of any size, past kMaxMessageSize, as a misbehaving server would: for the stand-in's fault
    /// scripts, never for the game. False when the connection is not established or the message is empty.
    bool SendOversized(ConnectionId connection, Channel channel, std::span<const uint8_t> message);
    /// Closes the connection politely: the reliable messages already queued still go out, then the peer gets a
    /// Disconnect event. This side gets none, and no more events of the connection.
    void Disconnect(ConnectionId connection);

    /// Established and not yet ended.
    bool IsConnected(ConnectionId connection) const;
    int ReliableInFlight(ConnectionId connection) const;
    std::optional<Endpoint> PeerEndpoint(ConnectionId connection) const;

    /// Sends what is queued and takes what arrived, without waiting.
    void Update();
    /// The oldest waiting event.
    std::optional<TransportEvent> PopEvent();
    /// The oldest waiting event of one connection.
    std::optional<TransportEvent> PopEvent(ConnectionId connection);

private:
    struct Impl;
    explicit Transport(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace Tarvex::Engine
