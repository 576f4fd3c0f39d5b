#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/database/binary_stream.h"
#include "data/database/design_data.h"

namespace Tarvex::Database {

/// Reads the 18 sections that follow the version string into `data`, adding one log line a table.
void ReadSections(BinaryReader& in, DesignData& data, std::vector<std::string>& log);
/// Reads the tile grid file. A file with tiles whose tile size is 0 or not finite fails.
void ReadGrid(BinaryReader& in, BinaryGrid& grid, std::vector<std::string>& log);

/// Builds the two design files from tables in memory: the exact inverse of the reader. Component payloads come
/// from the record stores through the link table, settings from the stores whose names end in "Settings". A value
/// that the format cannot hold throws a DatabaseError.
class DatabaseWriter {
public:
    /// The version string, then every section.
    static std::string DatabaseFile(const DesignData& data, std::string_view version);
    static std::string GridFile(const BinaryGrid& grid);
};

}  // namespace Tarvex::Database
