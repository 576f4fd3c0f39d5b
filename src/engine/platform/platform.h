#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/preferences.h"

namespace Tarvex::Engine {

/// What the device tells about itself. Texts are short enough for a 61-byte field.
struct DeviceInfo {
    /// Made once and kept in the data folder, so that it stays the same from run to run.
    std::string id;
    std::string model;
    std::string system;
    std::string name;
    int memoryMegabytes = 0;
    /// Two lower-case letters ("ru"); "en" when the system names none.
    std::string language;
};

/// The answer to a request for the device's advertising identifier.
struct AdvertisingIdAnswer {
    /// Empty when the device gives none.
    std::string identifier;
    bool trackingEnabled = false;
    /// Why there is no identifier.
    std::string error;
};

/// Whether OpenLink may hand `url` on: an http or https address, or a store page ("market://details?id=" and an
/// identifier), without blanks or control characters.
bool IsOpenableLink(std::string_view url);

/// The device and the application's place on it. The game is handed one, so that tests can swap every facility.
///
/// Focus, pause, quit and the window size are state that the event pump writes here; each change is raised once.
class Platform : public Tracked {
public:
    ~Platform() override = default;

    bool HasFocus() const { return focus_; }
    /// Minimised or sent to the background.
    bool IsPaused() const { return paused_; }
    bool IsQuitRequested() const { return quitRequested_; }
    /// Whether the game keeps running while it has no focus.
    bool RunsInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }
    /// Whether a second finger counts while one is down; the event pump hands it to the input each frame.
    bool MultiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool on) { multiTouch_ = on; }
    /// Whether the pointer is a finger on the screen (a phone) rather than a mouse.
    bool TouchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool on) { touchSupported_ = on; }

    void SetFocus(bool focus);
    void SetPaused(bool paused);
    /// Asks the game to end after this frame. Raised once however often it is asked.
    void RequestQuit();
    /// Forgets a quit that was asked, for a game started again on the same platform.
    void ClearQuitRequest() { quitRequested_ = false; }
    void NotifyResized(int width, int height) { Resized.Invoke(width, height); }

    /// The application's identifier in the platform's store.
    const std::string& ApplicationId() const { return applicationId_; }
    void SetApplicationId(std::string id) { applicationId_ = std::move(id); }

    using AdvertisingIdCallback = std::function<void(const AdvertisingIdAnswer&)>;
    /// Asks for the device's advertising identifier. `done` runs on a later frame, while `owner` lives.
    void RequestAdvertisingId(const Tracked& owner, AdvertisingIdCallback done);
    /// Runs the answers that have arrived. The event pump calls it at the start of each frame.
    void DeliverAnswers();

    Event<bool> FocusChanged;
    Event<bool> PauseChanged;
    Event<> QuitRequested;
    /// The window's new size in pixels.
    Event<int, int> Resized;

    virtual bool IsInternetReachable() const = 0;
    virtual bool IsKeyboardVisible() const = 0;
    virtual const DeviceInfo& Device() const = 0;
    virtual Preferences& Prefs() = 0;
    /// Where the player's files go.
    virtual const std::filesystem::path& DataFolder() const = 0;
    /// Hands an http or https address to the system's browser. False, and nothing opened, for any other.
    virtual bool OpenLink(std::string_view url) = 0;
    virtual void Vibrate() = 0;
    /// Whether the screen may dim and sleep while the game runs.
    virtual void AllowScreenSleep(bool allowed) = 0;

protected:
    /// The advertising identifier, or nothing while it has not arrived.
    virtual std::optional<AdvertisingIdAnswer> AdvertisingId() const = 0;

private:
    struct PendingAnswer {
        Ref<const Tracked> owner;
        AdvertisingIdCallback done;
    };

    bool focus_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool runInBackground_ = true;
    bool multiTouch_ = true;
    bool touchSupported_ = true;
    std::string applicationId_ = "tarvex";
    std::vector<PendingAnswer> pendingAnswers_;
};

}  // namespace Tarvex::Engine
