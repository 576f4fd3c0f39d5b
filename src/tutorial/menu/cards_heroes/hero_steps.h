#pragma once

#include <cstdint>

#include "engine/scene/schema.h"
#include "engine/scene/transform.h"
#include "tutorial/menu/soft_tutorial_behaviour.h"

namespace Tarvex::Client {

class ProfileInstance;

/// Main window: a hand on the heroes button while an owned hero's upgrade is affordable and the hero upgrade is
/// not taught yet. Opening the heroes window hands over to its step.
class OpenHeroesList : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<OpenHeroesList>& s);
    /// An owned hero whose next level the player has the coins for.
    static bool CanUpgradeHero(const ProfileInstance& profile);

    int32_t Priority() const override { return PriorityOf(MainWindowPriority::UpgradeHero); }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<Engine::Transform> HeroesButton;
};

/// Heroes window: a hand on the panel of the first hero, in list order, whose upgrade is affordable. Opening
/// the hero window hands over to its step.
class OpenHeroWindow : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<OpenHeroWindow>& s);

    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;

    Engine::Ref<Engine::Transform> HeroesContainer;
};

/// Hero window: a hand on the upgrade button while the shown hero is owned and its upgrade affordable; the hero
/// window's upgrade sets the chain's bit.
class UpgradeHero : public SoftTutorialBehaviour {
public:
    static void Describe(Engine::Schema<UpgradeHero>& s);

    int32_t Priority() const override { return 0; }
    bool CanStartTutorial() override;
    void StartTutorial() override;
    void StopTutorial() override;

    Engine::Ref<Engine::Transform> UpgradeButton;

private:
    void Clicked();
};

}  // namespace Tarvex::Client
