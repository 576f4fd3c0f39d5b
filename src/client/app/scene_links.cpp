#include "client/app/scene_links.h"

#include "client/ui/loading_cover.h"
#include "client/ui/window_manager.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

void SceneLoadingCover::ResetView() {
    if (auto cover = LoadingGroup::Instance()) cover->ResetView();
}

void SceneLoadingCover::SetCoverActive(bool active) {
    if (auto cover = LoadingGroup::Instance()) cover->object().SetActive(active);
}

void SceneLoadingCover::SetFaderHide(bool hide) {
    auto fader = FaderCanvas::Instance();
    if (!fader) return;
    fader->CompleteStateEvent.Add(*this, [this] { FaderCompleted.Invoke(); });
    fader->SetHide(hide);
}

bool SceneLoadingCover::IsFaderOpaqueAndIdle() const {
    auto fader = FaderCanvas::Instance();
    return !fader || (fader->Hide() && fader->stateComplete());
}

void SceneLoadingCover::ShowTips() {
    if (auto cover = LoadingGroup::Instance()) cover->ShowTips();
}

void SceneLoadingCover::UpdateLoadingView(float percent, const std::string& prefix) {
    if (auto cover = LoadingGroup::Instance()) cover->UpdateLoadingView(percent, prefix);
}

void SceneLoadingCover::FollowProgress(Engine::AssetRequest load) {
    if (auto cover = LoadingGroup::Instance()) cover->SetSceneLoading(std::move(load));
}

void SceneLoadingCover::SetDownloadBundles(bool downloading) {
    if (auto cover = LoadingGroup::Instance()) cover->isDownloadBundles = downloading;
}

void SceneLoadingCover::CreateVersionWindow(bool noInternet) {
    if (auto cover = LoadingGroup::Instance()) cover->CreateVersionWindow(noInternet);
}

void SceneMenuScreens::InitWindows(Callback done) {
    if (auto manager = WindowManager::Instance()) manager->InitWindows(std::move(done));
}

void SceneMenuScreens::StartMenu() {
    if (auto manager = WindowManager::Instance()) manager->StartMenu();
}

void SceneMenuScreens::ShowErrorWindow(Database::CommandError code) {
    if (auto manager = WindowManager::Instance()) manager->ShowErrorWindow(static_cast<uint8_t>(code));
}

void SceneMenuScreens::OpenFailPurchasePopup(const Database::ObserverPlayerPaymentResult& result) {
    if (auto manager = WindowManager::Instance()) manager->OpenFailPurchasePopup(result.success ? 1 : 0);
}

}  // namespace Tarvex::Client
