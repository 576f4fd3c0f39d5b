#pragma once

#include "data/database/binary_database.h"
#include "data/database/design_data.h"

// The stand-in's design files for tests that run a client world without the file host: compiled once a program
// from devserver/design and answered from memory.
namespace Tarvex::Testing {

/// The design tables of the stand-in's design folder, read once.
Database::DesignData& StandInDesign();
/// Where a client world loads the same design files from, as if from the stand-in's file host.
Database::BinaryDatabase::Source StandInDatabase();

}  // namespace Tarvex::Testing
