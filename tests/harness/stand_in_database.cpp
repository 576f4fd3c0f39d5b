/*
 * Compiles the design folder once per program and offers the result in two forms: as design
 * tables, and as a database source whose fetch function answers requests from memory. Both draw on
 * one function-local static, so the tables a test reads and the files a client world loads come
 * from the same compilation. The first caller of either pays for it.
 */
#include "tests/harness/stand_in_database.h"

#include "data/database/data_host.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/design_tables.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"

namespace Tarvex::Testing {
namespace {

// Goes into the compiled files and into the source's application version, so the two agree.
constexpr std::string_view kDesignVersion = "test";

const Server::CompiledDesign& StandInFiles() {
    // The time comes from a new virtual clock, not from the one a test steps.
    static const Server::CompiledDesign files =
        Server::CompileDesign(Engine::ProjectFolder() / "devserver" / "design",
                              {.version = std::string(kDesignVersion), .now = Engine::VirtualClock().UtcNow()});
    return files;
}

/// Answers like the stand-in's file host, from memory.
Database::FetchResult FetchStandInFile(const Database::FetchRequest& request) {
    const Server::CompiledDesign& files = StandInFiles();
    // Only the end of the address is compared, so host and folder don't matter.
    const auto endsWith = [&](std::string_view name) { return request.url.ends_with(name); };
    if (endsWith(Database::kDatabaseFile)) return {.received = true, .status = 200, .body = files.database};
    if (endsWith(Database::kGridFile)) return {.received = true, .status = 200, .body = files.grid};
    for (const Server::CompiledLocale& locale : files.locales) {
        if (endsWith("Locales/" + locale.language + ".csv"))
            return {.received = true, .status = 200, .body = locale.csv};
    }
    // Still marked as received: the caller sees a host that lacks the file, not a lost connection.
    return {.received = true, .status = 404};
}

}  // namespace

Database::BinaryDatabase::Source StandInDatabase() {
    Database::BinaryDatabase::Source source;
    source.host = {.fetch = FetchStandInFile, .domainWord = "prod", .serviceDomain = "tarvex.localhost"};
    source.applicationVersion = std::string(kDesignVersion);
    return source;
}

Database::DesignData& StandInDesign() {
    // The reference is mutable and shared, so a test's change to the tables stays for later tests
    // in the program.
    static const auto design = Server::ReadDesignTables(StandInFiles());
    return *design;
}

}  // namespace Tarvex::Testing
