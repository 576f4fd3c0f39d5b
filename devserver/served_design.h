#pragma once

#include <filesystem>

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/host/served_files.h"

namespace Tarvex::Server {

/// The addresses under which the client fetches the design data, plus `contentFolder` as "content/…".
ServedFiles MakeServedFiles(const CompiledDesign& design, const std::filesystem::path& contentFolder);

}  // namespace Tarvex::Server
