#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/app/client_start.h"

namespace Tarvex::App {

/// The game's command line.
struct AppOptions {
    ServiceOverrides services;
    /// Empty: the user's data folder.
    std::filesystem::path dataFolder;
    glm::ivec2 size{1280, 720};
    bool printVersion = false;
};

/// What the command line asks for, or the text to print and the status to end with (help, a mistake).
struct ParsedOptions {
    AppOptions options;
    std::optional<int> exitStatus;
    std::string message;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

/// "1280x720" to a size of at least one pixel each way; nothing for anything else.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// The value of a program's `--size` option into `size`, which an empty value leaves as it is; for a value that is
/// not WIDTHxHEIGHT, the line to print before ending with status 2.
std::optional<std::string> ReadSizeOption(const std::string& text, glm::ivec2& size);

}  // namespace Tarvex::App
