/*
 * Reads the default player name out of each compiled locale; a missing or empty text adds no
 * entry, and when two locales map to one language the first stays.
 */
#include "devserver/observer/default_names.h"

namespace Tarvex::Server {

std::map<Database::Language, std::string> DefaultNames(const CompiledDesign& design) {
    std::map<Database::Language, std::string> names;
    for (const CompiledLocale& locale : design.locales) {
        const auto texts = Database::Locales::Parse(locale.csv);
        if (const std::string* name = texts.Find(std::string(kDefaultPlayerNameKey)); name && !name->empty())
            names.emplace(Database::LanguageFromLocaleName(locale.language), *name);
    }
    return names;
}

}  // namespace Tarvex::Server
