#pragma once

#include <string_view>

#include "client/app/flow_links.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

/// The flow's cover: the loading cover and the fader of the scenes, whichever are up at the time. Without a fader
/// the screen counts as covered at once.
class SceneLoadingCover final : public LoadingCover, public Engine::Tracked {
public:
    static constexpr std::string_view kDownloadSlider = "DownloadSlider";

    void ResetView() override;
    void SetCoverActive(bool active) override;
    void SetFaderHide(bool hide) override;
    bool IsFaderOpaqueAndIdle() const override;
    void ShowTips() override;
    /// Also sets the slider of a scene object named "DownloadSlider", when a loaded scene has one.
    void UpdateLoadingView(float percent, const std::string& prefix) override;
    void FollowProgress(Engine::AssetRequest load) override;
    void SetDownloadBundles(bool downloading) override;
    void CreateVersionWindow(bool noInternet) override;
};

/// The flow's menu: the window manager of the menu scene while there is one.
class SceneMenuScreens final : public MenuScreens {
public:
    void InitWindows(Callback done) override;
    void StartMenu() override;
    /// The window manager's current window when it is a battle start window (the battle interface builds it).
    BattleStartWindow* CurrentBattleStartWindow() override;
    void ShowErrorWindow(Database::CommandError code) override;
    void OpenFailPurchasePopup(const Database::ObserverPlayerPaymentResult& result) override;
    /// The sound manager's menu theme, when there is a sound manager.
    void PlayMenuMusic() override;
    bool DeliverLoot(const Database::PlayerUpdateLootEvent& loot) override;
};

}  // namespace Tarvex::Client
