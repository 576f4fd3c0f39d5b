#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

// Change tracking of the profile tree. Every tracked object knows its dotted path inside the profile and, optionally,
// a change sink; each write through it reports the path and the new value there. The client attaches no sink, so its
// reports go nowhere, but the paths are the same everywhere.
namespace Tarvex::Database {

/// A change sink. It receives copies of the new values.
class DBUpdate {
public:
    virtual ~DBUpdate() = default;
    virtual void Set(std::string_view field, const std::any& value) = 0;
    virtual void Unset(std::string_view field) = 0;
};

/// The base of every tracked profile record and container.
class SimpleUpdate {
public:
    /// The path becomes `path` and a full stop, or stays empty for an empty `path`. The sink is not owned.
    void SetUpdate(std::string_view path, DBUpdate* update) {
        _update = update;
        _fieldPath = path.empty() ? std::string() : std::string(path) + '.';
    }

    const std::string& fieldPath() const { return _fieldPath; }
    DBUpdate* update() const { return _update; }

    /// Reports `value` under the own path followed by `name`; nothing without a sink.
    template <class TField>
    void DBSet(std::string_view name, const TField& value) const {
        if (_update) _update->Set(_fieldPath + std::string(name), std::any(value));
    }
    /// Reports `value` as the object itself, under its own path without the final full stop.
    template <class TField>
    void DBSetAll(const TField& value) const {
        if (!_update) return;
        std::string_view path = _fieldPath;
        if (!path.empty()) path.remove_suffix(1);
        _update->Set(path, std::any(value));
    }
    void DBUnset(std::string_view name) const {
        if (_update) _update->Unset(_fieldPath + std::string(name));
    }

protected:
    /// Hands a nested record or container the own path followed by `name`, and the own sink, then returns it.
    template <class Child>
    Child& Hand(std::string_view name, Child& child) const {
        child.SetUpdate(_fieldPath + std::string(name), _update);
        return child;
    }
    /// A setter that always reports.
    template <class T>
    void Assign(std::string_view key, T& field, const T& value) {
        field = value;
        DBSet(key, field);
    }
    /// A setter that does nothing when the value is unchanged.
    template <class T>
    void AssignOnChange(std::string_view key, T& field, const T& value) {
        if (field == value) return;
        Assign(key, field, value);
    }

private:
    DBUpdate* _update = nullptr;
    std::string _fieldPath;
};

}  // namespace Tarvex::Database
