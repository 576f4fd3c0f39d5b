/*
 * Passes UDP datagrams between clients and a server on loopback while losing, doubling, delaying
 * and reordering them as the conditions say. Update drives it all on the caller's thread: Receive
 * empties the sockets, Schedule decides the fate of each datagram and queues the copies with a due
 * time, and SendDue sends those whose time has come. Time comes from the given clock and chance
 * from one seeded generator, so nothing moves between two calls of Update.
 */
#include "devserver/relay/datagram_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Tarvex::Server {
namespace {

/// The largest datagram that UDP carries.
constexpr size_t kMaxDatagram = 65'507;
// Holds a datagram back long enough for later ones to overtake it: one received at 0 ms leaves 50
// ms after the normal delay, behind one received at 20 ms.
constexpr std::chrono::milliseconds kReorderWithoutJitter{50};

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

/// A non-blocking UDP socket bound to a free loopback port.
int OpenSocket() {
    // Receive reads until nothing is left, so a blocking socket would hang Update there. The
    // caller owns the descriptor; the relay closes it in its destructor.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) throw std::runtime_error(std::string("the relay cannot open a socket: ") + std::strerror(errno));
    const sockaddr_in address = LoopbackAddress(0);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        throw std::runtime_error(std::string("the relay cannot bind to loopback: ") + std::strerror(errno));
    }
    return socket;
}

uint16_t PortOf(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}  // namespace

// Members are initialised in the order of their declaration, so `listen_` is open before PortOf
// asks for the port that the system chose. The clock is kept by reference and must outlive the
// relay.
DatagramRelay::DatagramRelay(const Engine::Clock& clock, uint16_t serverPort)
    : clock_(clock), listen_(OpenSocket()), port_(PortOf(listen_)), server_(LoopbackAddress(serverPort)) {
    SetConditions({});
}

DatagramRelay::~DatagramRelay() {
    for (const Flow& flow : flows_) ::close(flow.upstream);
    ::close(listen_);
}

void DatagramRelay::SetConditions(const NetworkConditions& conditions) {
    conditions_ = conditions;
    conditionsSet_ = clock_.Elapsed();
    // Starts the draws afresh, even when the same conditions are set again.
    random_ = Engine::Random(conditions.seed);
}

// Receiving before sending lets a datagram without delay leave in the same call.
void DatagramRelay::Update() {
    Receive(listen_, true);
    for (size_t i = 0; i < flows_.size(); ++i) Receive(flows_[i].upstream, false);
    SendDue();
}

void DatagramRelay::Receive(int socket, bool fromClient) {
    std::array<uint8_t, kMaxDatagram> buffer;
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // A size of 0 is an empty datagram, not the end, and is passed on like the others.
        if (size < 0) return;  // nothing more waits (or the socket failed: then nothing arrives either)
        ++received_;
        std::vector<uint8_t> bytes(buffer.begin(), buffer.begin() + size);
        if (fromClient) {
            Schedule(FlowOf(from).upstream, server_, std::move(bytes));
        } else {
            // Replies leave through `listen_`, so a client hears from the very port it sends to.
            const auto flow = std::ranges::find(flows_, socket, &Flow::upstream);
            Schedule(listen_, flow->client, std::move(bytes));
        }
    }
}

DatagramRelay::Flow& DatagramRelay::FlowOf(const sockaddr_in& client) {
    for (Flow& flow : flows_) {
        if (SameAddress(flow.client, client)) return flow;
    }
    // Adding a flow may move the others, so the returned reference holds only until the next new
    // client.
    return flows_.emplace_back(Flow{.client = client, .upstream = OpenSocket()});
}

void DatagramRelay::Schedule(int socket, const sockaddr_in& to, std::vector<uint8_t> bytes) {
    // A blackout is tested first and then uses up no draw.
    if (InBlackout() || random_.Chance(conditions_.loss)) return;
    const int copies = random_.Chance(conditions_.duplicate) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        // Each copy draws its own jitter and reordering, so the two may arrive apart or swapped.
        Engine::TimeSpan due = clock_.Elapsed() + conditions_.delay;
        if (conditions_.jitter.count() > 0) {
            due += std::chrono::milliseconds(random_.Range(0, static_cast<int>(conditions_.jitter.count()) + 1));
        }
        if (random_.Chance(conditions_.reorder)) {
            due += conditions_.jitter.count() > 0 ? 2 * conditions_.jitter : kReorderWithoutJitter;
        }
        waiting_.push_back({.due = due, .order = order_++, .socket = socket, .to = to, .bytes = bytes});
    }
}

void DatagramRelay::SendDue() {
    const Engine::TimeSpan now = clock_.Elapsed();
    std::ranges::sort(waiting_, [](const Waiting& a, const Waiting& b) {
        // The sort is not stable, so `order` keeps datagrams with the same due time in the order
        // they were queued.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    size_t sent = 0;
    for (; sent < waiting_.size() && waiting_[sent].due <= now; ++sent) {
        const Waiting& datagram = waiting_[sent];
        if (InBlackout()) continue;  // what was on its way when the link went dark is lost with it
        ::sendto(datagram.socket, datagram.bytes.data(), datagram.bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
        ++delivered_;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(sent));
}

bool DatagramRelay::InBlackout() const {
    if (conditions_.blackoutLength.count() <= 0) return false;
    const Engine::TimeSpan since = clock_.Elapsed() - conditionsSet_;
    // The end is exclusive: with 1000 ms before and a length of 500 ms, 1499 ms is dark and 1500
    // ms is not.
    return since >= conditions_.blackoutAfter && since < conditions_.blackoutAfter + conditions_.blackoutLength;
}

}  // namespace Tarvex::Server
