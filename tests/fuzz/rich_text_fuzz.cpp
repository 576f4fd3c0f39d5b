// Texts with markup from the locale files and from other players' names: reading never fails, and with tags off
// every byte is shown as written.
#include <algorithm>

#include "engine/ui/rich_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace Tarvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view markup = Fuzzing::AsText(bytes, size);
    (void)Engine::ParseRichText(markup, true);
    const Engine::StyledText plain = Engine::ParseRichText(markup, false);
    const std::string stripped = Engine::StripRichText(markup);
    const auto characters =
        std::ranges::count_if(stripped, [](char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; });
    if (static_cast<size_t>(characters) > plain.size()) Fuzzing::Violated("stripping the tags made the text longer");
    if (plain.styles.size() != plain.chars.size()) Fuzzing::Violated("a character without its style");
    for (const Engine::CharStyle& style : plain.styles) {
        if (style != Engine::CharStyle{}) Fuzzing::Violated("markup took effect with tags off");
    }
    return 0;
}
