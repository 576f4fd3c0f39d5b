/*
 * Decides from the player's battle record which hint the main window gives: a hand on the battle
 * button, a shine on it, or a hand on the way to an upgrade. The first two hold back while a box
 * waits, by the same HasAtStartRewards test. The third follows a defeat, and it alone listens for
 * events and stops itself when an upgrade is made.
 */
#include "tutorial/menu/battle_steps.h"

#include "client/battle_result/battle_data_container.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_button.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tutorial/menu/tutorial_slots.h"

namespace Tarvex::Client {

// ---- StartBattle ----

void StartBattle::Describe(Engine::Schema<StartBattle>& s) {
    s.Field("StartBattleButton", &StartBattle::StartBattleButton);
}

bool StartBattle::HasAtStartRewards(const ProfileInstance& profile) {
    return TutorialSlots::HasAtStartRewards(profile);
}

bool StartBattle::CanStartTutorial() {
    ProfileInstance* profile = Profile();
    if (!profile || !StartBattleButton) return false;
    const auto& statistic = profile->battleStatistic();
    // An upgrade in hand blocks this step once a battle was not won. With 6 battles, 6 wins and 2
    // upgrades it can start; with 5 wins it cannot until the upgrades are gone. No battles at all
    // counts as all won.
    return statistic.battles() <= kMaxBattles && !HasAtStartRewards(*profile) &&
           (profile->InHandUpgradesCount() <= 0 || statistic.battles() == statistic.wins());
}

// Relies on CanStartTutorial having checked that the button is set.
void StartBattle::StartTutorial() { PointAtButton(*StartBattleButton); }

// ---- StartBattleBlick ----

void StartBattleBlick::Describe(Engine::Schema<StartBattleBlick>& s) {
    s.Field("StartBattleButton", &StartBattleBlick::StartBattleButton);
}

bool StartBattleBlick::CanStartTutorial() {
    const ProfileInstance* profile = Profile();
    // Both limits are inclusive, so stage 50 and arena 1 still get the shine.
    return profile && StartBattleButton && profile->HardTutorialState() <= kMaxBattleTutorialStage &&
           profile->CurrentArena().number <= kMaxArenaNumber && !StartBattle::HasAtStartRewards(*profile);
}

void StartBattleBlick::StartTutorial() { StartBattleButton->EnableBlick(); }

// ---- UpgradeYourTroopsSoftTutorial ----

void UpgradeYourTroopsSoftTutorial::Describe(Engine::Schema<UpgradeYourTroopsSoftTutorial>& s) {
    s.Field("DecksButton", &UpgradeYourTroopsSoftTutorial::DecksButton);
    s.Field("HeroesButton", &UpgradeYourTroopsSoftTutorial::HeroesButton);
}

bool UpgradeYourTroopsSoftTutorial::CanStartTutorial() {
    ProfileInstance* profile = Profile();
    if (alreadyShowen || !profile) return false;
    const auto& statistic = profile->battleStatistic();
    // Counted as the unsigned difference, as the statistic stores it.
    const uint32_t losses = statistic.battles() - statistic.wins();
    const Engine::Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    return losses <= kMaxLosses && result && result->battleResult == BattleResult::Defeat &&
           profile->InHandUpgradesCount() > 0;
}

void UpgradeYourTroopsSoftTutorial::StartTutorial() {
    // Set at the start, not at the end, so the step does not return even if it is stopped before
    // an upgrade.
    alreadyShowen = true;
    ProfileInstance* profile = Profile();
    const bool cards = profile && profile->inventory().CanUpgradeCardsCountInDeck() > 0;
    const Engine::Ref<Engine::Transform>& target = cards ? DecksButton : HeroesButton;
    // Both upgrades are listened for whichever button is shown, since the player may choose the
    // other way.
    Listen(SoftTutorialEvents::HeroUpgradeClicked, [this] { OnUpgrade(); });
    Listen(SoftTutorialEvents::CardUpgradeClicked, [this] { OnUpgrade(); });
    if (target) PointAtButton(*target);
}

void UpgradeYourTroopsSoftTutorial::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    SoftTutorialEvents::HeroUpgradeClicked.Remove(*this);
    SoftTutorialEvents::CardUpgradeClicked.Remove(*this);
}

void UpgradeYourTroopsSoftTutorial::OnUpgrade() {
    StopTutorial();
    // Reported as stopped rather than complete; `alreadyShowen` is what prevents a repeat.
    ReportSelfStopped();
}

}  // namespace Tarvex::Client
