/*
 * Parses the compiled database and then the grid into one design object that the caller owns.
 */
#include "devserver/observer/design_tables.h"

#include <string>
#include <vector>

#include "data/database/database_file.h"

namespace Tarvex::Server {

std::unique_ptr<Database::DesignData> ReadDesignTables(const CompiledDesign& design) {
    auto data = std::make_unique<Database::DesignData>();
    std::vector<std::string> log;
    Database::BinaryReader database(design.database);
    // The value is dropped; reading it moves the reader on to the sections.
    database.String();  // the version
    Database::ReadSections(database, *data, log);
    Database::BinaryReader grid(design.grid);
    Database::ReadGrid(grid, data->grid, log);
    return data;
}

}  // namespace Tarvex::Server
