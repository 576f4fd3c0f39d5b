#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/platform.h"

namespace Tarvex::Engine {

/// The platform of a Linux desktop.
class DesktopPlatform final : public Platform {
public:
    /// "$XDG_DATA_HOME/tarvex", or "~/.local/share/tarvex".
    static std::filesystem::path DefaultDataFolder();

    /// An empty folder takes the default. The folder is made when missing.
    explicit DesktopPlatform(std::filesystem::path dataFolder = {});
    ~DesktopPlatform() override;

    /// Any interface that is up with an address, the loopback one too, since the servers may run on this machine.
    bool IsInternetReachable() const override;
    bool IsKeyboardVisible() const override;
    const DeviceInfo& Device() const override { return device_; }
    Preferences& Prefs() override { return preferences_; }
    const std::filesystem::path& DataFolder() const override { return dataFolder_; }
    /// Starts xdg-open with the address as its one argument; no shell sees it.
    bool OpenLink(std::string_view url) override;
    /// A desktop does not shake: the calls are only counted.
    void Vibrate() override { ++vibrations_; }
    void AllowScreenSleep(bool allowed) override;

    int vibrations() const { return vibrations_; }

private:
    /// A desktop has no advertising identifier; the answer says so at once.
    std::optional<AdvertisingIdAnswer> AdvertisingId() const override;
    void ReapOpeners();

    std::filesystem::path dataFolder_;
    DeviceInfo device_;
    Preferences preferences_;
    int vibrations_ = 0;
    std::vector<int> openers_;
    mutable std::chrono::steady_clock::time_point reachabilityRead_{};
    mutable bool reachable_ = false;
};

}  // namespace Tarvex::Engine
