#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "data/profile/database_containers.h"
#include "data/wire/wire_io.h"

// How the profile tree puts its collections on the wire: a count, then the entries.
namespace Tarvex::Database {

/// The count of a collection: on reading it comes from the wire; on writing from the collection, which breaks the
/// message when it holds more than the count's type can say.
template <class Count, class Io>
Count CollectionCount(Io& io, size_t held) {
    Count count = 0;
    if constexpr (!Io::kReading) {
        if (held > std::numeric_limits<Count>::max()) io.Fail();
        count = static_cast<Count>(held);
    }
    io(count);
    return count;
}

enum class RepeatedKey { Breaks, Replaces };

/// A keyed map: a count of type Count, then per entry a u16 key and the value's own fields. A key that repeats breaks
/// the message unless `repeated` says it replaces the earlier entry.
template <class Count, class Io, class T, class ValueFields>
void MapFields(Io& io, DatabaseDictionary<T>& map, ValueFields valueFields,
               RepeatedKey repeated = RepeatedKey::Breaks) {
    const Count count = CollectionCount<Count>(io, static_cast<size_t>(map.Count()));
    if constexpr (Io::kReading) {
        for (Count entry = 0; entry < count && !io.failed(); ++entry) {
            uint16_t key = 0;
            T value{};
            io(key);
            valueFields(io, value);
            if (io.failed()) return;
            if (repeated == RepeatedKey::Breaks && map.ContainsKey(key)) {
                io.Fail();
                return;
            }
            map.Set(key, std::move(value));
        }
    } else {
        try {
            map.Each([&](uint16_t key, const T& stored) {
                T value = stored;
                io(key);
                valueFields(io, value);
            });
        } catch (const std::invalid_argument&) {
            io.Fail();  // a key that is no number has no wire form
        }
    }
}

/// A list: a count of type Count, then each item's own fields. `List` is a DatabaseList or a std::vector.
template <class Count, class Io, class List, class ItemFields>
void ListFields(Io& io, List& list, ItemFields itemFields) {
    size_t held = 0;
    for ([[maybe_unused]] const auto& item : list) ++held;
    const Count count = CollectionCount<Count>(io, held);
    if constexpr (Io::kReading) {
        for (Count entry = 0; entry < count && !io.failed(); ++entry) {
            typename List::value_type item{};
            itemFields(io, item);
            if constexpr (requires { list.push_back(item); }) {
                list.push_back(std::move(item));
            } else {
                list.Add(std::move(item));
            }
        }
    } else {
        for (const auto& stored : list) {
            auto item = stored;
            itemFields(io, item);
        }
    }
}

inline constexpr auto kUShortFields = [](auto& io, uint16_t& value) { io(value); };

}  // namespace Tarvex::Database
