/*
 * Keeps each profile on disk as its serialized message, under a name derived from the device id.
 * Save serializes first and touches the disk only once that succeeds; Load reverses the process
 * and tries to move a file it cannot decode out of the way. Both get the path from FileOf, so they
 * agree on it.
 */
#include "devserver/observer/profile_store.h"

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

std::filesystem::path ProfileStore::FileOf(std::string_view deviceId) const {
    std::string name;
    // The cast keeps bytes above 127 from turning negative. Two digits a byte keep names distinct:
    // "a1" becomes 6131.profile.
    for (const char byte : deviceId) name += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return folder_ / (name + ".profile");
}

std::optional<Database::PlayerProfileInstance> ProfileStore::Load(std::string_view deviceId) const {
    const std::filesystem::path file = FileOf(deviceId);
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    Database::NetworkMessageRaw message;
    Database::PlayerProfileInstance profile;
    // A longer file cannot fit the message and is treated like one that fails to decode.
    if (bytes->size() <= Database::NetworkMessageRaw::Length) {
        message.WriteBytes({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
        // Rewinds the message so that Deserialize starts at its first byte.
        message.size = 0;
        if (profile.Deserialize(message)) return profile;
    }
    Log::Error("The saved profile {} does not read; it is set aside and the device starts anew", file.string());
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + ".broken", ignored);
    return std::nullopt;
}

bool ProfileStore::Save(std::string_view deviceId, const Database::PlayerProfileInstance& profile) const {
    Database::NetworkMessageRaw message;
    if (!profile.Serialize(message)) {
        Log::Error("The profile {} does not fit a message and is not saved", profile.id());
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::string_view bytes(reinterpret_cast<const char*>(message.content.data()), message.size);
    if (!WriteFileAtomically(FileOf(deviceId), bytes)) {
        Log::Error("The profile {} cannot be written to {}", profile.id(), FileOf(deviceId).string());
        return false;
    }
    return true;
}

uint32_t ProfileIdOf(std::string_view deviceId) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char byte : deviceId) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    // Clears the top bit, so the id also fits a signed 32-bit integer, and sets the lowest: a hash
    // of 0x80000000 becomes 1.
    return (hash & 0x7FFFFFFF) | 1;
}

}  // namespace Tarvex::Server
