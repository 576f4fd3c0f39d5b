#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex::Server {

/// The languages of the game, in the order of their wire value.
inline constexpr std::string_view kLanguages[] = {"en", "ru", "es", "pt"};

/// One language's locale file: a key, a comma and the text on each line; the text runs to the line's end.
struct LocaleFile {
    std::string language;
    std::filesystem::path file;
    /// Key to text, and key to the line that gave it.
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, int, std::less<>> lines;

    bool Has(std::string_view key) const { return texts.contains(key); }
    /// The file as served: its entries in key order, LF-ended.
    std::string Csv() const;
};

/// Reads "folder/<language>.csv" strictly: a line without a comma, an empty key or a repeated key
/// is a ContentError at its file and line. Empty lines are allowed.
LocaleFile ReadLocaleFile(const std::filesystem::path& folder, std::string_view language);

/// Every language must have exactly the keys of the first, and keep each "%s" of its text.
void CheckLocalesAgree(const std::vector<LocaleFile>& locales);

}  // namespace Tarvex::Server
