/*
 * Animates the system windows open and closed and carries out what their buttons ask for. The base
 * class scales the panel with tweens, and the error window adds its text before handing over to
 * that base. Buttons act through the client world or the window manager, both looked up at the
 * moment of the click and skipped when absent.
 */
#include "client/ui/system_windows.h"

#include "client/app/client_world.h"
#include "client/net/observer_systems.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

// Only raises a flag on the observer system; the disconnect is not done in this call. Without a
// world or that system the request is dropped silently.
void RequestHardDisconnect() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    if (auto* watchdog = world->GetExistingSystem<ObserverReachableSystem>()) watchdog->HardDisconnect = true;
}

Transform& SystemWindow::Popped() { return panel ? panel->transform() : transform(); }

// The object is activated before its panel is animated. Killing the panel's earlier tween keeps a
// close in progress from competing for the scale. The pop goes from 0.85 to 1.04 in 0.15 s, then
// settles at 1 in 0.07 s.
void SystemWindow::SelfOpen() {
    object().SetActive(true);
    Transform& popped = Popped();
    Tween::KillOf(popped);
    Sequence pop;
    pop.Append(Tween::Scale(popped, 1.04f, 0.15f).From(Vec3(0.85f)).Ease(Ease::OutSine))
        .Append(Tween::Scale(popped, 1, 0.07f));
}

// A window that is already inactive returns at once, without ClosedAnimationFinish. Otherwise the
// scale is put back to 1 after the shrink, so the panel is not left at 0.85.
void SystemWindow::SelfClose() {
    if (!object().activeInHierarchy()) return;
    Transform& popped = Popped();
    Tween::KillOf(popped);
    Tween::Scale(popped, 0.85f, kCloseSeconds).Ease(Ease::InSine).OnComplete([this] {
        Popped().SetLocalScale(Vec3(1));
        ClosedAnimationFinish();
    });
}

// The code comes from the "index" setting; when it is missing the text is just "Error: ".
void ErrorWindowBehaviour::SelfOpen() {
    const auto index = settings.find("index");
    if (ErrorTxt) ErrorTxt->SetText("Error: " + (index != settings.end() ? index->second : std::string()));
    // Its button is the only way out: Back stays off until the reload.
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->IsCliCkBack = false;
    SystemWindow::SelfOpen();
}

void ErrorWindowBehaviour::OnClick() { RequestHardDisconnect(); }

void AppExitWindowBehaviour::YesButtonClick() {
    if (ClientWorld* world = ClientWorld::Instance()) world->platform().RequestQuit();
}

void AppExitWindowBehaviour::CancelButtonClick() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->Back();
}

void AppExitWindowBehaviour::MissClick() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

// Listeners are notified before the reload is requested.
void AppNeedDownloadBehaviour::DownloadButtonClick() {
    DownloadStarted.Invoke();
    RequestHardDisconnect();
}

// The application quits even when the store page could not be opened; that failure only leaves a
// warning in the log.
void VersionWindowBehawior::RedirectToDownloadNewVersion() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    Platform& platform = world->platform();
    const std::string link = storePage + platform.ApplicationId();
    if (!platform.OpenLink(link)) Log::Warning("the store page {} cannot be opened", link);
    platform.RequestQuit();
}

}  // namespace Tarvex::Client
