/*
 * Keeps typed settings in a map that mirrors one JSON file. The constructor fills the map from the
 * file, and each change that alters a value goes through Save, which writes the whole document
 * again. The getters read the map alone and never touch the disk.
 */
#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Engine {
namespace {

// On disk: {"int": {...}, "float": {...}, "string": {...}}, so that a float that happens to be whole stays a float.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    const auto text = ReadFile(file_);
    if (!text) return;
    try {
        // A missing section or a value of the wrong kind throws just as broken JSON does, so all
        // of them end in the handler below.
        const auto document = nlohmann::json::parse(*text);
        for (const auto& [key, value] : document.at("int").items()) values_[key] = value.get<int>();
        for (const auto& [key, value] : document.at("float").items()) values_[key] = value.get<float>();
        for (const auto& [key, value] : document.at("string").items()) values_[key] = value.get<std::string>();
    } catch (const std::exception& error) {
        // Drops what was read before the failure: the settings load whole or not at all.
        values_.clear();
        std::filesystem::path aside = file_;
        aside += ".bad";
        // With an error code the rename reports failure instead of throwing out of the
        // constructor.
        std::error_code ignored;
        std::filesystem::rename(file_, aside, ignored);
        Log::Error("The preferences in {} cannot be read ({}); they were moved to {}", file_.string(), error.what(),
                   aside.string());
    }
}

template <class T>
std::optional<T> Preferences::Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    // Null when the key holds another type: after SetInt("a", 1), GetFloat("a", 2) gives 2.
    const T* value = std::get_if<T>(&found->second);
    return value ? std::optional<T>(*value) : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }
int Preferences::GetInt(std::string_view key, int fallback) const { return Get<int>(key).value_or(fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const { return Get<float>(key).value_or(fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key).value_or(std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN. The library would write null, and reading that as a float would
    // throw at the next start and cost every setting. The old value stays.
    if (!std::isfinite(value)) {
        Log::Error("The preference {} cannot hold {}", key, value);
        return;
    }
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    // Variants are equal only when their types match too, so changing int 1 to float 1 still
    // counts as a change and is written.
    if (found != values_.end() && found->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    Save();
}

void Preferences::Save() {
    if (file_.empty()) return;
    nlohmann::json document;
    // Empty sections are written as well, because the constructor requires all three.
    for (const char* type : kTypeNames) document[type] = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // The variant's index picks the section, so kTypeNames must keep the order of the types in
        // Value.
        std::visit([&](const auto& held) { document[kTypeNames[value.index()]][key] = held; }, value);
    }
    // Text that is not UTF-8 is kept with replacement characters rather than lost with the whole file.
    saved_ = WriteFileAtomically(file_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Tarvex::Engine
