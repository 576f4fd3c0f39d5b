/*
 * Turns text and event values into JSON fragments and joins them into flat objects, with Quote
 * doing the escaping for keys and text values alike.
 */
#include "services/analytics/json_text.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/utf8.h"

namespace Tarvex::Client::Json {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

std::string Quote(std::string_view text) {
    // Decoding and encoding again replaces invalid bytes before the escaping, so the loop can copy
    // multi-byte characters byte by byte.
    const std::string valid = Engine::EncodeUtf8(Engine::DecodeUtf8(text));
    std::string quoted = "\"";
    for (const char c : valid) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    quoted += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

std::string Value(const EventValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return Quote(text); },
                          [](const EventEnum& named) { return std::to_string(named.number); },
                          [](bool flag) { return std::string(flag ? "true" : "false"); },
                          [](float number) { return std::isfinite(number) ? fmt::format("{}", number) : "null"; },
                          [](uint8_t number) { return std::to_string(number); },
                          [](auto number) { return std::to_string(number); },
                      },
                      value);
}

ObjectWriter& ObjectWriter::Raw(std::string_view key, std::string_view json) {
    // The text starts as a lone brace, so a length above 1 means that a pair is already there and
    // a comma is due.
    if (text_.size() > 1) text_ += ',';
    text_ += Quote(key);
    text_ += ':';
    // Inserted as it stands: the caller passes finished JSON, with texts already quoted. Repeated
    // keys are not detected.
    text_ += json;
    return *this;
}

}  // namespace Tarvex::Client::Json
