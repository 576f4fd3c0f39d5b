#pragma once

#include <memory>

#include "data/database/design_data.h"
#include "devserver/design_compiler/design_compiler.h"

namespace Tarvex::Server {

/// The design tables of the compiled files, read back the way the client reads them, so that the stand-in applies
/// the same numbers. Throws a DatabaseError when the files do not read.
std::unique_ptr<Database::DesignData> ReadDesignTables(const CompiledDesign& design);

}  // namespace Tarvex::Server
