/*
 * Finds the server-labelled assets whose cached file is absent or does not match its hash, and
 * brings them in over several frames. Both requests pick their files when their step first runs,
 * not when the request is made. Download then keeps one Downloader, whose Step is called again on
 * later frames until it returns true. A failure is thrown out of the step, and Assets::Process
 * turns it into a failed request.
 */
#include <fmt/format.h>
#include <openssl/evp.h>

#include <future>

#include "engine/core/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/runtime.h"

// Server assets: measured against the cache, fetched on a worker thread, checked, and written whole.
namespace Tarvex::Engine {
namespace {

// Gives two lowercase digits a byte, 64 in all; a byte of 10 becomes "0a". The result is compared
// as text, so the catalogue's hashes have to be lowercase too.
std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 is not available");
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Reads and hashes the whole file on every call, so a damaged file counts as missing and is
// fetched again.
bool IsCached(const Catalogue& catalogue, const AssetEntry& entry) {
    const auto bytes = ReadFile(catalogue.PathOf(entry.address));
    return bytes && Sha256Hex(*bytes) == entry.sha256;
}

/// Fetches the files one after another, a step a frame.
class Downloader {
public:
    Downloader(const Catalogue& catalogue, ContentFetcher fetch, std::vector<const AssetEntry*> files)
        : catalogue_(catalogue), fetch_(std::move(fetch)), files_(std::move(files)) {
        for (const AssetEntry* entry : files_) total_ += entry->size;
    }

    /// Returns whether all are in; `progress` follows the bytes.
    bool Step(float& progress) {
        // With nothing to fetch this finishes on the first call, which also keeps the divisions
        // below away from zero files.
        if (next_ == files_.size()) return Done(progress);
        const AssetEntry& entry = *files_[next_];
        if (!fetching_.valid()) {
            // std::async copies the fetcher and the path, so the worker touches no member of this
            // object. Destroying the future waits for the worker, so dropping a Downloader in the
            // middle of a fetch blocks until that file is in.
            fetching_ = std::async(std::launch::async, fetch_, entry.file.generic_string());
            return false;
        }
        // A zero wait only asks whether the worker is finished, so the frame is not held up.
        if (fetching_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        // get() rethrows what the fetcher threw and leaves the future invalid, which is how the
        // next call knows to start another file.
        Store(entry, fetching_.get());
        done_ += entry.size;
        ++next_;
        // Sizes 300 and 100 give 300 / 400 = 0.75 after the first file. When the sizes add up to
        // 0, files are counted instead.
        progress = total_ > 0 ? static_cast<float>(done_) / static_cast<float>(total_)
                              : static_cast<float>(next_) / static_cast<float>(files_.size());
        return next_ == files_.size() && Done(progress);
    }

private:
    static bool Done(float& progress) {
        progress = 1;
        return true;
    }

    void Store(const AssetEntry& entry, const FetchedFile& fetched) const {
        if (!fetched.ok) throw std::runtime_error(fmt::format("'{}' did not arrive: {}", entry.address, fetched.error));
        // Checked before writing, so bytes that do not match stay out of the cache.
        if (Sha256Hex(fetched.bytes) != entry.sha256) {
            throw std::runtime_error(fmt::format("'{}' arrived damaged: its SHA-256 does not match", entry.address));
        }
        if (!WriteFileAtomically(catalogue_.PathOf(entry.address), fetched.bytes)) {
            throw std::runtime_error(fmt::format("'{}' could not be written to the cache", entry.address));
        }
    }

    const Catalogue& catalogue_;
    ContentFetcher fetch_;
    // These point to the catalogue's own entries, so the catalogue has to outlive the download.
    std::vector<const AssetEntry*> files_;
    size_t next_ = 0;
    int64_t total_ = 0;
    int64_t done_ = 0;
    std::future<FetchedFile> fetching_;
};

}  // namespace

std::vector<const AssetEntry*> Assets::MissingServerAssets(std::string_view label) const {
    if (catalogue_.cacheFolder().empty()) throw std::runtime_error("no cache folder is set for downloaded assets");
    std::vector<const AssetEntry*> missing;
    for (const AssetEntry* entry : catalogue_.WithLabel(label)) {
        if (entry->HasLabel(Catalogue::kServerLabel) && !IsCached(catalogue_, *entry)) missing.push_back(entry);
    }
    return missing;
}

AssetRequest Assets::DownloadSize(std::string label) {
    return Enqueue([this, label = std::move(label)](AssetOperation& operation) {
        for (const AssetEntry* entry : MissingServerAssets(label)) operation.bytes_ += entry->size;
        return true;
    });
}

AssetRequest Assets::Download(std::string label) {
    // std::function needs a copyable callable, which a captured unique_ptr would prevent. The
    // shared holder also lets every copy of the step see the same Downloader.
    auto downloader = std::make_shared<std::unique_ptr<Downloader>>();
    return Enqueue([this, label = std::move(label), downloader](AssetOperation& operation) {
        if (!*downloader) {
            // The fetcher is looked up on the first step, so one set after the request still
            // counts. The Downloader takes its own copy, and a later SetFetcher does not affect
            // it.
            if (!fetch_) throw std::runtime_error("there is no way to fetch server assets");
            *downloader = std::make_unique<Downloader>(catalogue_, fetch_, MissingServerAssets(label));
        }
        return (*downloader)->Step(operation.progress_);
    });
}

}  // namespace Tarvex::Engine
