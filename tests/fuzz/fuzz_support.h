#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/files.h"

// What the fuzz targets share: the good files that the stand-in exports, which a target serves beside the one it
// damages, so that every input reaches as deep as it can.
namespace Tarvex::Fuzzing {

/// The folder named by TARVEX_FUZZ_DATA, which holds the stand-in's exported files.
inline std::filesystem::path ExportFolder() {
    const char* folder = std::getenv("TARVEX_FUZZ_DATA");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

/// A file of the export folder, or empty when it is missing.
inline std::string ExportedFile(std::string_view name) {
    return Engine::ReadFile(ExportFolder() / name).value_or(std::string());
}

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// Stops the run at once: a broken invariant is as much a finding as a crash.
[[noreturn]] inline void Violated(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace Tarvex::Fuzzing
