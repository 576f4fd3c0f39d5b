#pragma once

#include "engine/core/ref.h"
#include "engine/scene/schema.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"

namespace Tarvex::Client {

class ArenaListBehaviour;
class ArenaRewardBehaviour;

/// Arena window: once the first reward of the current arena is reached and not taken, the hand points at the first
/// reward of the list. A click on any reward sets the arena-reward bit and makes the back button shine.
class TakeArenaRewardSoftTutorial : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<TakeArenaRewardSoftTutorial>& s);

    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    /// The first reward of the first arena in the list; null when the list shows none.
    ArenaRewardBehaviour* FirstReward() const;

    Engine::Ref<ArenaListBehaviour> listBehaviour;

private:
    void PointAtReward(ArenaRewardBehaviour& reward);
    void OnRewardTaken();
};

/// Main window, ahead of every other step: once the arena reward is taken and no name is chosen, the name window
/// opens by itself. The name window sets the name bit; this step never ends by itself.
class EnterName : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<EnterName>&) {}

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::EnterName); }
    bool CanStartTutorial() override;
    void StartTutorial() override;
};

}  // namespace Tarvex::Client
