/*
 * Loads one language's texts from a CSV file, writes them back out in key order, and compares
 * languages with each other. ReadLocaleFile fills texts and lines together, so both maps hold the
 * same keys; CheckLocalesAgree relies on that when it looks up the line to report. A mistake ends
 * in Fail, which throws, so the first one found is the one reported.
 */
#include "devserver/design_compiler/locale_files.h"

#include <fmt/format.h>

#include "engine/core/content_node.h"
#include "engine/core/files.h"

namespace Tarvex::Server {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, int line, std::string_view message) {
    throw ContentError(fmt::format("{}:{}: {}", file.string(), line, message));
}

// Counts without overlap. The part must not be empty, or the search would never move on.
size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace

std::string LocaleFile::Csv() const {
    std::string csv;
    for (const auto& [key, text] : texts) csv.append(key).append(",").append(text).append("\n");
    return csv;
}

LocaleFile ReadLocaleFile(const std::filesystem::path& folder, std::string_view language) {
    LocaleFile locale{.language = std::string(language), .file = folder / (std::string(language) + ".csv")};
    const auto bytes = ReadFile(locale.file);
    if (!bytes) Fail(locale.file, 0, "cannot read the file");
    std::string_view rest = *bytes;
    // A UTF-8 byte order mark would otherwise become part of the first key.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // Skipped empty lines still raise the count, so reported numbers match the file.
    for (int line = 1; !rest.empty(); ++line) {
        const size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (text.empty()) continue;
        if (text.find('\r') != std::string_view::npos) Fail(locale.file, line, "a text may not hold a line break");
        // The first comma splits the line: a,b,c gives the key a and the text b,c, with no
        // quoting.
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos) Fail(locale.file, line, "expected a key, a comma and the text");
        const std::string key(text.substr(0, comma));
        if (key.empty()) Fail(locale.file, line, "the key is empty");
        if (locale.texts.contains(key))
            Fail(locale.file, line, fmt::format("'{}' was given at line {} already", key, locale.lines[key]));
        locale.texts.emplace(key, text.substr(comma + 1));
        locale.lines.emplace(key, line);
    }
    return locale;
}

void CheckLocalesAgree(const std::vector<LocaleFile>& locales) {
    if (locales.empty()) return;
    const LocaleFile& first = locales.front();
    // The first locale is also compared with itself, which finds no difference.
    for (const LocaleFile& other : locales) {
        for (const auto& [key, line] : first.lines) {
            const auto found = other.texts.find(key);
            if (found == other.texts.end())
                Fail(first.file, line, fmt::format("'{}' has no text in {}", key, other.file.string()));
            if (CountOf(found->second, "%s") != CountOf(first.texts.at(key), "%s"))
                Fail(other.file, other.lines.at(key),
                     fmt::format("'{}' must hold \"%s\" as often as in {}", key, first.file.string()));
        }
        // The loop above finds keys that this language lacks; this one finds keys that it has in
        // excess.
        for (const auto& [key, line] : other.lines)
            if (!first.Has(key)) Fail(other.file, line, fmt::format("'{}' is not in {}", key, first.file.string()));
    }
}

}  // namespace Tarvex::Server
