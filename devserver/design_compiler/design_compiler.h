#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

/// Reads the design folder strictly, checks every cross-reference and builds the files.
/// A mistake throws a ContentError whose message starts with file and line.
CompiledDesign CompileDesign(const std::filesystem::path& folder, const CompileOptions& options);

}  // namespace Tarvex::Server
