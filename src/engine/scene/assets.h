#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content_node.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace Tarvex::Engine {

class Catalogue;
class Object;
class Runtime;
class Scene;

/// One asynchronous asset request. It completes on a later frame than the one it was made in, always, in the
/// update phase (after the behaviours' updates): a listener added right after the request is never too late.
class AssetOperation {
public:
    /// From 0 to 1; 1 once done.
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    /// Why it failed; empty when it did not.
    const std::string& error() const { return error_; }

    /// What it made: the instance, the scene, or the data, when it did not fail.
    const Ref<Object>& object() const { return object_; }
    Scene* scene() const { return scene_.Get(); }
    const std::vector<ContentNode>& data() const { return data_; }
    /// What Locations found.
    const std::vector<std::string>& addresses() const { return addresses_; }
    /// What DownloadSize measured.
    int64_t bytes() const { return bytes_; }

    /// Raised once at completion, failed or not. Listeners end with their owners.
    Event<const AssetOperation&> Completed;

    /// `co_await *operation` in a routine waits for completion.
    bool await_ready() const noexcept { return done_; }
    bool await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    friend class Assets;

    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Ref<Object> object_;
    Ref<Scene> scene_;
    std::vector<ContentNode> data_;
    std::vector<std::string> addresses_;
    int64_t bytes_ = 0;
};

/// One file of the file host's content folder, as a fetch brought it.
struct FetchedFile {
    bool ok = false;
    std::string bytes;
    std::string error;
};

/// Fetches a file (a catalogue path) from the file host. Runs on a worker thread, one file at a time.
using ContentFetcher = std::function<FetchedFile(const std::string& file)>;

using AssetRequest = std::shared_ptr<AssetOperation>;

/// Whether a loaded scene replaces the loaded scenes (all but the persistent one) or joins them.
enum class SceneMode { Single, Additive };

/// Loads assets of the catalogue by address. Scene, template and data loads are asynchronous; data also has a
/// synchronous form. An unknown address or a content mistake fails the request (on a later frame, with the
/// reason, logged as a warning) and changes nothing.
class Assets final : public Tracked {
public:
    Assets(Runtime& runtime, const Catalogue& catalogue);
    ~Assets() override;

    AssetRequest LoadScene(std::string address, SceneMode mode = SceneMode::Single);
    /// Builds a template as the last child of `parent` (a root of the active scene for null) when it completes.
    /// A parent gone by then fails the request.
    AssetRequest Instantiate(std::string address, Object* parent = nullptr);
    AssetRequest Load(std::string address);
    /// Every data asset with the label, one a frame, so progress moves.
    AssetRequest LoadLabel(std::string label);

    /// Completes once the catalogue is ready to use. It is ready from the start; the request exists so that the
    /// start-up can treat it as every other stage.
    AssetRequest InitialiseCatalogue();
    /// The addresses of every asset with the label, in catalogue order.
    AssetRequest Locations(std::string label);

    /// Server assets come through `fetch` into the catalogue's cache folder.
    void SetFetcher(ContentFetcher fetch) { fetch_ = std::move(fetch); }
    /// The bytes still to download for the label's server assets (missing from the cache or damaged there).
    AssetRequest DownloadSize(std::string label);
    /// Downloads them, each checked against its SHA-256 and written whole into the cache; progress counts bytes.
    /// A file that fails to arrive or to match fails the request; those written before it stay.
    AssetRequest Download(std::string label);

    /// A data asset now; a ContentError for an unknown address or a broken file.
    ContentNode Resource(std::string_view address) const;
    const Catalogue& catalogue() const { return catalogue_; }
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        AssetRequest operation;
        int64_t requestFrame = 0;
        /// Does the next piece of work; returns whether the request is complete.
        std::function<bool(AssetOperation&)> step;
    };
    AssetRequest Enqueue(std::function<bool(AssetOperation&)> step);
    void Process();
    static void Finish(AssetOperation& operation, std::string error);
    std::vector<const struct AssetEntry*> MissingServerAssets(std::string_view label) const;

    Runtime& runtime_;
    const Catalogue& catalogue_;
    std::vector<Pending> pending_;
    ContentFetcher fetch_;
};

}  // namespace Tarvex::Engine
