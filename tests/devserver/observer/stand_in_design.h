#pragma once

#include <filesystem>

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/design_tables.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// The stand-in's design tables, compiled once for the tests of the stand-in.
inline Database::DesignData& StandInDesign() {
    static const auto design = ReadDesignTables(CompileDesign(
        Engine::ProjectFolder() / "devserver" / "design", {.version = "test", .now = Engine::VirtualClock().UtcNow()}));
    return *design;
}

/// The stand-in's starting profiles, one file a name.
inline std::filesystem::path StartingProfiles() {
    return Engine::ProjectFolder() / "devserver" / "observer" / "profiles";
}

}  // namespace Tarvex::Server
