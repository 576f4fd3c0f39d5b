#pragma once

#include <filesystem>

#include "data/database/design_data.h"
#include "devserver/design_compiler/references.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// Reads every YAML file of the design folder into `data`, recording in `references` what is defined and
/// what is referred to. Season and offer dates become instants relative to `now`.
/// A mistake throws a ContentError at its file and line.
void ReadDesignSource(const std::filesystem::path& folder, UtcTime now, Database::DesignData& data,
                      References& references);

}  // namespace Tarvex::Server
