/*
 * Reads whole files, replaces files in one step and manages temporary folders. Failures to read or
 * write come back as an empty optional or false, whereas a temporary folder that cannot be made
 * throws.
 */
#include "engine/core/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace Tarvex::Engine {
namespace {

// write may take only part of the bytes, so the loop drops what was taken and goes on. A call
// interrupted by a signal is repeated.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ignored;
    // On Linux an ifstream can open a folder, so being able to open the path is not proof enough.
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    // An error here can be ignored: without the folder mkstemp fails, and that is logged below.
    std::filesystem::create_directories(path.parent_path(), ignored);

    // The draft sits in the target's folder because rename cannot cross file systems. mkstemp
    // replaces the X's in place and creates the file for its owner alone.
    std::string draft = path.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    bool saved = descriptor >= 0 && WriteAll(descriptor, bytes);
    // close comes first in the condition so that it runs even after a failed write; it can itself
    // report a late write error.
    if (descriptor >= 0) saved = close(descriptor) == 0 && saved;
    if (saved && rename(draft.c_str(), path.c_str()) == 0) return true;

    Log::Error("Cannot write {}: {}", path.string(), std::strerror(errno));
    if (descriptor >= 0) unlink(draft.c_str());
    return false;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarvex-XXXXXX";
    // mkdtemp writes the chosen name into `pattern`, which is why the path is taken afterwards.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Tarvex::Engine
