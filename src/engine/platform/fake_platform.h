#pragma once

#include <optional>
#include <vector>

#include "engine/platform/platform.h"

namespace Tarvex::Engine {

/// A platform whose every answer a test sets, and which records what the game asked of it.
class FakePlatform final : public Platform {
public:
    /// Preferences live in memory unless a data folder is given.
    explicit FakePlatform(std::filesystem::path dataFolder = {});

    bool IsInternetReachable() const override { return reachable; }
    bool IsKeyboardVisible() const override { return keyboardVisible; }
    const DeviceInfo& Device() const override { return device; }
    Preferences& Prefs() override { return preferences; }
    const std::filesystem::path& DataFolder() const override { return dataFolder_; }
    /// Records the links it would open; refuses the same ones as the real platform.
    bool OpenLink(std::string_view url) override;
    void Vibrate() override { ++vibrations; }
    void AllowScreenSleep(bool allowed) override { screenSleepAllowed = allowed; }

    bool reachable = true;
    bool keyboardVisible = false;
    DeviceInfo device{
        .id = "00112233445566778899aabbccddeeff",
        .model = "Test Device",
        .system = "Test System 1",
        .name = "test",
        .memoryMegabytes = 4096,
        .language = "en",
    };
    Preferences preferences;
    std::vector<std::string> openedLinks;
    int vibrations = 0;
    std::optional<bool> screenSleepAllowed;
    /// Nothing holds every request unanswered.
    std::optional<AdvertisingIdAnswer> advertisingId = AdvertisingIdAnswer{.identifier = "test-advertising-id"};

private:
    std::optional<AdvertisingIdAnswer> AdvertisingId() const override { return advertisingId; }

    std::filesystem::path dataFolder_;
};

}  // namespace Tarvex::Engine
