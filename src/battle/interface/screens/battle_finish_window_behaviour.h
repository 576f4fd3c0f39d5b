#pragma once

#include <cstdint>
#include <string>

#include "battle/interface/screens/finish_window_parts.h"
#include "client/app/flow_links.h"
#include "client/ui/popups.h"
#include "client/ui/tarvex_button.h"
#include "engine/scene/scene_singleton.h"

namespace Tarvex::Client {

class BattleStartWindowBehaviour;

/// The result window: a timed show of the header and stars, the arena progress and rating change, the victories
/// towards the next box, the main reward, a star flying off a victory, and the buttons. From it the player plays
/// the next battle at once (a search window it prepared beforehand opens and the request goes out) or goes home.
///
/// It lives in the battle scene, which has no reward particles of the menu: the template carries its own rating
/// and star emitters, and a flight without one is skipped.
class BattleFinishWindowBehaviour : public Engine::SceneSingleton<BattleFinishWindowBehaviour> {
public:
    /// Hints for new players: beside the battle button up to this many wins, beside the collect button up to this
    /// many battles after a lost or drawn one.
    static constexpr uint32_t kHintWins = 15;
    static constexpr uint32_t kHintBattles = 24;
    static constexpr std::string_view kNewArenaKey = "7125";
    static constexpr std::string_view kOpenBoxKey = "7839";
    static constexpr std::string_view kUpgradesKey = "7846";

    static void Describe(Engine::Schema<BattleFinishWindowBehaviour>& s);

    void NextBattle();
    void GoHome();
    /// The next opponents go to the prepared search window, and this window goes.
    void SetEnemies(const Opponents& enemies, Callback action);
    /// The main reward, once.
    void CreateMainReward();
    /// The won loot box, 0 for none.
    bool IsBox(uint16_t& LootIndex) const;
    void ShowButtons(bool isBox);
    void ShowCollectRewardsButton(std::string_view locale);
    void ShowMenuButton();
    void DropVictoryStar();
    void ResetThings();
    void CreateNewOpponentSearchWindow();
    void DestroyNewOpponentSearchWindow();
    BattleStartWindowBehaviour* OpponentSearchingWindow() const;

    Engine::Ref<FinishBattleHeaderBehaviour> Header;
    Engine::Ref<FinishBattleMainRewardBehaviour> MainReward;
    Engine::Ref<VictoriesBehaviour> Victories;
    Engine::Ref<ArenaButtonBehaviour> ArenaProgress;
    Engine::Ref<RatingUpdateBehaviour> RatingUpdate;
    Engine::Ref<RatingPositionBehaviour> RatingPosition;
    Engine::Ref<AlertBoxBehaviour> AlertBox;
    Engine::Ref<Engine::CanvasGroup> BattleButtonGroup;
    Engine::Ref<Engine::CanvasGroup> MenuButtonGroup;
    Engine::Ref<Engine::CanvasGroup> CollectRewardsButtonGroup;
    Engine::Ref<TarvexButton> BattleButton;
    Engine::Ref<TarvexButton> CollectRewardsButton;
    Engine::Ref<Engine::Text> CollectRewardsButtonText;
    Engine::Ref<Engine::Object> CollectRewardsVFX;
    Engine::Ref<Engine::Text> UpgradesAlertText;
    Engine::Ref<Engine::Object> VictoriesBar;
    Engine::Ref<Engine::Object> JustTapOnFigth;
    Engine::Ref<Engine::Object> JustTapOnTakeReward;
    std::string opponentSearchingWindowPrefab;
    float FadeInTime = 1;
    float BeforeHeaderAppear = 1;
    float BeforeArenaProgressAppear = 1;
    float BeforePositionChange = 1;
    float BeforeRewardAppear = 1;
    float BeforeButtonsAppear = 1;

    bool rewardCreated() const { return rewardCreated_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Show();
    /// A button group shown: interactable, faded in over FadeInTime.
    void FadeIn(const Engine::Ref<Engine::CanvasGroup>& group);
    static void Hide(const Engine::Ref<Engine::CanvasGroup>& group);
    void ShowHints(bool takeReward);

    bool rewardCreated_ = false;
    Engine::Ref<Engine::Object> tempOpponentSearchingWindow_;
};

}  // namespace Tarvex::Client
