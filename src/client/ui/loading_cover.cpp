/*
 * Runs what covers or overlays the screen: a loading bar, a fade to dark and back, an input
 * blocker, and a container that outlives scene loads. A caller hands the loading cover a progress
 * function, and Update then moves the bar each frame until ResetView drops the function. The fader
 * works as a small state machine: SetHide starts a change, Update advances it and raises an event
 * at its end. ScreenCovered joins cover and fader into one answer.
 */
#include "client/ui/loading_cover.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/battle/minion_records.h"
#include "data/database/locales.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "data/lifetimes.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

/// The cover's random source, seeded once for each client.
struct CoverRandomSource {
    Random random{0xC0FE};
};

// The seed is fixed, so each client draws the same sequence. Tips and bar starts take from it in
// turn, and one more draw anywhere shifts those after it.
Random& CoverRandom() { return Database::ClientLifetime().Of<CoverRandomSource>().random; }

}  // namespace

// ---- LoadingGroup ----

void LoadingGroup::Describe(Schema<LoadingGroup>& s) {
    s.Field("Loading_text", &LoadingGroup::Loading_text);
    s.Field("Loading_Tips_text", &LoadingGroup::Loading_Tips_text);
    s.Field("slider", &LoadingGroup::slider);
    s.Field("VersionWindow", &LoadingGroup::VersionWindow);
    s.Field("noInternetImage", &LoadingGroup::noInternetImage);
    s.Field("graphicRaycaster", &LoadingGroup::graphicRaycaster);
}

bool LoadingGroup::InternetReachable() {
    ClientWorld* world = ClientWorld::Instance();
    return !world || world->platform().IsInternetReachable();
}

void LoadingGroup::OnEnable() {
    if (Loading_Tips_text) {
        Loading_Tips_text->SetText("");
        Loading_Tips_text->object().SetActive(false);
    }
    // ShowTips sets the flag once a tip was found, so later activations draw a fresh one. This has
    // to follow the clearing above, which hides the label.
    if (isShowTips_) ShowTips();
    // Offline, the start value of the previous activation stays, 0 the first time.
    if (InternetReachable()) startValue_ = CoverRandom().Range(kLowestStart, kHighestStart);
    prevValue_ = startValue_;
    UpdateLoadingView(startValue_ * 100, "");
    LoadingEnabled.Invoke();
}

void LoadingGroup::OnDisable() { LoadingDisabled.Invoke(); }

void LoadingGroup::SetSceneLoading(std::function<float()> progress) {
    sceneLoading_ = std::move(progress);
    // The clock restarts but startValue_ stays as OnEnable left it, so the bar sets off from
    // there.
    startTime_ = time().time;
    prevValue_ = 0;
}

void LoadingGroup::SetSceneLoading(const AssetRequest& load) {
    // The weak pointer keeps the cover from prolonging the request's life; a request already
    // released counts as finished.
    SetSceneLoading([weak = std::weak_ptr(load)] {
        const AssetRequest alive = weak.lock();
        return alive ? alive->progress() : 1.f;
    });
}

void LoadingGroup::ResetView() {
    sceneLoading_ = nullptr;
    startTime_ = time().time;
    prevValue_ = 0;
    UpdateLoadingView(0, "");
}

void LoadingGroup::Update() {
    // While isDownloadBundles is set, values passed straight to UpdateLoadingView stay on the bar.
    if (!sceneLoading_ || isDownloadBundles) return;
    const float progress = sceneLoading_();
    float value = startValue_;
    // The reported progress only picks the branch; below 1 the bar moves by time alone. From a
    // start of 0.1, 1 s gives 0.6. At 1.2 s the first sum is 0.7, past 0.65, and the second term
    // lifts it to 0.796. In a long load the value passes 1, and the clamp below holds the bar at
    // 100.
    if (progress < 1) {
        const auto elapsed = static_cast<float>(time().time - startTime_);
        value = startValue_ + kSpeedA * elapsed;
        if (value > kLoadingPeriod1) value += kSpeedB * elapsed;
        speedC_ = 1 - value;
    } else {
        value = startValue_ + prevValue_ + time().delta * speedC_;
    }
    prevValue_ = value;
    UpdateLoadingView(std::clamp(value, 0.f, 1.f) * 100, "");
}

void LoadingGroup::UpdateLoadingView(float newValue, const std::string& prefix) {
    if (slider) slider->SetValue(newValue, false);
    // The value is in percent: 12.5 sets the slider to 12.5 and the text to 12. An empty prefix
    // still leaves its leading space.
    if (Loading_text) Loading_text->SetText(fmt::format("{} {} %", prefix, Truncate<int>(newValue)));
}

void LoadingGroup::ShowTips() {
    const auto tips = Database::Settings::Get<Database::TipsSettings>();
    if (tips.locale.Length() == 0) {
        Log::Warning("the design data holds no loading tips");
        return;
    }
    const int index = CoverRandom().Range(0, static_cast<int>(tips.locale.Length()));
    if (Loading_Tips_text) {
        Loading_Tips_text->SetText(
            Database::Locales::Get(fmt::format("locale:{}", tips.locale.Item(static_cast<uint8_t>(index)))));
        Loading_Tips_text->object().SetActive(true);
    }
    isShowTips_ = true;
}

void LoadingGroup::CreateVersionWindow(bool noInternet) {
    if (noInternet) {
        if (noInternetImage) noInternetImage->SetActive(true);
        return;
    }
    // Set ahead of the guard, so a repeated call turns input on even when it makes no window.
    if (graphicRaycaster) graphicRaycaster->raycasts = true;
    // Never a second version window.
    if (versionWindow_ || VersionWindow.empty()) return;
    versionWindow_ = runtime().templates().Instantiate(VersionWindow, &object());
}

void LoadingGroup::WaitForSeconds(std::function<void()> callback) {
    Invoke(kSceneCallbackWait, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

// ---- FaderCanvas ----

void FaderCanvas::Awake() {
    if (instance_ && instance_.Get() != this) {
        Destroy(object());
        return;
    }
    instance_ = Ref<FaderCanvas>(this);
    // Clear at start: the image shows only while a change runs or the screen is dark.
    ShowAlpha();
    if (faderImage && stateComplete_ && changeProgress_ <= 0) faderImage->SetEnabled(false);
}

void FaderCanvas::OnDestroy() {
    // A duplicate that Awake destroyed passes here too and must not unregister the kept fader.
    if (instance_.Get() == this) instance_ = {};
}

void FaderCanvas::SetHide(bool hide) {
    if (hide == hide_) return;
    // Stored before the events, so a listener that asks for the same state again returns at once.
    hide_ = hide;
    ChangeStateEvent.Invoke();
    if (hide) {
        HideEvent.Invoke();
        // Alpha is clamped at 0, so the negative stretch is the wait. At ChangeSpeed 2 it lasts
        // 0.35 s, and full darkness comes 0.5 s later.
        changeProgress_ = kDarkeningStart;
    } else {
        UnhideEvent.Invoke();
    }
    stateComplete_ = false;
    if (faderImage) faderImage->SetEnabled(true);
    ShowAlpha();
}

void FaderCanvas::ForceClear() {
    changeProgress_ = 0;
    stateComplete_ = true;
    ShowAlpha();
    if (faderImage) faderImage->SetEnabled(false);
}

void FaderCanvas::ShowAlpha() {
    if (faderImage) faderImage->color = faderImage->color.WithAlpha(std::clamp(changeProgress_, 0.f, 1.f));
}

void FaderCanvas::Update() {
    if (stateComplete_) return;
    const float step = ChangeSpeed * time().delta;
    if (hide_) {
        changeProgress_ += step;
        if (changeProgress_ >= 1) {
            changeProgress_ = 1;
            stateComplete_ = true;
        }
    } else {
        changeProgress_ -= step;
        // Clearing that begins during the wait, say at -0.3, ends on its first step, snapped to 0.
        if (changeProgress_ <= 0) {
            changeProgress_ = 0;
            stateComplete_ = true;
        }
    }
    ShowAlpha();
    if (stateComplete_) {
        if (!hide_ && faderImage) faderImage->SetEnabled(false);
        // Raised last, with state and image settled, so a listener may start the next change from
        // here.
        CompleteStateEvent.Invoke();
    }
}

bool ScreenCovered() {
    const Ref<LoadingGroup> cover = LoadingGroup::Instance();
    if (cover && cover->object().activeInHierarchy()) return true;
    const Ref<FaderCanvas> fader = FaderCanvas::Instance();
    // Hide() is true from the moment darkening begins, so the screen counts as covered even while
    // the image is still transparent.
    return fader && (fader->Hide() || !fader->stateComplete());
}

// ---- BlockingScreenSingleton ----

void BlockingScreenSingleton::Switch(bool on) {
    if (!blockingImage) return;
    blockingImage->SetEnabled(on);
    blockingImage->raycastTarget = on;
    if (canvas) canvas->SetEnabled(on);
}

void BlockingScreenSingleton::Awake() { Switch(false); }

void BlockingScreenSingleton::EnableBlockingImageDelayed(float delay) {
    // Each delayed call sets its own timer and cancels none, so the one that fires last decides
    // the state.
    Invoke(delay, [this] { EnableBlockingImage(); });
}

void BlockingScreenSingleton::DisableBlockingImageDelayed(float delay) {
    Invoke(delay, [this] { DisableBlockingImage(); });
}

// ---- overlay parts ----

void ConnectionLostBehaviour::Awake() {
    if (!icon) return;
    Sequence pulse;
    // One round takes three fades of 0.66 s, 1.98 s in all.
    pulse.Append(Tween::Fade(*icon, 1, kPulse))
        .Append(Tween::Fade(*icon, 0, kPulse))
        .Append(Tween::Fade(*icon, 1, kPulse));
    pulse.Loops(-1);
}

void CrossSceneContainer::Awake() {
    if (instance_ && instance_.Get() != this) {
        // The kept container stays the only one.
        DestroyNow(object());
        return;
    }
    instance_ = Ref<CrossSceneContainer>(this);
    // Only a root object outside the persistent scene is moved; a child stays with its parent.
    if (!object().parent() && &object().scene() != &runtime().persistent()) runtime().MakePersistent(object());
    if (ClientWorld* world = ClientWorld::Instance()) {
        world->SetLostConnectionOverlay(this);
        WatchFocus(world->platform());
    }
}

void CrossSceneContainer::WatchFocus(Engine::Platform& platform) {
    platform.FocusChanged.Add(*this, [](bool focus) {
        if (focus) OnFocusRegained();
    });
}

void CrossSceneContainer::OnFocusRegained() {
    ClientWorld* world = ClientWorld::Instance();
    BattleView* battle = world ? world->environment().flow.battle : nullptr;
    if (!battle || !battle->IsBattleSceneReady()) return;
    // What the battle tutorial showed and tracked before the pause starts again from the next snapshots.
    world->Destroy(world->With<Database::TutorialInstance>());
    world->Destroy(world->With<Database::TutorialSnapshot>());
    FocusRegained.Invoke();
}

void CrossSceneContainer::OnDestroy() {
    // A duplicate leaves here; otherwise it would take the kept container's overlay away from the
    // world.
    if (instance_.Get() != this) return;
    instance_ = {};
    if (ClientWorld* world = ClientWorld::Instance()) {
        world->SetLostConnectionOverlay(nullptr);
    }
}

void CrossSceneContainer::ShowLostConnection(bool active) {
    if (ConnectionLost) ConnectionLost->object().SetActive(active);
}

void TapToContinueBehaviour::Start() {
    if (!canvasGroup) return;
    Sequence blink;
    // FadeSpeed serves as a duration in seconds: 0.6 gives a blink of 1.2 s, and a larger value
    // blinks more slowly.
    blink.Append(Tween::Fade(*canvasGroup, 1, FadeSpeed)).Append(Tween::Fade(*canvasGroup, 0, FadeSpeed));
    blink.Loops(-1);
}

void SpinnerBehaviour::Update() {
    if (!SpinnerImageRect) return;
    Transform& spun = SpinnerImageRect->transform();
    Vec3 euler = spun.localEuler();
    // The step is per frame: at 4 degrees a full turn takes 90 frames, whatever their length.
    euler.z -= RotationSpeed;
    spun.SetLocalEuler(euler);
}

}  // namespace Tarvex::Client
