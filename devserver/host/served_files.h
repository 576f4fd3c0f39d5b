#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Tarvex::Server {

/// One file that the host serves, held in memory.
struct ServedFile {
    std::string bytes;
    std::string contentType;
};

/// Everything the file host serves, by its address below the root: "_database.dat", "_databaseGrid.dat",
/// "Locales/en.csv", "content/…". Filled before serving and read-only while the host runs.
/// Requests are answered only from this table, so no part of a request ever becomes a file path.
class ServedFiles {
public:
    void Add(std::string address, std::string bytes, std::string contentType);
    /// Adds every regular file below `folder` as "prefix/relative path". Symbolic links are skipped,
    /// so nothing outside the folder is reached. Throws when the folder cannot be read.
    void AddFolder(const std::string& prefix, const std::filesystem::path& folder);

    const ServedFile* Find(std::string_view address) const;
    const std::map<std::string, ServedFile, std::less<>>& All() const { return files_; }

    /// Writes every file below `folder` under its address, each by rename. False, logged, on a failure.
    bool Export(const std::filesystem::path& folder) const;

private:
    std::map<std::string, ServedFile, std::less<>> files_;
};

}  // namespace Tarvex::Server
