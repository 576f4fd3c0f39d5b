#pragma once

#include <string>

#include "client/ui/window_manager.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// A system window: it activates itself and pops its panel in to open, and shrinks the panel (then
/// ClosedAnimationFinish) to close. The shade around the panel never scales: it covers the screen throughout.
class SystemWindow : public WindowBehaviour {
public:
    static constexpr float kCloseSeconds = 0.15f;

    template <class T>
    static void DescribeSystemWindow(Engine::Schema<T>& s) {
        DescribeWindow(s);
        s.Field("panel", Engine::Inherited<T>(&SystemWindow::panel));
    }

    /// What pops in and out: the window's panel; unset, the window itself.
    Engine::Ref<Engine::Object> panel;

    void Init(std::function<void()> callback) override {
        if (callback) callback();
    }

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    Engine::Transform& Popped();
};

/// The error window: "Error: " and the observer's code; its button drops the observer connection and reloads.
class ErrorWindowBehaviour : public SystemWindow {
public:
    static void Describe(Engine::Schema<ErrorWindowBehaviour>& s) {
        DescribeSystemWindow(s);
        s.Field("ErrorTxt", &ErrorWindowBehaviour::ErrorTxt);
        s.Operation("OnClick", &ErrorWindowBehaviour::OnClick);
    }
    void OnClick();

    Engine::Ref<Engine::Text> ErrorTxt;

protected:
    void SelfOpen() override;
};

/// The quit confirmation of the main window.
class AppExitWindowBehaviour : public SystemWindow {
public:
    static void Describe(Engine::Schema<AppExitWindowBehaviour>& s) {
        DescribeSystemWindow(s);
        s.Operation("YesButtonClick", &AppExitWindowBehaviour::YesButtonClick);
        s.Operation("CancelButtonClick", &AppExitWindowBehaviour::CancelButtonClick);
        s.Operation("MissClick", &AppExitWindowBehaviour::MissClick);
    }
    bool IsAppExitWindow() const override { return true; }
    void YesButtonClick();
    void CancelButtonClick();
    void MissClick();
};

/// Asks the player to download the remote content; its button reloads, and the loading flow downloads.
class AppNeedDownloadBehaviour : public SystemWindow {
public:
    static void Describe(Engine::Schema<AppNeedDownloadBehaviour>& s) {
        DescribeSystemWindow(s);
        s.Operation("DownloadButtonClick", &AppNeedDownloadBehaviour::DownloadButtonClick);
    }
    void DownloadButtonClick();

    /// The player chose to download (analytics reports it).
    static inline Engine::Event<> DownloadStarted;
};

/// The new-version window of the loading cover: its button opens the store page and quits.
class VersionWindowBehawior : public Engine::Behaviour {
public:
    static constexpr std::string_view kDefaultStorePage = "market://details?id=";

    static void Describe(Engine::Schema<VersionWindowBehawior>& s) {
        s.Field("storePage", &VersionWindowBehawior::storePage);
        s.Operation("RedirectToDownloadNewVersion", &VersionWindowBehawior::RedirectToDownloadNewVersion);
    }
    void RedirectToDownloadNewVersion();

    /// The store page, followed by the application's identifier: a setting of the window's content, by default
    /// the platform's store.
    std::string storePage{kDefaultStorePage};
};

/// Asks the client world to drop the observer connection and reload (nothing without a world).
void RequestHardDisconnect();

}  // namespace Tarvex::Client
