/*
 * Implements the flow's cover and menu on top of whatever scene objects exist at the moment of the
 * call. Each call looks its target up anew and keeps no pointer, so scenes can come and go between
 * calls. A missing target turns a command into a no-op, while queries return a fixed answer.
 */
#include "client/app/scene_links.h"

#include "client/audio/sound_manager.h"
#include "client/ui/loading_cover.h"
#include "client/ui/window_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Client {
namespace {

/// The behaviour under the kept cross-scene root, which outlives the copies that later loads of the loading
/// scene bring for a moment; without the root, the scene's own.
template <class T>
Engine::Ref<T> Kept(Engine::Ref<T> fallback) {
    if (auto root = CrossSceneContainer::instance()) {
        // Inactive objects are searched too, because SetCoverActive(false) switches the cover's
        // object off and it must still be found to be switched on again.
        if (auto kept = root->object().GetInChildren<T>(Engine::Inactive::Include)) return kept;
    }
    return fallback;
}

Engine::Ref<LoadingGroup> Cover() { return Kept(LoadingGroup::Instance()); }
Engine::Ref<FaderCanvas> Fader() { return Kept(FaderCanvas::Instance()); }

}  // namespace

void SceneLoadingCover::ResetView() {
    if (auto cover = Cover()) cover->ResetView();
}

void SceneLoadingCover::SetCoverActive(bool active) {
    if (auto cover = Cover()) cover->object().SetActive(active);
}

// Without a fader FaderCompleted is not raised, so a caller that waits for it should also ask
// IsFaderOpaqueAndIdle, which is true in that case.
void SceneLoadingCover::SetFaderHide(bool hide) {
    auto fader = Fader();
    if (!fader) return;
    // Subscribed before SetHide, so that a completion raised during that call is heard as well.
    fader->CompleteStateEvent.Add(*this, [this] { FaderCompleted.Invoke(); });
    fader->SetHide(hide);
}

bool SceneLoadingCover::IsFaderOpaqueAndIdle() const {
    auto fader = Fader();
    // Both parts are needed: Hide() alone is already true while the fade is still running.
    return !fader || (fader->Hide() && fader->stateComplete());
}

void SceneLoadingCover::ShowTips() {
    if (auto cover = Cover()) cover->ShowTips();
}

void SceneLoadingCover::UpdateLoadingView(float percent, const std::string& prefix) {
    auto cover = Cover();
    if (!cover) return;
    // A loading scene may carry a slider of its own for the download.
    for (Engine::Scene* scene : cover->runtime().scenes()) {
        const Engine::Ref<Engine::Object> object = scene->FindObject(kDownloadSlider);
        // The search goes on past scenes without the object and past an object that has no slider
        // component; the first real slider found takes the value and ends the loop. With no cover
        // at all, this slider isn't moved either.
        if (!object) continue;
        if (auto slider = object->Get<Engine::Slider>()) {
            slider->SetValue(percent);
            break;
        }
    }
    cover->UpdateLoadingView(percent, prefix);
}

void SceneLoadingCover::FollowProgress(Engine::AssetRequest load) {
    if (auto cover = Cover()) cover->SetSceneLoading(std::move(load));
}

void SceneLoadingCover::SetDownloadBundles(bool downloading) {
    if (auto cover = Cover()) cover->isDownloadBundles = downloading;
}

void SceneLoadingCover::CreateVersionWindow(bool noInternet) {
    if (auto cover = Cover()) cover->CreateVersionWindow(noInternet);
}

// Without a window manager `done` is dropped uncalled, so whatever the caller chained to it
// doesn't run.
void SceneMenuScreens::InitWindows(Callback done) {
    if (auto manager = WindowManager::Instance()) manager->InitWindows(std::move(done));
}

BattleStartWindow* SceneMenuScreens::CurrentBattleStartWindow() {
    const auto manager = WindowManager::Instance();
    // The cast gives null both when no window is open and when the open one is of another kind, so
    // callers need a single null check.
    return manager ? dynamic_cast<BattleStartWindow*>(manager->CurrentWindow()) : nullptr;
}

void SceneMenuScreens::StartMenu() {
    if (auto manager = WindowManager::Instance()) manager->StartMenu();
}

void SceneMenuScreens::ShowErrorWindow(Database::CommandError code) {
    if (auto manager = WindowManager::Instance()) manager->ShowErrorWindow(static_cast<uint8_t>(code));
}

void SceneMenuScreens::PlayMenuMusic() {
    if (auto sound = SoundManager::Instance()) sound->PlayMenuMusic();
}

bool SceneMenuScreens::DeliverLoot(const Database::PlayerUpdateLootEvent& loot) {
    auto manager = WindowManager::Instance();
    // False also when there is no window manager to take the loot.
    return manager && manager->DeliverLoot(loot);
}

void SceneMenuScreens::OpenFailPurchasePopup(const Database::ObserverPlayerPaymentResult& result) {
    // The popup takes a number rather than the result: 1 for a payment the server accepted, 0 for
    // a refused one.
    if (auto manager = WindowManager::Instance()) manager->OpenFailPurchasePopup(result.success ? 1 : 0);
}

}  // namespace Tarvex::Client
