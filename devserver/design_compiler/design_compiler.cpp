#include "devserver/design_compiler/design_compiler.h"

#include "devserver/design_compiler/locale_files.h"

namespace Tarvex::Server {

CompiledDesign CompileDesign(const std::filesystem::path& folder, const CompileOptions&) {
    std::vector<LocaleFile> locales;
    for (std::string_view language : kLanguages) locales.push_back(ReadLocaleFile(folder / "locales", language));
    CheckLocalesAgree(locales);
    CompiledDesign design;
    for (const LocaleFile& locale : locales) design.locales.push_back({locale.language, locale.Csv()});
    return design;
}

}  // namespace Tarvex::Server
