#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tarvex::Harness {

/// How the messages that a server received stand against those that the game sent it.
struct Delivery {
    enum class State {
        Complete,  ///< every message arrived, once and in the order sent
        OnTheWay,  ///< those that arrived are the first ones sent, in order; the rest may still come
        Broken,    ///< one arrived twice, out of order, or without having been sent
    };
    State state = State::Complete;
    /// For OnTheWay and Broken: which message, and what happened to it.
    std::string problem;
};

/// Compares the messages sent, in the order the game queued them, with those received, in arrival order.
Delivery CheckDelivery(std::span<const std::vector<uint8_t>> sent, std::span<const std::vector<uint8_t>> received);

}  // namespace Tarvex::Harness
