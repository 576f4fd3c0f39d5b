#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/database/binary_stream.h"

namespace Tarvex::Database {

/// A map that enumerates in the order of insertion: the design tables are shown on screen in file order.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    /// False, and no change, when the key is present.
    bool TryAdd(const Key& key, Value value) {
        if (positions_.contains(key)) return false;
        positions_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    /// A key that is present already throws a DatabaseError: the file repeats an index.
    void Add(const Key& key, Value value) {
        if (!TryAdd(key, std::move(value))) {
            throw DatabaseError(fmt::format("the index {} occurs twice", static_cast<long long>(key)));
        }
    }

    const Value* Find(const Key& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &entries_[found->second].second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(const Key& key) const { return positions_.contains(key); }
    /// The position of the key in insertion order.
    std::optional<size_t> Position(const Key& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? std::nullopt : std::optional(found->second);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        positions_.clear();
    }

    const Entry& at(size_t position) const { return entries_.at(position); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    /// The values in insertion order.
    std::vector<Value> Values() const {
        std::vector<Value> values;
        values.reserve(entries_.size());
        for (const auto& entry : entries_) values.push_back(entry.second);
        return values;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> positions_;
};

}  // namespace Tarvex::Database
