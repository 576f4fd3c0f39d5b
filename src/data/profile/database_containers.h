#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/profile/simple_update.h"

// The change-tracked collections of the profile tree. Writes through them are reported under the key or index; a
// profile record read out of them learns its own path and the container's sink.
namespace Tarvex::Database {

/// The key text of a 16-bit index: plain decimal digits.
inline std::string IndexKey(uint16_t index) { return std::to_string(index); }

/// Hands a record read out of a container its path and sink; a number has neither.
template <class T>
void HandEntry(const SimpleUpdate& container, std::string_view key, T& value) {
    if constexpr (std::is_base_of_v<SimpleUpdate, T>) {
        value.SetUpdate(container.fieldPath() + std::string(key), container.update());
    }
}

/// A dictionary with text keys that keeps its entries in the order they were added: that order reaches the screen.
template <class T>
class DatabaseDictionary : public SimpleUpdate {
public:
    using Entry = std::pair<std::string, T>;

    /// Throws std::out_of_range for a missing key.
    T& operator[](std::string_view key) {
        T& value = entries_[PositionOf(key)].second;
        HandEntry(*this, key, value);
        return value;
    }
    T& operator[](uint16_t index) { return (*this)[IndexKey(index)]; }
    const T& At(std::string_view key) const { return entries_[PositionOf(key)].second; }
    const T& At(uint16_t index) const { return At(IndexKey(index)); }

    /// Adds or replaces, then reports.
    void Set(std::string_view key, T value) {
        const auto found = positions_.find(std::string(key));
        if (found == positions_.end()) {
            Append(key, std::move(value));
        } else {
            entries_[found->second].second = std::move(value);
        }
        DBSet(key, At(key));
    }
    void Set(uint16_t index, T value) { Set(IndexKey(index), std::move(value)); }

    /// Throws std::invalid_argument, and reports nothing, when the key is present.
    void Add(std::string_view key, T value) {
        if (ContainsKey(key)) throw std::invalid_argument("an entry with the key " + std::string(key) + " exists");
        Append(key, std::move(value));
        DBSet(key, At(key));
    }
    void Add(uint16_t index, T value) { Add(IndexKey(index), std::move(value)); }

    bool Remove(std::string_view key) {
        const auto found = positions_.find(std::string(key));
        if (found == positions_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
        Reindex();
        DBUnset(key);
        return true;
    }

    /// The value, or nothing when the key is absent.
    T* TryGetValue(std::string_view key) {
        const auto found = positions_.find(std::string(key));
        if (found == positions_.end()) return nullptr;
        T& value = entries_[found->second].second;
        HandEntry(*this, key, value);
        return &value;
    }
    T* GetByIndex(uint16_t index) { return TryGetValue(IndexKey(index)); }
    const T* Find(uint16_t index) const {
        const auto found = positions_.find(IndexKey(index));
        return found == positions_.end() ? nullptr : &entries_[found->second].second;
    }

    bool ContainsKey(std::string_view key) const { return positions_.contains(std::string(key)); }
    bool ContainsKey(uint16_t index) const { return ContainsKey(IndexKey(index)); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool IsReadOnly() const { return false; }
    /// Reports nothing.
    void Clear() {
        entries_.clear();
        positions_.clear();
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Entry& entry : entries_) keys.push_back(entry.first);
        return keys;
    }
    std::vector<T> Values() const {
        std::vector<T> values;
        for (const Entry& entry : entries_) values.push_back(entry.second);
        return values;
    }

    /// Calls `callback` per entry with the key read as a decimal 32-bit number cut to 16 bits. A key that is not a
    /// number throws std::invalid_argument at its entry.
    void Each(const std::function<void(uint16_t, const T&)>& callback) const {
        for (const Entry& entry : entries_) callback(ParseKey(entry.first), entry.second);
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    size_t PositionOf(std::string_view key) const {
        const auto found = positions_.find(std::string(key));
        if (found == positions_.end()) throw std::out_of_range("no entry with the key " + std::string(key));
        return found->second;
    }
    void Append(std::string_view key, T value) {
        positions_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
    }
    void Reindex() {
        positions_.clear();
        for (size_t position = 0; position < entries_.size(); ++position)
            positions_[entries_[position].first] = position;
    }
    static uint16_t ParseKey(const std::string& key) {
        int32_t number = 0;
        const char* first = key.data();
        const char* last = first + key.size();
        const auto [stop, error] = std::from_chars(first, last, number);
        if (error != std::errc() || stop != last) throw std::invalid_argument("the key " + key + " is not a number");
        return static_cast<uint16_t>(number);
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> positions_;
};

/// A list. Equality is by value for numbers and by identity for records.
template <class T>
class DatabaseList : public SimpleUpdate {
public:
    using value_type = T;

    DatabaseList() = default;
    explicit DatabaseList(int32_t capacity) { items_.reserve(static_cast<size_t>(std::max(capacity, 0))); }

    /// Throws std::out_of_range outside 0 to Count - 1.
    T& operator[](int32_t index) {
        T& item = items_.at(CheckedPosition(index));
        HandEntry(*this, std::to_string(index), item);
        return item;
    }
    const T& At(int32_t index) const { return items_.at(CheckedPosition(index)); }

    /// Replaces, then reports under the index.
    void Set(int32_t index, T value) {
        items_.at(CheckedPosition(index)) = std::move(value);
        DBSet(std::to_string(index), items_[static_cast<size_t>(index)]);
    }

    int32_t IndexOf(const T& item) const {
        for (size_t position = 0; position < items_.size(); ++position) {
            if (Same(items_[position], item)) return static_cast<int32_t>(position);
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// Appends, then reports the whole list under its own path.
    void Add(T item) {
        items_.push_back(std::move(item));
        DBSetAll(*this);
    }
    /// Reports nothing.
    void Clear() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool IsReadOnly() const { return false; }

    /// Throws std::out_of_range when the elements do not fit from `arrayIndex` on.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0 || array.size() < static_cast<size_t>(arrayIndex) + items_.size()) {
            throw std::out_of_range("the list does not fit the array");
        }
        std::copy(items_.begin(), items_.end(), array.begin() + arrayIndex);
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    size_t CheckedPosition(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
            throw std::out_of_range("no element at " + std::to_string(index));
        }
        return static_cast<size_t>(index);
    }
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_class_v<T>) {
            return &a == &b;
        } else {
            return a == b;
        }
    }

    std::vector<T> items_;
};

}  // namespace Tarvex::Database
