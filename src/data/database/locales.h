#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/database/data_host.h"
#include "data/database/ordered_map.h"

// The texts of one language at a time, keyed by locale keys such as "locale:1009". Lookups never fail.
namespace Tarvex::Database {

enum class Language : int32_t { en = 0, ru = 1, es = 2, pt = 3 };

/// The language of a byte from the wire; an unknown value is English.
Language LanguageFromByte(uint8_t value);
/// The language of a locale name such as "pt_BR.UTF-8": pt, ru or es, any other English.
Language LanguageFromLocaleName(std::string_view name);
/// "en", "ru", "es" or "pt".
std::string_view LanguageCode(Language language);

class Locales {
public:
    static constexpr Language DefaultLanguage = Language::en;

    /// Fills the table with the language's file from `host`, unless it holds that language already. A failed
    /// request, a non-2xx status or a broken body loads English instead, once; the table only ever takes a whole file.
    static void Init(Language lang, const DataHost& host);
    /// Fills the table from the text of a locale file, replacing what it held.
    static void Fill(Language lang, std::string_view file);
    static void Clear();

    /// "NullKey" for no key, the key itself when the table lacks it, otherwise the text without its outer quotes.
    static std::string Get(std::optional<std::string_view> LocaleKey);
    /// With every "%s" replaced by `param`.
    static std::string Get(std::optional<std::string_view> LocaleKey, std::string_view param);
    static std::string Get(std::optional<std::string_view> LocaleKey, int32_t param);

    static Language CurrentLanguage();
    static size_t Count();
    /// From the device's locale settings (LC_ALL, LC_MESSAGES, LANG).
    static Language GetSystemLanguage();

    /// Reads a locale file: one entry a line, the key before the first comma, the first of a key wins.
    static OrderedMap<std::string, std::string> Parse(std::string_view file);
};

}  // namespace Tarvex::Database
