/*
 * Leads the player to a hero upgrade in three steps: the heroes button, the panel of a hero, then
 * the upgrade button in that hero's window. The steps share no state; each reads the profile again
 * and refuses to start once the UpgradeHero bit is set. Only the last one listens for a click and
 * reports completion.
 */
#include "tutorial/menu/cards_heroes/hero_steps.h"

#include <stdexcept>

#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_button.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "menu/heroes/hero_window.h"
#include "menu/heroes/heroes_list.h"
#include "tutorial/menu/cards_heroes/step_support.h"
#include "tutorial/menu/cards_heroes/upgrade_offers.h"

namespace Tarvex::Client {

using namespace Engine;
using Database::AnalyticOnBoardingStep;
using Database::SoftTutorialState;

namespace {

/// Whether the player owns the hero and can afford its upgrade.
bool AffordableHero(const ProfileInstance& profile, uint16_t hero) {
    Database::PlayerProfileHero owned;
    // The lookup fills the record and must come first: for a hero the player does not own, the
    // price test is not reached with an unfilled record.
    return profile.GetPlayerHero(hero, owned) && HeroUpgradeAffordable(profile, owned);
}

}  // namespace

// ---- OpenHeroesList ----

void OpenHeroesList::Describe(Schema<OpenHeroesList>& s) { s.Field("HeroesButton", &OpenHeroesList::HeroesButton); }

bool OpenHeroesList::CanUpgradeHero(const ProfileInstance& profile) {
    for (const auto& [key, hero] : profile.heroes()) {
        if (HeroUpgradeAffordable(profile, hero)) return true;
    }
    return false;
}

bool OpenHeroesList::CanStartTutorial() {
    const ProfileInstance* mirror = Profile();
    // The null test comes first because CanUpgradeHero takes the profile by reference.
    return mirror && !Has(SoftTutorialState::UpgradeHero) && CanUpgradeHero(*mirror);
}

void OpenHeroesList::StartTutorial() {
    if (HeroesButton) PointAtButton(*HeroesButton);
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnHeroesButton);
}

// ---- OpenHeroWindow ----

void OpenHeroWindow::Describe(Schema<OpenHeroWindow>& s) {
    s.Field("HeroesContainer", &OpenHeroWindow::HeroesContainer);
}

bool OpenHeroWindow::CanStartTutorial() {
    const ProfileInstance* mirror = Profile();
    // This looks at the profile's heroes, not at the panels in the list, so StartTutorial makes
    // its own search for a matching panel.
    return mirror && !Has(SoftTutorialState::UpgradeHero) && OpenHeroesList::CanUpgradeHero(*mirror);
}

void OpenHeroWindow::StartTutorial() {
    const ProfileInstance* mirror = Profile();
    if (HeroesContainer && mirror) {
        for (const std::unique_ptr<Object>& child : HeroesContainer->object().children()) {
            const Ref<HeroPanelBehaviour> panel = child->Get<HeroPanelBehaviour>();
            // Children that are not hero panels, or have no button, are passed over. With a plain
            // child, a panel of an unaffordable hero and one of an affordable hero, the hand goes
            // to the third.
            if (!panel || !panel->HeroButton || !AffordableHero(*mirror, panel->Hero())) continue;
            PointAt(panel->HeroButton->transform(), panel->HeroButton.Get());
            ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnHero);
            return;
        }
    }
    // Also reached when the container or the profile is missing.
    throw std::runtime_error("Can't find Hero to upgrade");
}

// ---- UpgradeHero ----

void UpgradeHero::Describe(Schema<UpgradeHero>& s) { s.Field("UpgradeButton", &UpgradeHero::UpgradeButton); }

bool UpgradeHero::CanStartTutorial() {
    const ProfileInstance* mirror = Profile();
    if (!mirror || Has(SoftTutorialState::UpgradeHero)) return false;
    const auto* window = CurrentWindowAs<HeroWindowBehaviour>();
    if (!window) return false;
    Database::PlayerProfileHero owned;
    // The hero window can show a hero that is not owned. This is an expected case, as the logged
    // text itself says, and the step just does not start.
    if (!mirror->GetPlayerHero(window->GetCurrentHero(), owned)) {
        Log::Error(
            "Да мы получили это сообщение когда перешли на не открытого героя. Это сообщение можно удалять - все "
            "работает как надо");
        return false;
    }
    return HeroUpgradeAffordable(*mirror, owned);
}

void UpgradeHero::StartTutorial() {
    if (UpgradeButton) PointAtButton(*UpgradeButton);
    Listen(SoftTutorialEvents::HeroUpgradeClicked, [this] { Clicked(); });
    ReportOnBoardingStep(AnalyticOnBoardingStep::PointerOnUpgradeHero);
}

void UpgradeHero::Clicked() {
    StopTutorial();
    ReportComplete(true);
}

void UpgradeHero::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    // Removed here rather than in Clicked, so that a step stopped without a click also stops
    // listening.
    SoftTutorialEvents::HeroUpgradeClicked.Remove(*this);
}

}  // namespace Tarvex::Client
