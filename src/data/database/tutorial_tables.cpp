/*
 * Hands out the two tutorial tables as references to members of the shared DesignData object.
 */
#include "data/database/tutorial_tables.h"

#include "data/database/design_data.h"

namespace Tarvex::Database {

Tutorial& Tutorial::Instance() { return DesignData::Instance().tutorial; }
MenuTutorial& MenuTutorial::Instance() { return DesignData::Instance().menuTutorial; }

}  // namespace Tarvex::Database
