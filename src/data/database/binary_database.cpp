/*
 * Loads the design database from two files and reports success as 0. Read empties the tables, then
 * ReadFiles fetches both files before parsing either, so a failed download leaves no half-filled
 * table. An exception from either step ends in Read, which empties the tables again and logs the
 * cause. The observer time is separate state, filled on first use.
 */
#include "data/database/binary_database.h"

#include <fmt/ranges.h>

#include "data/database/database_file.h"
#include "data/lifetimes.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Database {
namespace {

/// The body of one design file, from the host or, for a local load, from the folder above the working folder.
std::string FetchFile(const BinaryDatabase::Source& source, std::string_view name) {
    if (source.isLocal) {
        const std::string path = fmt::format("../{}", name);
        auto bytes = ReadFile(path);
        if (!bytes) throw DatabaseError(fmt::format("{} cannot be read", path));
        return std::move(*bytes);
    }
    FetchResult reply = source.host.Get(name);
    if (!reply.Succeeded()) {
        throw DatabaseError(fmt::format("{} could not be fetched: {}", source.host.Url(name), reply.Failure()));
    }
    // A member of a local is not moved implicitly on return, so std::move spares a copy of the
    // whole file.
    return std::move(reply.body);
}

/// Runs the parsing of one file; a failure names the file.
template <class Parse>
void InFile(std::string_view name, Parse parse) {
    try {
        parse();
    } catch (const DatabaseError& error) {
        // Only a DatabaseError gets the file's name in front; other exceptions pass unchanged to
        // Read.
        throw DatabaseError(fmt::format("{}: {}", name, error.what()));
    }
}

}  // namespace

BinaryDatabase& BinaryDatabase::Instance() { return ClientLifetime().Of<BinaryDatabase>(); }

uint8_t BinaryDatabase::Read(const Source& source, DesignData& data) {
    std::vector<std::string> log{"<color=blue>Read Statistic:</color>"};
    uint8_t result = 1;
    bool failed = false;
    Dispose(data);
    try {
        ReadFiles(source, data, log, result);
    } catch (const std::exception& error) {
        log.push_back(fmt::format("<color=red>Read Exception</color>: {}", error.what()));
        Dispose(data);
        // ReadFiles may already have set 0 from the database file when the grid file fails, so the
        // result goes back to 1.
        result = 1;
        failed = true;
    }
    // The version window needs its texts whichever way the load went wrong.
    if (result != 0) Locales::Init(source.deviceLanguage, source.host);
    Log::Write(failed ? Log::Level::Error : Log::Level::Info, fmt::format("{}", fmt::join(log, "\n")));
    return result;
}

void BinaryDatabase::ReadFiles(const Source& source, DesignData& data, std::vector<std::string>& log, uint8_t& result) {
    const std::string database = FetchFile(source, kDatabaseFile);
    const std::string grid = FetchFile(source, kGridFile);

    InFile(kDatabaseFile, [&] {
        BinaryReader in(database);
        // Stored before the comparison, so appVersion() also tells a version that did not match.
        appVersion_ = in.String();
        if (appVersion_ == source.applicationVersion) {
            ReadSections(in, data, log);
            result = 0;
        } else {
            log.push_back(
                fmt::format("the design data has version \"{}\", not \"{}\"", appVersion_, source.applicationVersion));
            result = 1;
        }
    });
    InFile(kGridFile, [&] {
        BinaryReader in(grid);
        ReadGrid(in, data.grid, log);
    });
}

int64_t BinaryDatabase::observerTime() {
    // Zero means that no time is known. The clock is then asked once and its ticks kept, so later
    // calls return the same value until the setter replaces it.
    if (observerTime_ == 0) {
        static const SystemClock systemClock;
        observerTime_ = (clock_ ? *clock_ : static_cast<const Clock&>(systemClock)).UtcNow().ticks;
    }
    return observerTime_;
}

}  // namespace Tarvex::Database
