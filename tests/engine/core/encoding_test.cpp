/*
 * Checks that Base64 and gzip give back what they were given, and that damaged input yields an
 * empty result instead of wrong bytes.
 */
#include "engine/core/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvex::Engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Encoding, Base64PadsAndRefusesWhatIsNotBase64) {
    EXPECT_EQ(Base64Encode({}), "");
    // One byte needs two signs of padding, two bytes need one, and three need none.
    EXPECT_EQ(Base64Encode(Bytes("\xFF")), "/w==");
    EXPECT_EQ(Base64Encode(Bytes("ab")), "YWI=");
    EXPECT_EQ(Base64Encode(Bytes("abc")), "YWJj");
    EXPECT_EQ(Base64Decode("/w=="), Bytes("\xFF"));
    EXPECT_EQ(Base64Decode("YWI="), Bytes("ab"));
    // Empty text is valid and decodes to no bytes, which differs from the empty optional of a
    // refusal.
    EXPECT_EQ(Base64Decode(""), std::vector<uint8_t>{});
    EXPECT_FALSE(Base64Decode("YWJ"));
    EXPECT_FALSE(Base64Decode("Y!Jj"));
}

TEST(Encoding, GzipRoundTripsAndRefusesDamageAndExcess) {
    const std::vector<uint8_t> text = Bytes(std::string(10000, 'x') + "end");
    const std::vector<uint8_t> stream = GzipCompress(text);
    ASSERT_GT(stream.size(), 10u);
    EXPECT_EQ(stream[0], 0x1F);
    EXPECT_EQ(stream[1], 0x8B);
    // The limit is inclusive: 10003 bytes pass with a limit of 10003 and fail with one less.
    EXPECT_EQ(GzipDecompress(stream, text.size()), text);
    EXPECT_FALSE(GzipDecompress(stream, text.size() - 1)) << "over the limit";
    // Cutting four bytes removes the length field at the end of the stream. The limit of 20000 is
    // ample, so only the damage can cause the refusal.
    EXPECT_FALSE(GzipDecompress(std::span(stream).first(stream.size() - 4), 20000)) << "cut short";
    EXPECT_FALSE(GzipDecompress(text, 20000)) << "not gzip";
    EXPECT_EQ(GzipDecompress(GzipCompress({}), 0), std::vector<uint8_t>{});
}

}  // namespace
}  // namespace Tarvex::Engine
