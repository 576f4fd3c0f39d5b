#pragma once

#include <functional>

#include "client/ui/window_manager.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_reward.h"
#include "economy/loot/loot_home.h"
#include "engine/scene/operation_calls.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

/// The arena path window (child 0 of the main menu). Each open glides the list to the player's rating; after a
/// promotion it shows the promotion instead: from the old rating, under the click blocker, the list scrolls from
/// the arena left to the arena reached while its heroes appear, then glides to the new rating. It hands a claimed
/// box to its child 0, the opening window, and keeps a claimed random card until the server's loot result comes.
class ArenaWindowBehaviour : public WindowBehaviour,
                             public LootWindow,
                             public LootBoxViewSource,
                             public ArenaWindowTutorial {
public:
    static constexpr float WaitBeforeScrolling = 1.0f;
    static constexpr size_t kLootOpening = 0;

    static void Describe(Engine::Schema<ArenaWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void StartScroll();
    void OpenLootBox(ArenaRewardLootBehaviour& reward);
    void SetClickedReward(ArenaRewardBehaviour& reward) { clickedReward = Engine::Ref<ArenaRewardBehaviour>(reward); }
    bool IsClickedReward() const { return static_cast<bool>(clickedReward); }
    void SendClickedReward(const Database::PlayerUpdateLootEvent& loot);
    void ClearClickedReward() { clickedReward = {}; }
    /// An arena information view is not part of the game: the title's info control does nothing.
    void OpenArenaInfo() {}

    Engine::Ref<LootBoxViewBehaviour> GetClickedBoxView() const override { return BoxToOpen; }
    Database::LootSourceType ClickedBoxSource() const override { return Database::LootSourceType::ArenaReward; }
    /// A loot result for the clicked random card; false when none waits.
    bool TakeLoot(const Database::PlayerUpdateLootEvent& loot) override;

    Engine::Ref<ArenaListBehaviour> arenasList;
    float durationNewHeroShow = 1.35f;
    Engine::Ref<Engine::Transform> TitlesContainer;
    Engine::Ref<ArenaRewardBehaviour> clickedReward;
    /// The scene's calls on the first opening, before the menu tutorial had marked the arena seen (the hero
    /// message): once the path has come to rest, or before a promotion.
    Engine::OperationCalls onTutorialOpen;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    Engine::Routine ScrollRoutine();
    /// The promotion's part of the scroll routine; false when it cannot be shown.
    Engine::Routine PromotionShow(bool tutorialOpen);
    void FinishScroll(bool scrollFromNewArena);
    /// The tutorial's message once the path has come to rest; Back returns when a touch has closed it.
    Engine::Routine TutorialMessage();

    Engine::Ref<LootBoxViewBehaviour> BoxToOpen;
    bool openingLootBox = false;
    Engine::Ref<ArenaRewardLootBehaviour> lootBoxReward;
    Engine::RoutineHandle scroll_;
};

}  // namespace Tarvex::Client
