#pragma once

#include <cstdint>
#include <vector>

namespace Tarvex::Database {

struct DesignData;

/// The hero skills of the sandbox battle's skill row, in row order: for every hero unit of the entity table in table
/// order, its skills 1 to 3, each non-zero id once. The client sends a skill's position in this row as its index,
/// and the stand-in's game server reads it back the same way.
std::vector<uint16_t> SandboxSkillRow(const DesignData& design);

}  // namespace Tarvex::Database
