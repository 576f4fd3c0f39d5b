#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/database/data_host.h"
#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "engine/core/clock.h"

namespace Tarvex::Database {

inline constexpr std::string_view kDatabaseFile = "_database.dat";
inline constexpr std::string_view kGridFile = "_databaseGrid.dat";

/// The design database's loader, and the keeper of the observer server's clock.
class BinaryDatabase {
public:
    struct Source {
        /// Reads "../" + file name from the working folder instead of the host.
        bool isLocal = false;
        DataHost host;
        /// The version that the file must start with, exactly.
        std::string applicationVersion;
        /// The device's language, for the locales of the version window.
        Language deviceLanguage = Language::en;
    };

    static BinaryDatabase& Instance();

    /// Loads both files into `data`. 0: the version matched and every section was read. 1: the version differs
    /// (tables empty, grid read) or the load failed (every table disposed, the cause logged); either way the
    /// locales of the device language are loaded for the version window.
    uint8_t Read(const Source& source, DesignData& data);
    uint8_t Read(const Source& source) { return Read(source, DesignData::Instance()); }
    void Dispose(DesignData& data) { data.Dispose(); }
    void Dispose() { Dispose(DesignData::Instance()); }

    /// The version string at the head of the last file read.
    const std::string& appVersion() const { return appVersion_; }

    /// The observer server's time in UTC ticks; while none was told, the clock's time at the first read.
    int64_t observerTime();
    void observerTime(int64_t ticks) { observerTime_ = ticks; }
    /// The clock that stands in before the server speaks. Not owned; must outlive its use.
    void SetClock(const Clock* clock) { clock_ = clock; }

private:
    void ReadFiles(const Source& source, DesignData& data, std::vector<std::string>& log, uint8_t& result);

    std::string appVersion_;
    int64_t observerTime_ = 0;
    const Clock* clock_ = nullptr;
};

}  // namespace Tarvex::Database
