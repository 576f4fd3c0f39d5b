#include <gmock/gmock.h>

#include "data/wire/message_types.h"
#include "data/wire/observer_messages.h"
#include "data/wire/wire_io.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/design_tables.h"
#include "devserver/observer/observer.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;

const Database::DesignData& Design() {
    static const auto design = ReadDesignTables(
        CompileDesign(ProjectFolder() / "devserver" / "design", {.version = "1.0.0", .now = VirtualClock().UtcNow()}));
    return *design;
}

TEST(ObserverDesign, ReadsTheCompiledDesignBack) {
    EXPECT_EQ(Design().tutorial.TotalCount(), 5);
    EXPECT_GE(Design().cards.Count(), 8u);
}

}  // namespace
}  // namespace Tarvex::Server
