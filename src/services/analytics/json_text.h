#pragma once

#include <string>
#include <string_view>

#include "services/analytics/event_data.h"

// A small JSON writer for the flat objects that the analytics clients and the endpoint receive.
namespace Tarvex::Client::Json {

/// `text` as a JSON string, quotes included; invalid UTF-8 bytes become U+FFFD.
std::string Quote(std::string_view text);
/// A value in its JSON form: numbers as numbers (a float that is not finite as null), booleans as true or false,
/// texts as strings, an enumeration as its number.
std::string Value(const EventValue& value);

/// Builds one object, keys in the order they are added.
class ObjectWriter {
public:
    ObjectWriter& Raw(std::string_view key, std::string_view json);
    ObjectWriter& Add(std::string_view key, const EventValue& value) { return Raw(key, Value(value)); }
    std::string str() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

}  // namespace Tarvex::Client::Json
