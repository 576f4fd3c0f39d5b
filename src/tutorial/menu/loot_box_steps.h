#pragma once

#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"

namespace Tarvex::Client {

class LootBoxBehaviour;

/// Main window: before the third tutorial box, with no box unlocking, the hand points at the first slot that holds
/// a box (0.7 s later when the box has not landed yet), until a slot with a box is clicked.
class UnlockTutorialLootbox : public SoftTutorialBehaviour {
public:
    static constexpr float kLandingDelay = 0.7f;

    static void Describe(Engine::Schema<UnlockTutorialLootbox>& s);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::UnlockTutorialLootbox); }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    /// The row whose children 0 to 3 are the slots.
    Engine::Ref<Engine::Transform> LootboxContainer;
    int32_t LootboxToOpen = 0;

private:
    Engine::Routine PointLater();
    void TutorialLogic();
    void OnSlotClick(LootBoxBehaviour& slot);
};

/// Main window: while one of the three tutorial boxes is still to be taken, the hand waits for the first unlocking
/// box to be ready and points at it, until a slot with a box is clicked.
class OpenTutorialLootbox : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<OpenTutorialLootbox>& s);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::OpenTutorialLootbox); }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<Engine::Transform> LootboxContainer;
    int32_t LootboxToOpen = 0;
    Engine::Ref<LootBoxBehaviour> LootboxBehaviourToOpen;

private:
    Engine::Routine PointWhenOpened();
    void OnSlotClick(LootBoxBehaviour& slot);
};

/// Loot-box pop-up: before the third tutorial box, the hand points at the unlock button until unlocking starts.
class ButtonUnlockLootbox : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<ButtonUnlockLootbox>& s);

    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    Engine::Ref<Engine::Transform> UnlockButton;

private:
    void OnStartOpening();
};

}  // namespace Tarvex::Client
