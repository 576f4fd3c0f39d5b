#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Tarvex::Engine {

/// What DropOversizedFragments did to one datagram.
struct OversizedFragments {
    /// The datagram's length after the rewrite.
    size_t length = 0;
    /// Total sizes of the oversized messages whose first fragment this datagram carried, for the log.
    size_t firstFragments = 0;
    uint32_t largestTotal = 0;
};

/// Rewrites one received datagram in place so that fragments of a message larger than `limit` carry nothing.
///
/// Without this the transport refuses such a fragment unacknowledged: the sender resends it for ever and every later
/// message of that channel waits behind it. A reliable fragment becomes an empty reliable command with the same
/// sequence number, which is acknowledged and delivered as an empty message (which the transport drops); an unreliable
/// fragment is left out. Nothing of the large message is held, so memory stays bounded whatever its size. Commands it
/// cannot read are kept as they are, for the protocol to judge.
OversizedFragments DropOversizedFragments(std::span<uint8_t> datagram, size_t limit);

}  // namespace Tarvex::Engine
