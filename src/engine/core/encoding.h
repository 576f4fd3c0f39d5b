#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

// Byte encodings that travel inside messages and files.
namespace Tarvex::Engine {

/// One gzip stream (RFC 1952) of `bytes`. Throws std::runtime_error when the compressor fails.
std::vector<uint8_t> GzipCompress(std::span<const uint8_t> bytes);

/// The bytes of a whole gzip stream; nothing when it is damaged or would exceed `limit` bytes.
std::optional<std::vector<uint8_t>> GzipDecompress(std::span<const uint8_t> stream, size_t limit);

/// Standard alphabet, padded, without line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);

/// Nothing for text that is not padded standard Base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace Tarvex::Engine
