#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/database/ordered_map.h"

namespace Tarvex::Database {

/// A table of records keyed by index, in load order.
template <class Record>
class IndexedTable {
public:
    using RecordType = Record;

    /// An index that is present already throws a DatabaseError.
    void Add(Record record) {
        const uint16_t index = record.index;
        _list.Add(index, std::move(record));
    }
    /// False and a zeroed record for an unknown index.
    bool Get(uint16_t index, Record& record) const {
        const Record* found = _list.Find(index);
        record = found ? *found : Record{};
        return found != nullptr;
    }
    const Record* Find(uint16_t index) const { return _list.Find(index); }
    /// A new array of every record, in load order.
    std::vector<Record> List() const { return _list.Values(); }
    const OrderedMap<uint16_t, Record>& Records() const { return _list; }
    size_t Count() const { return _list.size(); }
    void Dispose() { _list.Clear(); }

protected:
    OrderedMap<uint16_t, Record> _list;
};

}  // namespace Tarvex::Database
