#pragma once

#include <functional>
#include <string>

#include "client/app/client_world.h"
#include "client/ui/first_instance.h"
#include "engine/core/event.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// The loading cover: a progress bar with its percent line, a random tip, the no-internet image and the place of
/// the version window. Its object's activation raises LoadingEnabled, its deactivation LoadingDisabled.
class LoadingGroup : public FirstInstance<LoadingGroup> {
public:
    static constexpr float kLoadingPeriod1 = 0.65f;
    static constexpr float kSpeedA = 0.5f;
    static constexpr float kSpeedB = 0.08f;
    static constexpr float kLowestStart = 0.03f;
    static constexpr float kHighestStart = 0.15f;
    static constexpr float kSceneCallbackWait = 1;

    static void Describe(Engine::Schema<LoadingGroup>& s);

    /// The scene load whose progress (0 to 1) the bar follows.
    void SetSceneLoading(std::function<float()> progress);
    void SetSceneLoading(const Engine::AssetRequest& load);
    void ResetView();
    /// "{prefix} {value truncated} %".
    void UpdateLoadingView(float newValue, const std::string& prefix);
    /// A uniformly drawn tip of the design data's tips record.
    void ShowTips();
    /// The no-internet image, or the version window (input on).
    void CreateVersionWindow(bool noInternet);
    /// Calls `callback` after a second of game time.
    void WaitForSeconds(std::function<void()> callback);

    bool isDownloadBundles = false;
    bool isShowTips() const { return isShowTips_; }
    float startValue() const { return startValue_; }

    Engine::Ref<Engine::Text> Loading_text;
    Engine::Ref<Engine::Text> Loading_Tips_text;
    Engine::Ref<Engine::Slider> slider;
    std::string VersionWindow;
    Engine::Ref<Engine::Object> noInternetImage;
    Engine::Ref<Engine::Canvas> graphicRaycaster;

    static inline Engine::Event<> LoadingEnabled;
    static inline Engine::Event<> LoadingDisabled;

    /// Whether the device can reach the internet; the client world's platform answers, else yes.
    static bool InternetReachable();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::function<float()> sceneLoading_;
    Engine::Ref<Engine::Object> versionWindow_;
    double startTime_ = 0;
    float prevValue_ = 0;
    float startValue_ = 0;
    float speedC_ = 0;
    bool isShowTips_ = false;
};

/// A full-screen image that fades the screen to opaque and back. Darkening waits 0.7 / ChangeSpeed seconds before
/// the image starts to show; clearing starts from the alpha reached.
class FaderCanvas : public Engine::Behaviour {
public:
    static constexpr float kDarkeningStart = -0.7f;

    static void Describe(Engine::Schema<FaderCanvas>& s) {
        s.Field("ChangeSpeed", &FaderCanvas::ChangeSpeed);
        s.Field("faderImage", &FaderCanvas::faderImage);
    }
    static Engine::Ref<FaderCanvas> Instance() { return instance_; }

    bool Hide() const { return hide_; }
    /// A different value starts a change; the same one does nothing.
    void SetHide(bool hide);
    /// Clear at once.
    void ForceClear();
    bool stateComplete() const { return stateComplete_; }
    float changeProgress() const { return changeProgress_; }

    float ChangeSpeed = 2;
    Engine::Ref<Engine::UiImage> faderImage;

    Engine::Event<> HideEvent, UnhideEvent, ChangeStateEvent, CompleteStateEvent;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowAlpha();

    static inline Engine::Ref<FaderCanvas> instance_;
    bool hide_ = false;
    float changeProgress_ = 0;
    bool stateComplete_ = true;
};

/// Whether the loading cover shows or the fader has not cleared yet: what the scenes show is dimmed or hidden.
bool ScreenCovered();

/// An invisible full-screen input blocker that screens switch on during their animations.
class BlockingScreenSingleton : public FirstInstance<BlockingScreenSingleton> {
public:
    static void Describe(Engine::Schema<BlockingScreenSingleton>& s) {
        s.Field("blockingImage", &BlockingScreenSingleton::blockingImage);
        s.Field("canvas", &BlockingScreenSingleton::canvas);
    }
    void EnableBlockingImage() { Switch(true); }
    void DisableBlockingImage() { Switch(false); }
    void EnableBlockingImageDelayed(float delay);
    void DisableBlockingImageDelayed(float delay);

    Engine::Ref<Engine::UiImage> blockingImage;
    Engine::Ref<Engine::Canvas> canvas;

protected:
    void Awake() override;

private:
    void Switch(bool on);
};

/// The pulsing icon of the lost-connection overlay.
class ConnectionLostBehaviour : public Engine::Behaviour {
public:
    static constexpr float kPulse = 0.66f;
    static void Describe(Engine::Schema<ConnectionLostBehaviour>& s) {
        s.Field("icon", &ConnectionLostBehaviour::icon);
    }
    Engine::Ref<Engine::Graphic> icon;

protected:
    void Awake() override;
};

/// The object that lasts across scene loads and holds the lost-connection overlay. One stays: a container that
/// a later scene brings along destroys itself when it wakes.
class CrossSceneContainer : public Engine::Behaviour, public LostConnectionOverlay {
public:
    static void Describe(Engine::Schema<CrossSceneContainer>& s) {
        s.Field("ConnectionLost", &CrossSceneContainer::ConnectionLost);
    }
    static Engine::Ref<CrossSceneContainer> instance() { return instance_; }

    void ShowLostConnection(bool active) override;
    /// Listens for the application's focus coming back (once however often it is called).
    void WatchFocus(Engine::Platform& platform);

    Engine::Ref<ConnectionLostBehaviour> ConnectionLost;

    /// The application regained focus while the battle interface exists: the tutorial entities are gone, and the
    /// battle tutorial drops its messages.
    static inline Engine::Event<> FocusRegained;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void OnFocusRegained();

    static inline Engine::Ref<CrossSceneContainer> instance_;
};

/// A blinking prompt.
class TapToContinueBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TapToContinueBehaviour>& s) {
        s.Field("CanvasGroup", &TapToContinueBehaviour::canvasGroup);
        s.Field("FadeSpeed", &TapToContinueBehaviour::FadeSpeed);
    }
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float FadeSpeed = 0.6f;

protected:
    void Start() override;
};

/// A spinning image, turned clockwise by RotationSpeed degrees each frame.
class SpinnerBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SpinnerBehaviour>& s) {
        s.Field("SpinnerImageRect", &SpinnerBehaviour::SpinnerImageRect);
        s.Field("RotationSpeed", &SpinnerBehaviour::RotationSpeed);
    }
    Engine::Ref<Engine::Object> SpinnerImageRect;
    float RotationSpeed = 4;

protected:
    void Update() override;
};

}  // namespace Tarvex::Client
