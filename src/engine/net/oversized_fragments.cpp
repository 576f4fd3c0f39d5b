/*
 * Rewrites an ENet datagram in place, taking out fragments of messages longer than a limit. One
 * pass walks the commands with a read and a write position, sizing each through CommandSize and
 * PayloadSize: ordinary commands move down unchanged, oversized reliable fragments become empty
 * reliable commands, and oversized unreliable ones vanish. The result holds the new length and
 * what was found.
 */
#include "engine/net/oversized_fragments.h"

#include <enet/enet.h>

#include <cstring>

namespace Tarvex::Engine {
namespace {

/// The fixed part of each command, as the protocol defines it; 0 for a command number it does not know.
size_t CommandSize(uint8_t number) {
    // A result of 0 ends the walk in DropOversizedFragments, since without a size the next command
    // cannot be found.
    switch (number) {
        case ENET_PROTOCOL_COMMAND_ACKNOWLEDGE: return sizeof(ENetProtocolAcknowledge);
        case ENET_PROTOCOL_COMMAND_CONNECT: return sizeof(ENetProtocolConnect);
        case ENET_PROTOCOL_COMMAND_VERIFY_CONNECT: return sizeof(ENetProtocolVerifyConnect);
        case ENET_PROTOCOL_COMMAND_DISCONNECT: return sizeof(ENetProtocolDisconnect);
        case ENET_PROTOCOL_COMMAND_PING: return sizeof(ENetProtocolPing);
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return sizeof(ENetProtocolSendReliable);
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return sizeof(ENetProtocolSendUnreliable);
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT: return sizeof(ENetProtocolSendFragment);
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return sizeof(ENetProtocolSendUnsequenced);
        case ENET_PROTOCOL_COMMAND_BANDWIDTH_LIMIT: return sizeof(ENetProtocolBandwidthLimit);
        case ENET_PROTOCOL_COMMAND_THROTTLE_CONFIGURE: return sizeof(ENetProtocolThrottleConfigure);
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: return sizeof(ENetProtocolSendFragment);
        default: return 0;
    }
}

/// The bytes of payload that follow a command's fixed part.
size_t PayloadSize(uint8_t number, const ENetProtocol& command) {
    switch (number) {
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return ENET_NET_TO_HOST_16(command.sendReliable.dataLength);
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return ENET_NET_TO_HOST_16(command.sendUnreliable.dataLength);
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return ENET_NET_TO_HOST_16(command.sendUnsequenced.dataLength);
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
            return ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
        default: return 0;
    }
}

// Both kinds share the sendFragment layout, so this one test guards the reading of totalLength.
bool IsFragment(uint8_t number) {
    return number == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT || number == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT;
}

}  // namespace

OversizedFragments DropOversizedFragments(std::span<uint8_t> datagram, size_t limit) {
    OversizedFragments result{datagram.size()};
    if (datagram.size() < sizeof(enet_uint16)) return result;
    enet_uint16 peerId = 0;
    std::memcpy(&peerId, datagram.data(), sizeof peerId);
    const enet_uint16 flags = ENET_NET_TO_HOST_16(peerId) & ENET_PROTOCOL_HEADER_FLAG_MASK;
    if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return result;  // the protocol refuses these itself
    // The sent time is present only with its flag: the header takes 4 bytes with it and 2 without.
    const size_t headerSize =
        (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);

    uint8_t* const begin = datagram.data();
    const size_t end = datagram.size();
    size_t read = headerSize;
    size_t write = headerSize;
    while (read + sizeof(ENetProtocolCommandHeader) <= end) {
        ENetProtocol command{};
        const uint8_t number = begin[read] & ENET_PROTOCOL_COMMAND_MASK;
        const size_t fixed = CommandSize(number);
        if (fixed == 0 || read + fixed > end) break;
        // Copied out because a command can begin at any offset, and because the bytes in the
        // datagram may be overwritten below.
        std::memcpy(&command, begin + read, fixed);
        const size_t whole = fixed + PayloadSize(number, command);
        // A payload length that runs past the datagram ends the walk; the command stays with the
        // unread tail.
        if (read + whole > end) break;

        const uint32_t total = IsFragment(number) ? ENET_NET_TO_HOST_32(command.sendFragment.totalLength) : 0;
        if (total > limit) {
            // Only fragment 0 is counted, so a message whose fragments all arrive once counts
            // once, however many there are.
            if (ENET_NET_TO_HOST_32(command.sendFragment.fragmentNumber) == 0) {
                ++result.firstFragments;
                result.largestTotal = std::max(result.largestTotal, total);
            }
            // A reliable command has a sequence number that the receiver needs in order, so
            // leaving one out would stall its channel. The empty command keeps the header's
            // channel, number and flag bits. A fragment with 100 payload bytes shrinks from 124
            // bytes to 6, so write never passes read.
            if (number == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) {
                ENetProtocolSendReliable empty{};
                empty.header = command.header;
                empty.header.command = static_cast<enet_uint8>((command.header.command & ~ENET_PROTOCOL_COMMAND_MASK) |
                                                               ENET_PROTOCOL_COMMAND_SEND_RELIABLE);
                empty.dataLength = 0;
                std::memcpy(begin + write, &empty, sizeof empty);
                write += sizeof empty;
            }
        } else {
            // The ranges can overlap once something before them has shrunk, hence memmove; until
            // then both positions are equal and nothing changes.
            std::memmove(begin + write, begin + read, whole);
            write += whole;
        }
        read += whole;
    }
    // What could not be read stays as it came.
    std::memmove(begin + write, begin + read, end - read);
    result.length = write + (end - read);
    return result;
}

}  // namespace Tarvex::Engine
