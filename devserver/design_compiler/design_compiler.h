#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/database/design_data.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

struct CompileOptions {
    /// Written at the head of the database; the client loads only its own version.
    std::string version;
    /// Season and offer dates are relative to this instant.
    UtcTime now;
};

struct CompiledLocale {
    std::string language;
    std::string csv;
};

/// Both database files and the locale files, ready to serve.
struct CompiledDesign {
    std::string database;
    std::string grid;
    std::vector<CompiledLocale> locales;
};

/// Reads the design folder strictly into `data`, checks every cross-reference and rule, and returns the
/// locale files. A mistake throws a ContentError whose message starts with file and line.
std::vector<CompiledLocale> ReadDesign(const std::filesystem::path& folder, UtcTime now, Database::DesignData& data);

/// ReadDesign, then builds the files.
CompiledDesign CompileDesign(const std::filesystem::path& folder, const CompileOptions& options);

}  // namespace Tarvex::Server
