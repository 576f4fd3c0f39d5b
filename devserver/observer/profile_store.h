#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "data/profile/player_profile.h"

namespace Tarvex::Server {

/// One profile a device, each in a file of its own written by rename, so that a kill never leaves half a profile.
/// A file holds the profile's wire form. The device id from the client only names the file through its hex digits,
/// so no id can reach outside the folder.
class ProfileStore {
public:
    explicit ProfileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The device's saved profile; nothing when there is none. A file that does not decode is logged and set aside
    /// (renamed with ".broken"), and the device starts anew.
    std::optional<Database::PlayerProfileInstance> Load(std::string_view deviceId) const;
    /// False, with the cause logged, when the profile does not fit the wire or cannot be written.
    bool Save(std::string_view deviceId, const Database::PlayerProfileInstance& profile) const;

    std::filesystem::path FileOf(std::string_view deviceId) const;

private:
    std::filesystem::path folder_;
};

/// A profile id for a device: the same for the same id, never 0.
uint32_t ProfileIdOf(std::string_view deviceId);

}  // namespace Tarvex::Server
