#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// Small named settings of the player, kept in one file of the data folder.
///
/// Every change is written at once, beside the file and renamed over it, so that a kill never loses or halves it.
/// A key holds one type; reading it as another gives the fallback, as does a missing key.
class Preferences {
public:
    /// The file's name in the data folder.
    static constexpr std::string_view kFileName = "preferences.json";

    /// Kept in memory only.
    Preferences() = default;
    /// Reads `file` if it is there. A file that cannot be read is set aside as "<file>.bad" and logged.
    explicit Preferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Whether the last write reached the disk (always true in memory).
    bool saved() const { return saved_; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    std::optional<T> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Save();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool saved_ = true;
};

}  // namespace Tarvex::Engine
