/*
 * Fills an in-memory table of files by address, looks addresses up in it and can write the whole
 * table out to a folder.
 */
#include "devserver/host/served_files.h"

#include <stdexcept>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

// A second file under the same address replaces the first, content type included.
void ServedFiles::Add(std::string address, std::string bytes, std::string contentType) {
    files_.insert_or_assign(std::move(address), ServedFile{std::move(bytes), std::move(contentType)});
}

void ServedFiles::AddFolder(const std::string& prefix, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::none, error);
    if (error) throw std::runtime_error(fmt::format("cannot read {}: {}", folder.string(), error.message()));
    for (const fs::directory_entry& entry : walk) {
        // The link test is needed because is_regular_file() follows a link and would accept its
        // target.
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        const auto bytes = ReadFile(entry.path());
        if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", entry.path().string()));
        // With the prefix "content", the file a/b.png below the folder gets the address
        // "content/a/b.png"; generic_string() keeps the separators as forward slashes.
        const std::string relative = fs::relative(entry.path(), folder).generic_string();
        Add(prefix + "/" + relative, *bytes, "application/octet-stream");
    }
}

// The map's transparent std::less<> allows the search by string_view without building a string.
// The pointer stays valid until that entry is removed or the table is destroyed.
const ServedFile* ServedFiles::Find(std::string_view address) const {
    const auto found = files_.find(address);
    return found == files_.end() ? nullptr : &found->second;
}

// Stops at the first failure and leaves the files already written in place.
bool ServedFiles::Export(const std::filesystem::path& folder) const {
    for (const auto& [address, file] : files_) {
        if (!WriteFileAtomically(folder / address, file.bytes)) {
            Log::Error("export: cannot write {}", (folder / address).string());
            return false;
        }
    }
    return true;
}

}  // namespace Tarvex::Server
