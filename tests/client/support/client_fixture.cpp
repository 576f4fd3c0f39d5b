/*
 * Compiles the design folder on first use and returns the same object to every caller, so a change
 * made through the reference stays visible.
 */
#include "tests/client/support/client_fixture.h"

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/design_tables.h"
#include "engine/core/build_info.h"

namespace Tarvex::Testing {

Database::DesignData& StandInDesign() {
    static const auto design = Server::ReadDesignTables(Server::CompileDesign(
        ProjectFolder() / "devserver" / "design", {.version = "test", .now = Engine::VirtualClock().UtcNow()}));
    return *design;
}

}  // namespace Tarvex::Testing
