/*
 * Moves bytes between values and one fixed buffer through a single cursor, `size`, which writing
 * and reading both advance. Each access is checked against the room left, and the first overrun
 * sets `failed`, which later calls test before they touch the content. Send passes on the bytes
 * before the cursor, while FrameReceivedPacket begins the reading side by storing a packet without
 * its type byte.
 */
#include "data/wire/network_message_raw.h"

#include <cstring>

#include "engine/core/encoding.h"
#include "engine/core/log.h"

namespace Tarvex::Database {

void NetworkMessageRaw::Put(const void* bytes, size_t count) {
    // Comparing with the room left avoids a sum that could wrap. At cursor 4094 a two-byte value
    // fits, but a four-byte one fails and no part of it is written.
    if (failed || count > Length - size) {
        failed = true;
        return;
    }
    if (count > 0) std::memcpy(content.data() + size, bytes, count);
    size = static_cast<uint16_t>(size + count);
}

bool NetworkMessageRaw::Take(void* bytes, size_t count) {
    if (failed || count > Length - size) {
        failed = true;
        // ReadBytes drops the result, so its caller relies on these zeros.
        if (count > 0) std::memset(bytes, 0, count);
        return false;
    }
    if (count > 0) std::memcpy(bytes, content.data() + size, count);
    size = static_cast<uint16_t>(size + count);
    return true;
}

void NetworkMessageRaw::ReadBytes(std::span<uint8_t> bytes) { Take(bytes.data(), bytes.size()); }

void NetworkMessageRaw::WriteString(std::string_view text, size_t capacity) {
    if (text.size() > capacity) {
        failed = true;
        return;
    }
    Write(static_cast<uint16_t>(text.size()));
    Put(text.data(), text.size());
}

std::string_view NetworkMessageRaw::TakeString(size_t capacity) {
    const uint16_t count = ReadUShort();
    if (failed || count > capacity || count > Length - size) {
        failed = true;
        return {};
    }
    // The view points into `content`, so it must be copied before the message changes or dies, as
    // ReadString does.
    const std::string_view text(reinterpret_cast<const char*>(content.data() + size), count);
    size = static_cast<uint16_t>(size + count);
    return text;
}

void NetworkMessageRaw::WriteMessage(const NetworkMessageRaw& inner) {
    if (inner.failed) {
        failed = true;
        return;
    }
    Write(inner.size);
    Put(inner.content.data(), inner.size);
}

NetworkMessageRaw NetworkMessageRaw::ReadMessage(bool reset) {
    NetworkMessageRaw inner;
    const uint16_t count = ReadUShort();
    if (failed || count > Length - size) {
        failed = true;
        inner.failed = true;
        return inner;
    }
    std::memcpy(inner.content.data(), content.data() + size, count);
    size = static_cast<uint16_t>(size + count);
    // A cursor at `count` suits passing the message on, since Send and WriteMessage take `size` as
    // the length; 0 suits decoding it.
    inner.size = reset ? 0 : count;
    return inner;
}

std::string NetworkMessageRaw::Zip(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::vector<uint8_t> compressed = GzipCompress({bytes, text.size()});
    std::vector<uint8_t> framed(4 + compressed.size());
    // The prefix counts the text before compression.
    const auto count = static_cast<uint32_t>(text.size());
    std::memcpy(framed.data(), &count, sizeof count);
    std::memcpy(framed.data() + 4, compressed.data(), compressed.size());
    return Base64Encode(framed);
}

SendResult NetworkMessageRaw::Send(const Platform& device, Transport& driver, Channel pipeline,
                                   ConnectionId connection) const {
    // Tested before `failed`, so a broken message gives Offline without a log line while there is
    // no internet.
    if (!device.IsInternetReachable()) return SendResult::Offline;
    if (failed) {
        Log::Error("a message of type {} overran its buffer and is not sent", size > 0 ? content[0] : 0);
        return SendResult::Invalid;
    }
    if (!driver.Send(connection, pipeline, {content.data(), size})) return SendResult::Refused;
    return SendResult::Sent;
}

std::optional<ReceivedPacket> FrameReceivedPacket(std::span<const uint8_t> packet) {
    if (packet.empty()) {
        Log::Error("an empty packet arrived and is dropped");
        return std::nullopt;
    }
    // The type byte stays out of the content, so a packet may hold 4097 bytes.
    if (packet.size() - 1 > NetworkMessageRaw::Length) {
        Log::Error("a packet of type {} holds {} bytes, more than a message can, and is dropped", packet[0],
                   packet.size());
        return std::nullopt;
    }
    ReceivedPacket received;
    received.type = packet[0];
    received.message.WriteBytes(packet.subspan(1));
    // WriteBytes left the cursor at the end; reading must start at 0.
    received.message.size = 0;
    return received;
}

}  // namespace Tarvex::Database
