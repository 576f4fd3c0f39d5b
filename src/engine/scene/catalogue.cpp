/*
 * Turns catalogue YAML into a flat list of entries with an index by address, and answers lookups,
 * file paths and parsed content from it. Both ways of making a catalogue set the content folder
 * and pass their descriptions through Add, which checks an entry before storing it; a ContentError
 * there abandons the whole catalogue. CheckCatalogue sits on top: it reads the listed assets back
 * and tries them in a separate Runtime, collecting errors instead of stopping at the first.
 */
#include "engine/scene/catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Engine {
namespace {

struct Section {
    std::string_view key;
    AssetKind kind;
};

// The order here decides the order of entries within one description, whatever order the YAML
// lists its sections in.
constexpr std::array kSections{
    Section{"scenes", AssetKind::Scene},
    Section{"templates", AssetKind::Template},
    Section{"data", AssetKind::Data},
    Section{"files", AssetKind::File},
};

constexpr size_t kSha256HexDigits = 64;

// Lowers the case before the check, so a digest written 'AB12...' is stored as 'ab12...'. The
// length test also turns away an empty text, which all_of alone would accept.
std::string ReadSha256(const ContentNode& node) {
    std::string digest = node.AsString();
    for (char& digit : digest) digit = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
    const bool hex =
        std::ranges::all_of(digest, [](char digit) { return std::isxdigit(static_cast<unsigned char>(digit)); });
    if (digest.size() != kSha256HexDigits || !hex) node.Fail("expected a SHA-256 digest of 64 hex digits");
    return digest;
}

AssetEntry ReadEntry(const std::string& address, AssetKind kind, const ContentNode& value) {
    AssetEntry entry{address, kind};
    const ContentNode* file = &value;
    if (value.IsMap()) {
        value.AllowKeys({"file", "labels", "sha256", "size"});
        file = &value["file"];
        if (const ContentNode* labels = value.Find("labels")) {
            for (const ContentNode& label : labels->Items()) entry.labels.push_back(label.AsString());
        }
        if (const ContentNode* sha256 = value.Find("sha256")) entry.sha256 = ReadSha256(*sha256);
        if (const ContentNode* size = value.Find("size")) entry.size = size->AsInteger(0, INT64_MAX);
    }
    // Asks whether `size` was written, not whether it is zero, because 0 is both a legal size and
    // the default.
    if (entry.HasLabel(Catalogue::kServerLabel) && (entry.sha256.empty() || !value.Find("size"))) {
        value.Fail(fmt::format("'{}' comes from the server, so it needs its sha256 and size", address));
    }
    // The path is later appended to a folder with `/`, where an absolute right-hand side would
    // replace the folder altogether.
    if (!IsPlainContentName(file->AsString()))
        file->Fail(fmt::format("'{}' is not a path inside the content folder", file->AsString()));
    entry.file = file->AsString();
    return entry;
}

/// The catalogue's part files in name order, so that the order of entries does not depend on the file system.
std::vector<std::filesystem::path> PartFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> parts;
    std::error_code error;
    // A catalogue without parts is normal: the error_code overload reports a missing folder as
    // false, and the list stays empty.
    if (!std::filesystem::is_directory(folder, error)) return parts;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.path().extension() == ".yaml") parts.push_back(item.path());
    }
    std::ranges::sort(parts);
    return parts;
}

}  // namespace

bool AssetEntry::HasLabel(std::string_view label) const { return std::ranges::find(labels, label) != labels.end(); }

Catalogue Catalogue::Load(const std::filesystem::path& contentFolder) {
    Catalogue catalogue;
    // Set before the first Add, which looks for the listed files below it.
    catalogue.folder_ = contentFolder;
    catalogue.Add(ContentNode::Load(contentFolder / kFileName));
    for (const std::filesystem::path& part : PartFiles(contentFolder / kPartsFolder)) {
        catalogue.Add(ContentNode::Load(part));
    }
    return catalogue;
}

Catalogue Catalogue::Read(const ContentNode& description, const std::filesystem::path& contentFolder) {
    Catalogue catalogue;
    catalogue.folder_ = contentFolder;
    catalogue.Add(description);
    return catalogue;
}

void Catalogue::Add(const ContentNode& description) {
    description.AllowKeys({"scenes", "templates", "data", "files"});
    for (const auto& [key, kind] : kSections) {
        const ContentNode* section = description.Find(key);
        if (!section) continue;
        for (const auto& [address, value] : section->Entries()) {
            // byAddress_ spans all sections and part files, so a scene and a template cannot share
            // an address either.
            if (address.empty() || byAddress_.contains(address)) {
                value.Fail(fmt::format("the address '{}' is empty or listed twice", address));
            }
            AssetEntry entry = ReadEntry(address, kind, value);
            std::error_code error;
            if (!entry.HasLabel(kServerLabel) && !std::filesystem::is_regular_file(folder_ / entry.file, error)) {
                value.Fail(fmt::format("'{}' is not in the content folder", entry.file.string()));
            }
            // An index rather than a pointer, since entries_ may move its elements as it grows.
            // Taken before the push, size() is the new entry's position: with three entries
            // stored, the fourth gets index 3.
            byAddress_.emplace(address, entries_.size());
            entries_.push_back(std::move(entry));
        }
    }
}

const AssetEntry* Catalogue::Find(std::string_view address) const {
    const auto found = byAddress_.find(address);
    return found == byAddress_.end() ? nullptr : &entries_[found->second];
}

const AssetEntry& Catalogue::Get(std::string_view address) const {
    const AssetEntry* entry = Find(address);
    if (!entry)
        throw ContentError(fmt::format("{}: no asset has the address '{}'", (folder_ / kFileName).string(), address));
    return *entry;
}

std::vector<const AssetEntry*> Catalogue::WithLabel(std::string_view label) const {
    std::vector<const AssetEntry*> found;
    for (const AssetEntry& entry : entries_) {
        if (entry.HasLabel(label)) found.push_back(&entry);
    }
    return found;
}

std::vector<const AssetEntry*> Catalogue::OfKind(AssetKind kind) const {
    std::vector<const AssetEntry*> found;
    for (const AssetEntry& entry : entries_) {
        if (entry.kind == kind) found.push_back(&entry);
    }
    return found;
}

// Does not check that the file exists. While no cache folder is set, a server asset's path falls
// back to the content folder.
std::filesystem::path Catalogue::PathOf(std::string_view address) const {
    const AssetEntry& entry = Get(address);
    return entry.HasLabel(kServerLabel) && !cacheFolder_.empty() ? cacheFolder_ / entry.file : folder_ / entry.file;
}

ContentNode Catalogue::Read(std::string_view address) const {
    // Once an address has been parsed, a later change to its file or to the cache folder goes
    // unseen. The cache is filled although the method is const, so simultaneous calls from several
    // threads need a lock outside.
    if (const auto cached = parsed_.find(address); cached != parsed_.end()) return cached->second;
    const AssetEntry& entry = Get(address);
    if (entry.kind == AssetKind::File) {
        throw ContentError(fmt::format("{}: '{}' is a plain file, not a scene, template or data",
                                       (folder_ / kFileName).string(), address));
    }
    ContentNode parsed = ContentNode::Load(PathOf(address));
    parsed_.emplace(std::string(address), parsed);
    return parsed;
}

// Walks lists and map values depth first; map keys are not checked. The whole text is looked up,
// prefix included, so `names` must hold 'locale:1009', not '1009'.
void CheckLocaleKeys(const ContentNode& node, const ContentNames& names) {
    if (node.IsList()) {
        for (const ContentNode& item : node.Items()) CheckLocaleKeys(item, names);
    } else if (node.IsMap()) {
        for (const ContentNode::Entry& entry : node.Entries()) CheckLocaleKeys(entry.value, names);
    } else if (node.IsScalar()) {
        const std::string& text = node.AsString();
        if (text.starts_with(ContentNames::kLocalePrefix) && !names.Knows(NameKind::LocaleKey, text))
            node.Fail(fmt::format("there is no locale key '{}' in the English table", text));
    }
}

std::vector<std::string> CheckCatalogue(const Catalogue& catalogue, const std::function<void(Registry&)>& registerAll,
                                        const ContentNames& names) {
    VirtualClock clock;
    Runtime runtime(clock);
    registerAll(runtime.registry());
    runtime.templates().SetSource(&catalogue);
    runtime.templates().SetNames(&names);
    std::vector<std::string> errors;
    for (const AssetEntry& entry : catalogue.entries()) {
        // Server assets may not be downloaded yet, and Read throws for plain files.
        if (entry.HasLabel(Catalogue::kServerLabel) || entry.kind == AssetKind::File) continue;
        // Inside the loop, so that a bad asset ends its own checks alone. Exceptions other than
        // ContentError pass through to the caller.
        try {
            const ContentNode content = catalogue.Read(entry.address);
            CheckLocaleKeys(content, names);
            if (entry.kind == AssetKind::Scene) runtime.templates().CheckScene(content);
            if (entry.kind == AssetKind::Template) runtime.templates().CheckTemplate(content);
        } catch (const ContentError& error) {
            errors.push_back(error.what());
        }
    }
    return errors;
}

}  // namespace Tarvex::Engine
