#pragma once

#include <functional>

#include "client/app/flow_links.h"
#include "client/ui/window_manager.h"

namespace Tarvex::Client::Testing {

/// A window that counts its opens and closes.
class CountingWindow : public WindowBehaviour {
public:
    void Init(std::function<void()> callback) override { callback(); }
    int opened = 0;
    int closed = 0;

protected:
    void SelfOpen() override { ++opened; }
    void SelfClose() override { ++closed; }
};

/// A battle view that does nothing and has no battle scene: a test overrides what it watches.
class QuietBattleView : public BattleView {
public:
    bool IsBattleSceneReady() const override { return false; }
    void InitDeck(const Database::BattlePlayerDeck&) override {}
    void InitHero(uint16_t) override {}
    void DisableMinionsHpBars() override {}
    void InitSkills(const Database::BinarySkill&, const Database::BinarySkill&, bool) override {}
    void SetNames(const std::string&, bool) override {}
    void HideHpInTutorial() override {}
    void SetBattleData(const Database::BattleRatingResultReward&) override {}
    bool IsVictory() const override { return false; }
    void InitBattleFinishWindow() override {}
    bool FinishWindowSetEnemies(const Opponents&, Callback) override { return false; }
    void RestoreFlags() override {}
    void ResetBattleState() override {}
};

}  // namespace Tarvex::Client::Testing
