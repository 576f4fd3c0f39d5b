#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

// What a bad network does to datagrams, the same both ways. The stand-in applies it to the real datagrams between
// the game and its servers, so the transport above meets loss, delay and reordering as it would on a phone.
namespace Tarvex::Server {

struct NetworkConditions {
    /// One way.
    std::chrono::milliseconds delay{0};
    /// A random extra delay up to this, a datagram; datagrams overtake each other when it exceeds their spacing.
    std::chrono::milliseconds jitter{0};
    /// Chances, a datagram.
    float loss = 0;
    float duplicate = 0;
    /// A reordered datagram waits an extra delay of twice the jitter (or 50 ms without jitter).
    float reorder = 0;
    /// Nothing passes for this long, starting this long after the conditions were set.
    std::chrono::milliseconds blackoutAfter{0};
    std::chrono::milliseconds blackoutLength{0};
    uint64_t seed = 1;

    /// The named conditions of the test table: "clean", "slow" (100 ms round trip, 10 % loss), "rough" (25 % loss
    /// with jitter, duplicates and reordering) and "blackout" (5 s without any datagram, 3 s after being set).
    static std::optional<NetworkConditions> Named(std::string_view name);
};

}  // namespace Tarvex::Server
