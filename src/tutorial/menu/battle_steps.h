#pragma once

#include "engine/core/ref.h"
#include "engine/scene/schema.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"

namespace Tarvex::Client {

class TarvexButton;

/// Main window: while the player has fought at most 15 battles and no box waits in the first slots, the hand
/// points at the battle button. It never ends by itself; the Fight button hides the hand.
class StartBattle : public SoftTutorialBehaviour {
public:
    static constexpr uint32_t kMaxBattles = 15;

    static void Describe(Engine::Schema<StartBattle>& s);

    /// A box not started, or one ready, in one of the first four slots.
    static bool HasAtStartRewards(const ProfileInstance& profile);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::StartBattle); }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<Engine::Transform> StartBattleButton;
};

/// Early in the game, with no box waiting, the battle button shines. Stopping does not turn the shine off.
class StartBattleBlick : public SoftTutorialBehaviour {
public:
    static constexpr int32_t kPriority = 101;
    static constexpr uint16_t kMaxBattleTutorialStage = 50;
    static constexpr uint8_t kMaxArenaNumber = 1;

    static void Describe(Engine::Schema<StartBattleBlick>& s);

    int32_t Priority() const override { return kPriority; }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<TarvexButton> StartBattleButton;
};

/// Main window, once in the component's life: after a defeat early on, with an upgrade in hand, the hand points at
/// the decks button (a deck card can be upgraded) or else at the heroes button, until an upgrade is made.
class UpgradeYourTroopsSoftTutorial : public SoftTutorialBehaviour {
public:
    static constexpr uint32_t kMaxLosses = 2;

    static void Describe(Engine::Schema<UpgradeYourTroopsSoftTutorial>& s);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::UpgradeYourTroops); }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    Engine::Ref<Engine::Transform> DecksButton;
    Engine::Ref<Engine::Transform> HeroesButton;
    bool alreadyShowen = false;

private:
    void OnUpgrade();
};

}  // namespace Tarvex::Client
