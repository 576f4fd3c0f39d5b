/*
 * Runs two menu steps that follow one another: the hand points at an arena reward until one is
 * taken, then the name window opens. The link between them is the TakeArenaReward bit, which the
 * first step has the manager complete and which EnterName requires. FirstReward finds the target
 * in the arena list, and PointAtReward chooses what to point at by the kind of reward shown there.
 */
#include "tutorial/menu/arena_name_steps.h"

#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/arena_tables.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "economy/arena/arena_content.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_reward.h"
#include "economy/arena/arena_reward_tiles.h"
#include "economy/top_panel/up_panel_behaviour.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "menu/main/main_window.h"
#include "tutorial/menu/cards_heroes/step_support.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/soft_tutorial_manager.h"

namespace Tarvex::Client {

using Database::AnalyticOnBoardingStep;
using Database::SoftTutorialState;

// ---- TakeArenaRewardSoftTutorial ----

void TakeArenaRewardSoftTutorial::Describe(Engine::Schema<TakeArenaRewardSoftTutorial>& s) {
    s.Field("listBehaviour", &TakeArenaRewardSoftTutorial::listBehaviour);
}

bool TakeArenaRewardSoftTutorial::CanStartTutorial() {
    const ProfileInstance* profile = Profile();
    if (!profile || Has(SoftTutorialState::TakeArenaReward)) return false;
    Database::BinaryBattlefields arena;
    if (!Database::Settings::Get<Database::ArenaSettings>().RatingBattlefield(profile->Rating().current(), arena)) {
        return false;
    }
    // An arena without rewards has nothing to take.
    if (arena.rewards.empty()) return false;
    // The current rating picks the arena, but the highest rating ever reached decides whether its
    // first reward is open. With that reward at 100, a player who peaked at 120 and fell to 90
    // still passes. Index 0 is the same first reward that `front()` reads.
    return profile->Rating().max() >= arena.rewards.front().rating && !profile->Rating().HasReward(arena.index, 0);
}

// Walks from the list to its first arena and on to that arena's reward container, and gives null
// as soon as a link is missing.
ArenaRewardBehaviour* TakeArenaRewardSoftTutorial::FirstReward() const {
    if (!listBehaviour || listBehaviour->ArenaContentList().empty()) return nullptr;
    const ArenaContentBehaviour* arena = listBehaviour->ArenaContentList().front().Get();
    const Engine::Transform* container = arena ? arena->RewardContainer() : nullptr;
    // Child 0 is the start island; child 1 the first reward.
    if (!container || container->object().childCount() < 2) return nullptr;
    return container->object().child(1).Get<ArenaRewardBehaviour>().Get();
}

void TakeArenaRewardSoftTutorial::StartTutorial() {
    if (ArenaRewardBehaviour* reward = FirstReward()) {
        PointAtReward(*reward);
    } else {
        // The step goes on without a hand: the listener below is still added, so taking a reward
        // ends it as usual.
        Engine::Log::Warning("the menu tutorial finds no first arena reward to point at");
    }
    Listen(SoftTutorialEvents::TakeArenaReward, [this] { OnRewardTaken(); });
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnArenaReward);
}

// Tries the most exact target first. A cards reward without a card view falls through to the later
// checks, and a null reward object fails both casts, so in either case the island is pointed at.
void TakeArenaRewardSoftTutorial::PointAtReward(ArenaRewardBehaviour& reward) {
    ArenaBasicRewardBehaviour* shown = reward.GetRewardObject();
    if (auto* cards = dynamic_cast<ArenaRewardCardsBehaviour*>(shown)) {
        if (Engine::Transform* card = cards->CardViewTransform()) {
            PointAtButton(*card);
            return;
        }
    }
    if (auto* material = dynamic_cast<ArenaRewardMaterialBehaviour*>(shown)) {
        PointAt(material->transform(), nullptr);
        return;
    }
    // Any other kind (a loot box) is shown by its island.
    PointAt(reward.transform(), nullptr);
}

void TakeArenaRewardSoftTutorial::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    SoftTutorialEvents::TakeArenaReward.Remove(*this);
}

void TakeArenaRewardSoftTutorial::OnRewardTaken() {
    // Stopping first removes the listener, so taking another reward does not run this again.
    StopTutorial();
    if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) panel->BackButtonBlick();
    // Must come before CompliteTutorial: the check reads the very bit that the manager is then
    // asked to complete, and the analytics step is reported only while that bit is unset.
    if (!Has(SoftTutorialState::TakeArenaReward)) ReportOnBoardingStep(AnalyticOnBoardingStep::TakeArenaReward);
    if (SoftTutorialManager* manager = Manager()) manager->CompliteTutorial(SoftTutorialState::TakeArenaReward);
}

// ---- EnterName ----

bool EnterName::CanStartTutorial() {
    // The reward bit keeps this step behind TakeArenaRewardSoftTutorial even though the two belong
    // to different windows.
    return Profile() && !Has(SoftTutorialState::EnterName) && Has(SoftTutorialState::TakeArenaReward);
}

void EnterName::StartTutorial() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    Engine::Ref<MainWindowBehaviour> main = object().Get<MainWindowBehaviour>();
    // The main window is looked for on this step's own object first; the window manager's is the
    // fallback. If neither exists, no name window is opened.
    if (!main && manager) main = manager->MainWindow.As<MainWindowBehaviour>();
    if (manager) manager->NotWait();
    if (main) main->ChangeName();
    if (MenuTutorialPointerBehaviour* pointer = Pointer()) {
        // The name window opens without a click, so this step has no target and lets go of the
        // pointer.
        pointer->ReleasePointer();
        pointer->UnhidePointer();
    }
}

}  // namespace Tarvex::Client
