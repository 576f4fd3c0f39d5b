/*
 * Converts byte buffers to and from gzip with zlib, and to and from Base64 with OpenSSL. The two
 * encoders return their result directly, while the decoders return nothing for bad input. Each
 * call is self-contained and keeps no state between calls.
 */
#include "engine/core/encoding.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <stdexcept>

namespace Tarvex::Engine {
namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip header instead of a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
// The level zlib's simpler deflateInit uses; deflateInit2 wants it spelled out.
constexpr int kMemoryLevel = 8;

}  // namespace

std::vector<uint8_t> GzipCompress(std::span<const uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("gzip: the compressor cannot start");
    }
    // The bound is asked for after the init, so it accounts for the gzip header. With that much
    // room a single Z_FINISH call can complete the stream.
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()));
    // zlib's field may be declared without const, but deflate only reads the input.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked after deflateEnd, so that the throw does not leak the compressor's memory.
    if (status != Z_STREAM_END) throw std::runtime_error("gzip: the compressor failed");
    return out;
}

// Unpacks in chunks because the final size is not known beforehand, and `limit` stops input that
// expands enormously.
std::optional<std::vector<uint8_t>> GzipDecompress(std::span<const uint8_t> input, size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[4096];
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so `out` passes the limit by at most 4096 bytes before the loop
        // ends. Exactly `limit` bytes are still accepted.
        if (out.size() > limit) status = Z_BUF_ERROR;
        // All input is used and the chunk was not filled, so no output is waiting: the stream was
        // cut short. A full chunk may have more behind it and goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters for each three bytes begun: 5 bytes give 4 * (7 / 3) = 8. EVP_EncodeBlock
    // also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t padding = 0;
    // "QQ==" decodes to 3 counted bytes, of which 2 are padding, leaving 1.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i) ++padding;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

}  // namespace Tarvex::Engine
