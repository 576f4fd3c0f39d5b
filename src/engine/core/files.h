#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// The file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes beside the file and renames, so that a kill never leaves half of it. Makes missing folders.
/// Only the user may read the file. A failure is logged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// A new empty folder that is removed, with all in it, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Tarvex::Engine
