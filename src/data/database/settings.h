#pragma once

#include <cstring>
#include <string_view>

#include "data/database/components.h"

namespace Tarvex::Database {

/// Where every subsystem reads the game's singleton settings records. Holds nothing itself: each read goes to the
/// record stores again.
class Settings {
public:
    static Settings& Instance();

    /// A copy of the first record of T's store in the client's design data; all zero when it holds none.
    template <DatabaseRecord T>
    static T Get() {
        return Components::Instance().First<T>();
    }

    /// A T made of a payload copied over an all-zero record; at most the record's size is taken. An empty payload
    /// throws a DatabaseError.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    static T Read(std::string_view bytes) {
        if (bytes.empty()) throw DatabaseError("a record payload of length 0");
        T record{};
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof(T)));
        return record;
    }

    /// Nothing to release.
    void Dispose() {}
};

}  // namespace Tarvex::Database
