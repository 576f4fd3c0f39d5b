#pragma once

#include <concepts>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/database/records.h"
#include "devserver/design_compiler/references.h"
#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"

// Reads design records from YAML by the names of their fields. Each record type lists its fields once, in a
// Describe(FieldReader&, Record&) overload; a field may carry a Meaning that says how its number is written
// (by the names of flags) or which kind of record it names, so that the reference can be checked.
namespace Tarvex::Server {

enum class Meaning {
    Plain,
    Card,
    Unit,
    Effect,
    Skill,
    Hero,
    Mission,
    Battlefield,
    Loot,
    Reward,
    Bot,
    /// A locale key.
    Locale,
    /// The number of a locale key "locale:N".
    LocaleNumber,
    /// MinionLayerType flags.
    Layers,
    /// MinionTargetType.
    Side,
    /// EffectTargetType flags.
    Targets,
    /// AttackType flags.
    Attacks,
    /// TriggerEvent flags.
    Triggers,
    /// UserCommandType.
    CommandGroup,
    /// CurrencyType.
    Currency,
};

class FieldReader;

template <class T>
concept Describable = requires(FieldReader& reader, T& record) { Describe(reader, record); };

/// Reads one map into a record: every field listed by the record's Describe, and fails on any other key.
/// A field that the map lacks keeps the record's value.
class FieldReader {
public:
    FieldReader(const ContentNode& map, References& references);

    template <class T>
    void operator()(std::string_view name, T& value, Meaning meaning = Meaning::Plain);

    /// A field that the caller reads itself; null when the map lacks it.
    const ContentNode* Take(std::string_view name) {
        names_.push_back(name);
        return map_.Find(name);
    }
    /// Fails at the first key that no field took.
    void Finish() const;

    References& references() { return references_; }

private:
    const ContentNode& map_;
    References& references_;
    std::vector<std::string_view> names_;
};

namespace Detail {

std::optional<RecordKind> KindOf(Meaning meaning);
/// The flags or values that a meaning names; empty for a plain number.
uint64_t ReadNamed(const ContentNode& node, Meaning meaning);
bool IsNamed(Meaning meaning);
void CheckReference(const ContentNode& node, uint64_t value, Meaning meaning, References& references);

}  // namespace Detail

template <class T>
void ReadValue(const ContentNode& node, T& value, Meaning meaning, References& references);

/// Reads `node` into a record that starts as all zero bytes, padding included, as the database stores it.
template <class T>
T ReadZeroedRecord(const ContentNode& node, References& references) {
    static_assert(std::is_trivially_copyable_v<T>);
    T record;
    std::memset(static_cast<void*>(&record), 0, sizeof(T));
    ReadValue(node, record, Meaning::Plain, references);
    return record;
}

template <class Integer>
void ReadInteger(const ContentNode& node, Integer& value, Meaning meaning, References& references) {
    const uint64_t raw = Detail::IsNamed(meaning) ? Detail::ReadNamed(node, meaning) : 0;
    if (Detail::IsNamed(meaning)) {
        if (raw > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) node.Fail("the value does not fit");
        value = static_cast<Integer>(raw);
    } else {
        value = node.AsInt<Integer>();
    }
    Detail::CheckReference(node, static_cast<uint64_t>(value), meaning, references);
}

template <class T>
void ReadValue(const ContentNode& node, T& value, Meaning meaning, References& references) {
    if constexpr (std::is_same_v<T, bool>) {
        value = node.AsBool();
    } else if constexpr (std::is_same_v<T, Database::RawBool>) {
        value = Database::RawBool(node.AsBool());
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(node, value, meaning, references);
    } else if constexpr (std::is_floating_point_v<T>) {
        value = node.AsFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.AsString();
        if (meaning == Meaning::Locale) references.ExpectLocale(value, node);
    } else if constexpr (std::is_enum_v<T>) {
        if (meaning != Meaning::Plain || node.IsNumber()) {
            std::underlying_type_t<T> raw{};
            ReadInteger(node, raw, meaning, references);
            value = static_cast<T>(raw);
        } else {
            value = ReadEnum<T>(node);
        }
    } else if constexpr (std::is_same_v<T, Database::BinaryLevelField>) {
        if (node.IsNumber()) {
            value = {.value = node.AsFloat()};
        } else {
            FieldReader fields(node, references);
            fields("value", value.value);
            fields("type", value.type);
            fields("percent", value.percent);
            fields.Finish();
        }
    } else if constexpr (std::is_same_v<T, Database::Float2>) {
        const Vec2 pair = node.AsVec2();
        value = {pair.x, pair.y};
    } else if constexpr (std::is_same_v<T, Database::BinaryList>) {
        std::vector<uint16_t> items;
        ReadValue(node, items, meaning, references);
        if (items.size() > Database::BinaryList::elements) node.Fail("a list holds at most 250 entries");
        value.Assign(items);
    } else if constexpr (requires {
                             typename T::value_type;
                             value.push_back(typename T::value_type{});
                         }) {
        if (!node.IsList() && !node.IsNull()) node.Fail("expected a list");
        value.clear();
        for (const ContentNode& item : node.Items()) {
            typename T::value_type element{};
            ReadValue(item, element, meaning, references);
            value.push_back(std::move(element));
        }
    } else if constexpr (Describable<T>) {
        if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map");
        FieldReader fields(node, references);
        Describe(fields, value);
        fields.Finish();
    } else {
        static_assert(sizeof(T) == 0, "a field of a type that has no YAML form");
    }
}

template <class T>
void FieldReader::operator()(std::string_view name, T& value, Meaning meaning) {
    names_.push_back(name);
    if (const ContentNode* node = map_.Find(name)) ReadValue(*node, value, meaning, references_);
}

}  // namespace Tarvex::Server
