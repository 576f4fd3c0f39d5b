#pragma once

// Every layer above the engine spells the engine's names without a prefix.
namespace Tarvex {
namespace Engine {}
using namespace Engine;
}  // namespace Tarvex
