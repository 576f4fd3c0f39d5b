#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// Stands in for every byte sequence that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes UTF-8. A malformed or overlong sequence, a surrogate or a code point past U+10FFFF
/// becomes one U+FFFD, and decoding goes on at the next byte.
std::u32string DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code);
std::string EncodeUtf8(std::u32string_view text);

/// Whether the platform's character classification counts the code point as a letter or a digit, in any script
/// (the C library's UTF-8 classes: "Ж", "ñ", "٣" are, a full stop or an emoji is not).
bool IsLetterOrDigit(char32_t code);

}  // namespace Tarvex::Engine
