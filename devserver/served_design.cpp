/*
 * Lays out the compiled design as served files: two binary tables, one CSV for each locale
 * (language "en" becomes "Locales/en.csv") and the content folder under its own prefix.
 */
#include "devserver/served_design.h"

namespace Tarvex::Server {

ServedFiles MakeServedFiles(const CompiledDesign& design, const std::filesystem::path& contentFolder) {
    ServedFiles files;
    files.Add("_database.dat", design.database, "application/octet-stream");
    files.Add("_databaseGrid.dat", design.grid, "application/octet-stream");
    for (const CompiledLocale& locale : design.locales)
        files.Add("Locales/" + locale.language + ".csv", locale.csv, "text/csv; charset=utf-8");
    files.AddFolder("content", contentFolder);
    return files;
}

}  // namespace Tarvex::Server
