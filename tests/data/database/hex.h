#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarvex::Testing {

/// Bytes written as text: hex pairs, "quoted" ASCII copied as it is, and zN for N zero bytes. Spaces, line breaks
/// and `|` only separate.
inline std::string Hex(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '|') {
            ++i;
        } else if (c == '"') {
            const size_t end = text.find('"', i + 1);
            bytes.append(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == 'z') {
            size_t end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            bytes.append(std::stoul(std::string(text.substr(i + 1, end - i - 1))), '\0');
            i = end;
        } else {
            bytes.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return bytes;
}

}  // namespace Tarvex::Testing
