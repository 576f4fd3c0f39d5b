#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/database/ordered_map.h"
#include "data/database/records.h"
#include "engine/ecs/entity.h"

// Typed stores of the fixed-layout records, keyed by the 16-bit index of their owner, and the registry that finds a
// store by its record type's name or by the class index that the design file uses for that name.
namespace Tarvex::Database {

/// The entity that an attached record is added to.
using AttachEntity = Entity;

/// Receives a copy of a record for an entity. The battle layer implements it with its parallel command buffer:
/// Attach may run on several worker threads at once, and `job` is the sort key of the addition.
class ComponentAttachWriter {
public:
#define TARVEX_ATTACH_OPERATION(Type) virtual void Add(int32_t job, AttachEntity entity, const Type& record) = 0;
    TARVEX_DATABASE_RECORD_TYPES(TARVEX_ATTACH_OPERATION)
#undef TARVEX_ATTACH_OPERATION

protected:
    ~ComponentAttachWriter() = default;
};

/// A ComponentAttachWriter that hands every record to one generic callable: (int32_t job, AttachEntity, const auto&).
template <class Sink>
class AttachWriterFor final : public ComponentAttachWriter {
public:
    explicit AttachWriterFor(Sink sink) : sink_(std::move(sink)) {}

#define TARVEX_ATTACH_FORWARD(Type) \
    void Add(int32_t job, AttachEntity entity, const Type& record) override { sink_(job, entity, record); }
    TARVEX_DATABASE_RECORD_TYPES(TARVEX_ATTACH_FORWARD)
#undef TARVEX_ATTACH_FORWARD

private:
    Sink sink_;
};

/// One store, whatever its record type.
class IDatabaseComponent {
public:
    virtual ~IDatabaseComponent() = default;

    virtual std::string_view Name() const = 0;
    virtual size_t RecordSize() const = 0;
    /// Stores the payload over an all-zero record under `index`, unless the index is taken. At most the record's
    /// size is copied. An empty payload throws a DatabaseError.
    virtual void Insert(uint16_t index, std::string_view bytes) = 0;
    /// The record's byte image, padding included.
    virtual std::optional<std::string_view> Image(uint16_t index) const = 0;
    /// The stored indexes in the order of their first insertion.
    virtual const std::vector<uint16_t>& Indexes() const = 0;
    virtual bool Empty() const = 0;
    /// Adds a copy of record `db` to `entity` when the store holds it. Safe from several threads once loaded.
    virtual void Attach(int32_t job, uint16_t db, ComponentAttachWriter& writer, AttachEntity entity) const = 0;
    virtual void Dispose() = 0;
};

template <DatabaseRecord T>
class RecordMap;

/// The store of one record type. Records are kept as byte images, so that padding survives a copy.
template <DatabaseRecord T>
class DatabaseComponent final : public IDatabaseComponent {
public:
    using Bytes = std::array<char, sizeof(T)>;

    std::string_view Name() const override { return kRecordName<T>; }
    size_t RecordSize() const override { return sizeof(T); }

    void Insert(uint16_t index, std::string_view bytes) override {
        if (bytes.empty()) throw DatabaseError(fmt::format("a {} record of length 0", Name()));
        Bytes image{};
        std::memcpy(image.data(), bytes.data(), std::min(bytes.size(), image.size()));
        if (data_.emplace(index, image).second) order_.push_back(index);
    }

    std::optional<std::string_view> Image(uint16_t index) const override {
        const auto found = data_.find(index);
        if (found == data_.end()) return std::nullopt;
        return std::string_view(found->second.data(), found->second.size());
    }

    const std::vector<uint16_t>& Indexes() const override { return order_; }
    bool Empty() const override { return data_.empty(); }

    /// A copy of record `index`.
    std::optional<T> Find(uint16_t index) const {
        const auto found = data_.find(index);
        if (found == data_.end()) return std::nullopt;
        T record;
        std::memcpy(&record, found->second.data(), sizeof(T));
        return record;
    }

    /// Replaces or adds record `index`.
    void Set(uint16_t index, const T& record) {
        Bytes image;
        std::memcpy(image.data(), &record, sizeof(T));
        if (data_.insert_or_assign(index, image).second) order_.push_back(index);
    }

    /// The record whose index was inserted first; nothing for an empty store.
    std::optional<T> First() const { return order_.empty() ? std::nullopt : Find(order_.front()); }
    /// A handle to the records that sees and changes this store.
    RecordMap<T> Get() { return RecordMap<T>(this); }

    void Attach(int32_t job, uint16_t db, ComponentAttachWriter& writer, AttachEntity entity) const override {
        if (const auto record = Find(db)) writer.Add(job, entity, *record);
    }

    void Dispose() override {
        data_.clear();
        order_.clear();
    }

private:
    std::unordered_map<uint16_t, Bytes> data_;
    /// Distinct indexes in insertion order; the first one is the store's First.
    std::vector<uint16_t> order_;
};

/// A handle to one store's records: lookups see the store, and Set changes it. Valid while the registry lives.
template <DatabaseRecord T>
class RecordMap {
public:
    explicit RecordMap(DatabaseComponent<T>* store) : store_(store) {}

    bool TryGetValue(uint16_t index, T& record) const {
        const auto found = store_ ? store_->Find(index) : std::nullopt;
        record = found.value_or(T{});
        return found.has_value();
    }
    std::optional<T> Find(uint16_t index) const { return store_ ? store_->Find(index) : std::nullopt; }
    bool ContainsKey(uint16_t index) const { return Find(index).has_value(); }
    void Set(uint16_t index, const T& record) {
        if (store_) store_->Set(index, record);
    }
    size_t Count() const { return store_ ? store_->Indexes().size() : 0; }

private:
    DatabaseComponent<T>* store_;
};

/// The registry: one store for every record type, and the link table of the design file.
class BaseComponents {
public:
    BaseComponents();
    virtual ~BaseComponents() = default;
    BaseComponents(const BaseComponents&) = delete;
    BaseComponents& operator=(const BaseComponents&) = delete;

    /// A class index that is linked already throws a DatabaseError.
    void SetLink(uint16_t class_index, std::string class_name);
    bool GetLink(uint16_t index, std::string& name) const;
    /// The links in the order they were set.
    const std::vector<std::pair<uint16_t, std::string>>& Links() const { return links_; }
    /// The class index linked to a record-type name.
    std::optional<uint16_t> ClassIndexOf(std::string_view name) const;

    /// A name without a store logs an error and drops the record.
    void Insert(std::string_view name, uint16_t index, std::string_view bytes);
    /// A class index without a link drops the record silently.
    void Insert(uint16_t c_index, uint16_t index, std::string_view bytes);
    void Attach(uint16_t index, uint16_t db, int32_t job, ComponentAttachWriter& writer, AttachEntity entity) const;

    IDatabaseComponent* Find(std::string_view name);
    const IDatabaseComponent* Find(std::string_view name) const;
    /// Every store in registration order.
    const std::vector<std::unique_ptr<IDatabaseComponent>>& Stores() const { return stores_; }

    template <DatabaseRecord T>
    DatabaseComponent<T>& Store() {
        return static_cast<DatabaseComponent<T>&>(*Find(kRecordName<T>));
    }
    template <DatabaseRecord T>
    const DatabaseComponent<T>& Store() const {
        return static_cast<const DatabaseComponent<T>&>(*Find(kRecordName<T>));
    }
    /// A copy of the first record of T's store; an all-zero record when there is none.
    template <DatabaseRecord T>
    T First() const {
        return Store<T>().First().value_or(T{});
    }
    template <DatabaseRecord T>
    RecordMap<T> Get() {
        return RecordMap<T>(&Store<T>());
    }

    /// Empties the links and every store.
    virtual void Dispose();

private:
    std::vector<std::pair<uint16_t, std::string>> links_;
    std::unordered_map<uint16_t, size_t> linkPositions_;
    std::vector<std::unique_ptr<IDatabaseComponent>> stores_;
    std::unordered_map<std::string_view, IDatabaseComponent*> byName_;
};

/// The process-wide registry that the client's design data uses.
class Components final : public BaseComponents {
public:
    static Components& Instance();
};

}  // namespace Tarvex::Database
