#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/content_names.h"
#include "engine/scene/templates.h"

namespace Tarvex::Engine {

class Registry;

/// What an asset is, by the section of the catalogue that lists it.
enum class AssetKind { Scene, Template, Data, File };

struct AssetEntry {
    std::string address;
    AssetKind kind = AssetKind::File;
    /// Relative to the content folder.
    std::filesystem::path file;
    std::vector<std::string> labels;
    /// Lower-case hex, or empty. Assets labelled "server" come from the file host and must have one to be
    /// checked against, and their size in bytes.
    std::string sha256;
    int64_t size = 0;

    bool HasLabel(std::string_view label) const;
};

/// The list of assets that ships with the application (content/catalogue.yaml). Assets are reached by address
/// through it alone, never by a file path:
///
///     scenes:    {Home: scenes/home.yaml}
///     templates: {ui/button_primary: templates/ui/button_primary.yaml}
///     data:      {settings/visual: {file: settings/visual.yaml, labels: [settings]}}
///     files:     {art/coin: {file: art/coin.svg, labels: [server], sha256: 0f3a..., size: 2048}}
///
/// An entry is a file, or a map of `file`, `labels`, `sha256` and `size`. Files are plain relative paths inside the
/// content folder and must exist, but for those labelled "server": they arrive later into the cache folder, and
/// need `sha256` and `size`. Any mistake is a ContentError. As a ContentSource it reads scenes, templates and data
/// by address, each parsed once.
class Catalogue final : public ContentSource {
public:
    static constexpr std::string_view kFileName = "catalogue.yaml";
    /// Further catalogue files, one an area of the game, read after the main file in name order.
    static constexpr std::string_view kPartsFolder = "catalogue";
    static constexpr std::string_view kServerLabel = "server";

    /// Reads `contentFolder`/catalogue.yaml, then every .yaml in `contentFolder`/catalogue/. An address listed in two
    /// of them is an error.
    static Catalogue Load(const std::filesystem::path& contentFolder);
    /// A catalogue from a description in hand, for files below `contentFolder`.
    static Catalogue Read(const ContentNode& description, const std::filesystem::path& contentFolder);

    const std::filesystem::path& folder() const { return folder_; }
    /// Where downloaded assets are kept (below the user's data folder).
    void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
    const std::vector<AssetEntry>& entries() const { return entries_; }
    const AssetEntry* Find(std::string_view address) const;
    /// The entry, or a ContentError that names the address.
    const AssetEntry& Get(std::string_view address) const;
    std::vector<const AssetEntry*> WithLabel(std::string_view label) const;
    std::vector<const AssetEntry*> OfKind(AssetKind kind) const;
    /// Where the asset's file is, for modules that open files themselves (textures, sounds, fonts); in the cache
    /// folder for server assets.
    std::filesystem::path PathOf(std::string_view address) const;

    /// The parsed YAML of a scene, template or data asset.
    ContentNode Read(std::string_view address) const override;

private:
    void Add(const ContentNode& description);

    std::filesystem::path folder_;
    std::filesystem::path cacheFolder_;
    std::vector<AssetEntry> entries_;
    std::map<std::string, size_t, std::less<>> byAddress_;
    mutable std::map<std::string, ContentNode, std::less<>> parsed_;
};

/// Fails at the first text of `node` (and all below it) that begins with "locale:" and is no locale key of `names`.
void CheckLocaleKeys(const ContentNode& node, const ContentNames& names);

/// Builds every scene and template of the catalogue (but the server's) strictly, in a runtime of its own whose registry
/// `registerAll` fills, with the sprites and sounds of `names`, and checks the locale keys of every scene, template
/// and data asset against `names`. Gives back the errors, one an asset at most (empty when all is well). Nothing of
/// them runs a frame.
std::vector<std::string> CheckCatalogue(const Catalogue& catalogue, const std::function<void(Registry&)>& registerAll,
                                        const ContentNames& names);

}  // namespace Tarvex::Engine
