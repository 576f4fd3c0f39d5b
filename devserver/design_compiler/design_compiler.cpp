/*
 * Compiles a design folder in two stages: ReadDesign fills the data and renders the locales, then
 * CompileDesign writes the database and the grid from that same data. The references gathered
 * while reading serve the later checks and are dropped with them.
 */
#include "devserver/design_compiler/design_compiler.h"

#include <fmt/format.h>

#include "data/database/database_file.h"
#include "devserver/design_compiler/design_rules.h"
#include "devserver/design_compiler/design_source.h"
#include "devserver/design_compiler/locale_files.h"

namespace Tarvex::Server {
namespace {

void CheckLocaleKeys(const References& references, const LocaleFile& locale) {
    for (const auto& [key, where] : references.LocaleKeys())
        if (!locale.Has(key))
            where.Fail(fmt::format("the locale key '{}' has no text in {}", key, locale.file.string()));
}

/// Season and offer dates travel in whole seconds.
UtcTime WholeSeconds(UtcTime time) {
    // Floor rounds to the earlier second: 12.7 s becomes 12 s.
    return UtcTime::FromUnix(std::chrono::floor<std::chrono::seconds>(time.SinceUnixEpoch()));
}

}  // namespace

std::vector<CompiledLocale> ReadDesign(const std::filesystem::path& folder, UtcTime now, Database::DesignData& data) {
    References references;
    ReadDesignSource(folder, WholeSeconds(now), data, references);
    // Comes before the rules, which look records up by the indexes that others name.
    references.CheckRecords();
    CheckDesignRules(data, references);

    std::vector<LocaleFile> locales;
    for (std::string_view language : kLanguages) locales.push_back(ReadLocaleFile(folder / "locales", language));
    CheckLocalesAgree(locales);
    // The locales have been compared with each other by now, so the keys are looked up in the
    // first one only.
    CheckLocaleKeys(references, locales.front());
    std::vector<CompiledLocale> compiled;
    for (const LocaleFile& locale : locales) compiled.push_back({locale.language, locale.Csv()});
    return compiled;
}

CompiledDesign CompileDesign(const std::filesystem::path& folder, const CompileOptions& options) {
    Database::DesignData data;
    // Also fills `data`, so it has to run before the writers below.
    CompiledDesign design{.locales = ReadDesign(folder, options.now, data)};
    try {
        design.database = Database::DatabaseWriter::DatabaseFile(data, options.version);
        design.grid = Database::DatabaseWriter::GridFile(data.grid);
    } catch (const Database::DatabaseError& error) {
        // The writer knows no source line, so the message names the folder.
        throw ContentError(fmt::format("{}: the design data does not fit its file: {}", folder.string(), error.what()));
    }
    return design;
}

}  // namespace Tarvex::Server
