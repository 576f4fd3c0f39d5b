/*
 * Keeps the texts of one language in memory and looks them up by key. Init fetches a file through
 * the DataHost and Fill takes its text directly; both run it through Parse and replace the table
 * in the LocaleState that the static methods share. Get falls back to the key itself, so lookups
 * also work while the table is empty.
 */
#include "data/database/locales.h"

#include <cstdlib>

#include <fmt/format.h>

#include "data/game_debug.h"
#include "data/lifetimes.h"

namespace Tarvex::Database {
namespace {

struct LocaleState {
    OrderedMap<std::string, std::string> table;
    Language current = Language::en;
};

LocaleState& State() { return ClientLifetime().Of<LocaleState>(); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kQuotes = "\"";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text. A `to` that contains `from` is therefore not
    // replaced again, and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

Language LanguageFromByte(uint8_t value) {
    // Relies on pt being the last enumerator and on the values having no gaps; a new language
    // after it must move this bound.
    return value <= static_cast<uint8_t>(Language::pt) ? static_cast<Language>(value) : Language::en;
}

Language LanguageFromLocaleName(std::string_view name) {
    // "pt_BR.UTF-8" is cut to "pt". A name without any of these separators is taken whole, because
    // substr accepts npos as a length.
    const std::string_view code = name.substr(0, name.find_first_of("_.-@"));
    if (code == "pt") return Language::pt;
    if (code == "ru") return Language::ru;
    if (code == "es") return Language::es;
    return Language::en;
}

std::string_view LanguageCode(Language language) {
    switch (language) {
        case Language::ru: return "ru";
        case Language::es: return "es";
        case Language::pt: return "pt";
        case Language::en: break;
    }
    return "en";
}

OrderedMap<std::string, std::string> Locales::Parse(std::string_view file) {
    // Left in place, the mark would become part of the first key, and that entry could not be
    // found.
    if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());
    OrderedMap<std::string, std::string> table;
    while (!file.empty()) {
        const size_t end = file.find_first_of("\r\n");
        const std::string_view line = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end);
        // A CR LF pair is one line break; a lone CR or LF is one as well.
        if (file.starts_with("\r\n")) {
            file.remove_prefix(2);
        } else if (!file.empty()) {
            file.remove_prefix(1);
        }
        const size_t comma = line.find(',');
        // Blank lines have no comma either and drop out here.
        if (comma == std::string_view::npos) continue;
        // Only the first comma separates: "a,b,c" gives the key "a" and the text "b,c". Quotes
        // stay in the table until Get strips them.
        table.TryAdd(std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)));
    }
    return table;
}

void Locales::Init(Language lang, const DataHost& host) {
    LocaleState& state = State();
    // The language alone is not enough: the state starts as English without texts, and a failed
    // load also ends that way. With the table empty, a repeated call tries again.
    if (lang == state.current && !state.table.empty()) return;
    state.table.Clear();
    state.current = lang;
    for (;;) {
        const std::string code(LanguageCode(state.current));
        const FetchResult reply = host.Get("Locales/" + code + ".csv");
        if (reply.Succeeded()) {
            state.table = Parse(reply.body);
            return;
        }
        GameDebug::LogError(fmt::format("Can't load language {} locales.", reply.Failure()));
        // English is tried once; when it fails too, every lookup shows its key.
        if (state.current == DefaultLanguage) return;
        state.current = DefaultLanguage;
    }
}

void Locales::Fill(Language lang, std::string_view file) {
    State().current = lang;
    State().table = Parse(file);
}

void Locales::Clear() { State().table.Clear(); }

std::string Locales::Get(std::optional<std::string_view> LocaleKey) {
    if (!LocaleKey) return "NullKey";
    const std::string* text = State().table.Find(std::string(*LocaleKey));
    if (!text) return std::string(*LocaleKey);
    std::string_view trimmed = *text;
    const size_t first = trimmed.find_first_not_of(kQuotes);
    // A text made up of quotes alone has nothing to keep and gives an empty string. Past this line
    // a last character that is no quote must exist, so the length below is valid. Quotes inside
    // the text stay.
    if (first == std::string_view::npos) return {};
    trimmed = trimmed.substr(first, trimmed.find_last_not_of(kQuotes) - first + 1);
    return std::string(trimmed);
}

std::string Locales::Get(std::optional<std::string_view> LocaleKey, std::string_view param) {
    return ReplaceAll(Get(LocaleKey), "%s", param);
}

std::string Locales::Get(std::optional<std::string_view> LocaleKey, int32_t param) {
    return Get(LocaleKey, std::to_string(param));
}

Language Locales::CurrentLanguage() { return State().current; }
size_t Locales::Count() { return State().table.size(); }

Language Locales::GetSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value decides, even if its
        // language is unknown and becomes English.
        if (value && *value) return LanguageFromLocaleName(value);
    }
    return Language::en;
}

}  // namespace Tarvex::Database
