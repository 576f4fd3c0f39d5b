/*
 * Implements the platform for a Linux desktop with SDL, environment variables and POSIX calls. The
 * constructor settles the data folder, then loads the device details and preferences from it.
 * Links are handed to child processes, whose ids are kept so that finished ones can be collected
 * later without waiting.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"

extern char** environ;

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kApplicationFolder = "tarvex";
/// Reachability is asked every frame; the interfaces are read at most this often.
constexpr std::chrono::milliseconds kReachabilityRefresh{1000};

bool AnyInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    // The loop ends through its condition, not a return, so the list is freed below on every path.
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        // IFF_UP alone only says that the interface is enabled; IFF_RUNNING adds that it is
        // operational, which leaves out a card with no cable.
        const bool running = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        // The address may be null, and Linux also lists entries that carry only a hardware
        // address.
        const bool addressed =
            entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        up = running && addressed;
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace

std::filesystem::path DesktopPlatform::DefaultDataFolder() {
    // A relative or empty value is ignored, since it would make the folder depend on the working
    // directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / kApplicationFolder;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
    }
    return std::filesystem::temp_directory_path() / kApplicationFolder;
}

DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder)
    : dataFolder_(dataFolder.empty() ? DefaultDataFolder() : std::move(dataFolder)) {
    std::error_code error;
    // The error_code overload reports failure without throwing, so start-up goes on after the log
    // entry.
    std::filesystem::create_directories(dataFolder_, error);
    if (error) Log::Error("Cannot make the data folder {}: {}", dataFolder_.string(), error.message());
    // The folder has to exist by now, because a newly made device id is written into it.
    device_ = ReadDeviceInfo(dataFolder_);
    preferences_ = Preferences(dataFolder_ / Preferences::kFileName);
    // A desktop's pointer is the mouse.
    SetTouchSupported(false);
}

DesktopPlatform::~DesktopPlatform() { ReapOpeners(); }

bool DesktopPlatform::IsInternetReachable() const {
    const auto now = std::chrono::steady_clock::now();
    // The zero time point means never read, so the first call always reads. A reading taken at 5.0
    // s then serves calls until 6.0 s.
    if (reachabilityRead_ == std::chrono::steady_clock::time_point{} ||
        now - reachabilityRead_ >= kReachabilityRefresh) {
        reachable_ = AnyInterfaceUp();
        reachabilityRead_ = now;
    }
    return reachable_;
}

bool DesktopPlatform::IsKeyboardVisible() const {
    // Null when none of the program's windows has the keyboard focus.
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window && SDL_HasScreenKeyboardSupport() && SDL_IsScreenKeyboardShown(window);
}

bool DesktopPlatform::OpenLink(std::string_view url) {
    ReapOpeners();
    if (!IsOpenableLink(url)) {
        Log::Error("Refused to open a link that is not an http or https address");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    // posix_spawnp returns the error number itself, so status and not errno is turned into text.
    // Zero only means that the program started, not that a page opened.
    if (status != 0) {
        Log::Error("Cannot start {}: {}", program, std::strerror(status));
        return false;
    }
    openers_.push_back(child);
    return true;
}

std::optional<AdvertisingIdAnswer> DesktopPlatform::AdvertisingId() const {
    return AdvertisingIdAnswer{.error = "this system has no advertising identifier"};
}

void DesktopPlatform::ReapOpeners() {
    // With WNOHANG waitpid returns 0 while the child runs, which keeps it listed. The child's id
    // (now collected) or -1 drops it. Uncollected children would stay as zombies.
    std::erase_if(openers_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopPlatform::AllowScreenSleep(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace Tarvex::Engine
