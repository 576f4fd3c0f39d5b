#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"

namespace Tarvex::Client {

/// An enumeration value of an event: senders read it as its number or as its name.
struct EventEnum {
    int64_t number = 0;
    std::string name;

    template <class Enum>
    static EventEnum Of(Enum value) {
        const auto number = static_cast<int64_t>(value);
        const std::string_view name = Engine::EnumName(value);
        return {number, name.empty() ? std::to_string(number) : std::string(name)};
    }
};

/// One value of an event, in the kind its operation put it in.
using EventValue = std::variant<int32_t, uint32_t, uint16_t, uint8_t, int64_t, float, bool, std::string, EventEnum>;

/// The values of one event by key, in the order they were put in. A key is held once: setting it again replaces the
/// value in place.
class EventData {
public:
    using Entry = std::pair<std::string, EventValue>;

    void Set(std::string_view key, EventValue value);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// The value under `key`, or null.
    const EventValue* Find(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// The conversions the senders apply. Each throws std::runtime_error when the value has no such reading.

/// The general conversion to a 32-bit integer: an enumeration gives its number, a boolean 1 or 0, a text is parsed.
int32_t AsInt(const EventValue& value);
int64_t AsInt64(const EventValue& value);
float AsFloat(const EventValue& value);
/// The general conversion to text: "True" or "False", an enumeration's name, a number's decimal digits.
std::string AsText(const EventValue& value);

}  // namespace Tarvex::Client
