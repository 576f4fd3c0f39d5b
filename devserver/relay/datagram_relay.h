#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "devserver/relay/network_conditions.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Stands between clients and one UDP server on loopback and passes every datagram on under NetworkConditions.
/// Each client address gets its own socket towards the server, so the server still tells the clients apart.
/// Datagrams wait in the relay until the clock reaches their time; Update moves them, once a frame.
class DatagramRelay {
public:
    /// Listens on a free loopback port for clients of the server on `serverPort`. Throws when it cannot.
    DatagramRelay(const Engine::Clock& clock, uint16_t serverPort);
    ~DatagramRelay();
    DatagramRelay(const DatagramRelay&) = delete;
    DatagramRelay& operator=(const DatagramRelay&) = delete;

    /// Where the clients send to.
    uint16_t port() const { return port_; }
    /// From now on; the blackout counts from this moment. Datagrams already waiting keep their times.
    void SetConditions(const NetworkConditions& conditions);

    void Update();

    /// Datagrams that came in, and that went out (duplicates count twice), both ways.
    uint64_t received() const { return received_; }
    uint64_t delivered() const { return delivered_; }

private:
    struct Flow {
        sockaddr_in client{};
        int upstream = -1;
    };
    struct Waiting {
        Engine::TimeSpan due{};
        uint64_t order = 0;
        int socket = -1;
        sockaddr_in to{};
        std::vector<uint8_t> bytes;
    };

    void Receive(int socket, bool fromClient);
    Flow& FlowOf(const sockaddr_in& client);
    void Schedule(int socket, const sockaddr_in& to, std::vector<uint8_t> bytes);
    void SendDue();
    bool InBlackout() const;

    const Engine::Clock& clock_;
    int listen_ = -1;
    uint16_t port_ = 0;
    sockaddr_in server_{};
    std::vector<Flow> flows_;
    std::vector<Waiting> waiting_;
    NetworkConditions conditions_;
    Engine::TimeSpan conditionsSet_{};
    Engine::Random random_;
    uint64_t order_ = 0;
    uint64_t received_ = 0;
    uint64_t delivered_ = 0;
};

}  // namespace Tarvex::Server
