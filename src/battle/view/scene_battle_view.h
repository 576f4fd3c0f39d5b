#pragma once

#include "client/app/flow_links.h"

namespace Tarvex::Client {

/// The flow's view of a battle: the battlefield scene's interface root, the unit pool, the result data and the
/// result window, while a battle scene is loaded. Every call does nothing without its part.
class SceneBattleView final : public BattleView {
public:
    bool IsBattleSceneReady() const override;
    void InitDeck(const Database::BattlePlayerDeck& deck) override;
    void InitHero(uint16_t hero) override;
    void DisableMinionsHpBars() override;
    void InitSkills(const Database::BinarySkill& skill1, const Database::BinarySkill& skill2,
                    bool isGameReloaded) override;
    void SetNames(const std::string& name, bool me) override;
    void HideHpInTutorial() override;
    void SetBattleData(const Database::BattleRatingResultReward& result) override;
    bool IsVictory() const override;
    void InitBattleFinishWindow() override;
    bool FinishWindowSetEnemies(const Opponents& opponents, Callback done) override;
    void RestoreFlags() override;
    /// The presentation's one reset (replication tables, waits, tracked states, unit centres), and the unit
    /// sounds' registries.
    void ResetBattleState() override;
};

}  // namespace Tarvex::Client
