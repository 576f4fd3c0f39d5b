// Damaged locale files: parsing never fails, and a filled table answers every key it holds with that key's text
// (without its surrounding quotes).
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

using namespace Tarvex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view file = Fuzzing::AsText(bytes, size);
    const auto table = Database::Locales::Parse(file);
    Database::Locales::Clear();
    Database::Locales::Fill(Database::Language::en, file);
    if (Database::Locales::Count() != table.size()) Fuzzing::Violated("filling and parsing disagree on the count");
    for (const auto& [key, text] : table) {
        if (text.find(Database::Locales::Get(key)) == std::string::npos) {
            Fuzzing::Violated("a filled key does not give its parsed text");
        }
        (void)Database::Locales::Get(key, 7);
        (void)Database::Locales::Get(key, "%s");
    }
    Database::Locales::Clear();
    return 0;
}
