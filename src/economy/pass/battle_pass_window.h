#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "data/database/shop_tables.h"
#include "economy/loot/loot_home.h"
#include "economy/loot/loot_preview_source.h"
#include "economy/pass/battle_pass_level.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

class BattlePassWindowBehaviour;

/// The slider under the strip: the fill and its shadow ease towards the share of the season reached.
class BattlePassSliderBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassSliderBehaviour>& s);

    void SetFill(int32_t starsInLevel, int32_t level, int32_t maxLevel);

    Engine::Ref<Engine::Transform> Fill, ShadowFill;
    float SlideSpeed = 0.1f;
    Vec2 currentFillMaxAnchor{0, 0};

protected:
    void Start() override;
    void Update() override;
};

/// The strip of levels: laid out side by side, scrolled to the player's progress on each open, each level's
/// rewards appearing when it first comes into view; it follows new stars and a bought premium pass.
class BattlePassScrollContentBehaviour : public Engine::Behaviour {
public:
    static constexpr float kUpdateTime = 0.35f;
    static constexpr float kSnapDistance = 3;
    static constexpr float kMovedDistance = 0.00001f;

    static void Describe(Engine::Schema<BattlePassScrollContentBehaviour>& s);

    void Init(const Database::BinaryBattlePass& binaryBattlePass, BattlePassWindowBehaviour& battlePassWindow);
    void OpenWindow();
    void OnPlayerProfileUpdated();
    const std::vector<Engine::Ref<BattlePassLevelBehaviour>>& Levels() const { return currentLevels; }
    int32_t CurrentLevel() const { return currentLevel; }
    bool IsScrolling() const { return isScrollingToMyRating; }

    std::string levelPrefab;
    Engine::Ref<Engine::Transform> contentHolder, contentParent;
    Engine::Ref<BattlePassSliderBehaviour> sliderBehaviour;
    float snapSpeed = 0.15f;
    float updateTime = kUpdateTime;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpLevels();
    void SetInitialScales();
    void ScrollToMyRating();
    void CheckVisibleRewards();
    void CheckStars();
    void CheckPremium();
    void MoveToTarget();
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);

    std::vector<Engine::Ref<BattlePassLevelBehaviour>> currentLevels;
    float timer = 0;
    bool ratingSetted = false;
    bool isScrollingToMyRating = false;
    Vec2 targetPosition{0};
    Vec2 currentPosition{0};
    int32_t allStars = 0, starsInCurrentLevel = 0, currentLevel = 0, treasuresCount = 0;
    bool listening_ = false;
};

/// The season's title, its time left, the next level with the stars towards it, and the inert buy-level button.
class BattlePassTopPanelBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassTopPanelBehaviour>& s);

    void Init(const Database::BinaryBattlePass& battlePass, int32_t nextLevel, int32_t starsInCurrentLevel);
    void BuyLevelButtonClick() {}

    Engine::Ref<Engine::Text> seasonTitleText, buttonPriceText, buttonTitleText, nextLevelText;
    Engine::Ref<UITimerBehaviour> timer;
    Engine::Ref<ProgressBarChangeValueBehaviour> progressBar;
};

/// The offer of the premium pass: its activate button until it is bought, then the words that it is active.
class BattlePassPremiumPassPanelBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassPremiumPassPanelBehaviour>& s);

    void Init(BattlePassWindowBehaviour& battlePassWindow);
    void ActivateButtonClick();

    Engine::Ref<Engine::Object> activateButton, activatedText;
    Engine::Ref<BattlePassWindowBehaviour> windowBehaviour;
    bool isPremiumBought = false;

private:
    void Apply();
};

/// What the pass window holds: the strip, the top panel and the premium panel.
class BattlePassContentBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassContentBehaviour>& s);

    void Init(BattlePassWindowBehaviour& battlePassWindow);
    void OpenWindow();
    Engine::Transform* GetLeft() const;

    Engine::Ref<BattlePassScrollContentBehaviour> scrollContentBehaviour;
    Engine::Ref<BattlePassTopPanelBehaviour> topPanelBehaviour;
    Engine::Ref<BattlePassPremiumPassPanelBehaviour> premiumPassPanelBehaviour;
};

/// The battle pass window (main-menu child 9): built once per menu load from the season current then. It lends
/// its reward boxes to the loot-box windows: to the opening window (child 0) when one is claimed, to the pop-up
/// as a preview when a locked one is tapped. Child 1 is the shop, which sells the premium pass.
class BattlePassWindowBehaviour : public WindowBehaviour, public LootBoxViewSource, public LootBoxPreviewSource {
public:
    static constexpr size_t kOpeningWindow = 0, kShopWindow = 1;
    static constexpr const char* kTopLayer = "TopLayer";

    static void Describe(Engine::Schema<BattlePassWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void OnPlayerProfileUpdated();
    void OpenLootBox(BattlePassLootBoxItemBehaviour& reward);
    void ShowLootBox(BattlePassLootBoxItemBehaviour& reward);
    bool GetClickedBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) const;
    bool GetClickedShowBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) override;
    Engine::Ref<LootBoxViewBehaviour> GetClickedBoxView() const override { return BoxToOpen; }
    Database::LootSourceType ClickedBoxSource() const override { return Database::LootSourceType::BattlePass; }
    void OpenShop();
    void OnRewardTimerUp() { RewardTimerUp.Invoke(); }
    bool OpeningLootBox() const { return openingLootBox; }

    Engine::Event<> RewardTimerUp;
    Engine::Ref<BattlePassContentBehaviour> contentBehaviour;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Canvas> _canvasUpPanel;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void OpenChild(size_t index, const std::map<std::string, std::string>* settings = nullptr);

    Engine::Ref<LootBoxViewBehaviour> BoxToOpen;
    Engine::Ref<BattlePassLootBoxItemBehaviour> ShowBox;
    Engine::Ref<BattlePassLootBoxItemBehaviour> lootBoxReward;
    bool openingLootBox = false;
};

}  // namespace Tarvex::Client
