/*
 * Keeps the values of an event in a list searched by key, and converts a stored value to the
 * integer, float or text that a sender asks for. Each conversion visits the variant with one
 * lambda for every kind that needs its own treatment and a generic one for the rest. Text that
 * does not parse as a whole, or a number outside the 32-bit range in AsInt, ends in
 * std::runtime_error, which passes through to the caller.
 */
#include "services/analytics/event_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/math.h"

namespace Tarvex::Client {
namespace {

// Merges several lambdas into one visitor. An exact non-template match wins over the generic
// lambda, and the generic one wins over a conversion, so an int32_t is not taken for a bool or a
// float.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

int64_t ParseInteger(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: the error covers text without digits and overflow, the end position
    // covers leftovers. "12" gives 12, while "12.5", "+12" and an empty text throw.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(fmt::format("\"{}\" is not an integer", text));
    }
    return number;
}

// Follows the same whole-text rule but takes fractions and exponents: "1.5e2" gives 150, "1,5"
// throws.
double ParseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
    }
    return number;
}

}  // namespace

void EventData::Set(std::string_view key, EventValue value) {
    for (auto& [name, held] : entries_) {
        if (name == key) {
            held = std::move(value);
            return;
        }
    }
    // Adding a key can move the stored entries, so a pointer obtained earlier from Find must not
    // be used afterwards.
    entries_.emplace_back(std::string(key), std::move(value));
}

const EventValue* EventData::Find(std::string_view key) const {
    for (const auto& [name, held] : entries_) {
        if (name == key) return &held;
    }
    return nullptr;
}

int64_t AsInt64(const EventValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return ParseInteger(text); },
                          [](const EventEnum& named) { return named.number; },
                          [](float number) {
                              // Checked first because llround has no defined result for infinity
                              // or NaN. Halves round away from zero: 2.5 gives 3 and -2.5 gives
                              // -3.
                              if (!std::isfinite(number)) throw std::runtime_error("the number is not finite");
                              return static_cast<int64_t>(std::llround(number));
                          },
                          [](bool flag) { return int64_t{flag ? 1 : 0}; },
                          [](auto number) { return static_cast<int64_t>(number); },
                      },
                      value);
}

int32_t AsInt(const EventValue& value) {
    const int64_t number = AsInt64(value);
    // The detour through 64 bits lets a uint32_t such as 3000000000 be rejected here instead of
    // wrapping to a negative number.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error(fmt::format("{} does not fit a 32-bit integer", number));
    }
    return static_cast<int32_t>(number);
}

float AsFloat(const EventValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return static_cast<float>(ParseNumber(text)); },
                          [](const EventEnum& named) { return static_cast<float>(named.number); },
                          [](bool flag) { return flag ? 1.f : 0.f; },
                          [](auto number) { return static_cast<float>(number); },
                      },
                      value);
}

std::string AsText(const EventValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return text; },
                          [](const EventEnum& named) { return named.name; },
                          [](bool flag) { return std::string(flag ? "True" : "False"); },
                          [](float number) { return fmt::format("{}", number); },
                          [](uint8_t number) { return std::to_string(number); },
                          [](auto number) { return std::to_string(number); },
                      },
                      value);
}

}  // namespace Tarvex::Client
