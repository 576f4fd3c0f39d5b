#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/app/setting_object.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/records.h"
#include "data/database/unit_tables.h"
#include "data/profile/player_profile.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menu/cards/param_row.h"
#include "menu/heroes/hero_state.h"
#include "menu/skills/skill_views.h"
#include "widgets/hero_icon.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class CutsceneWindowBehaviour;
class LevelUpHeroBehavior;
class ProfileInstance;

/// The level badge of the hero window, with the bar that the level-up show drains.
class HeroLvlBehaviour : public Engine::Behaviour {
public:
    static constexpr float barPart = 15;
    static void Describe(Engine::Schema<HeroLvlBehaviour>& s);

    void SetData(uint8_t level);
    uint8_t Level() const { return level; }
    bool canUpgradeByLevel() const { return level < maxLevel; }
    void ToggleBar(bool shown);
    void ResetExp();
    void AnimationToZero(float time);

    Engine::Ref<Engine::Transform> Filler;
    Engine::Ref<Engine::Object> BarObject, UpgradeArrow, effect;
    Engine::Ref<Engine::Text> LvlText, ExpText;

protected:
    void Update() override;

private:
    float timer = 0, allTime = 0;
    Vec2 anchorCurrent{0}, anchorTarget{0};
    uint8_t level = 0, maxLevel = 0;
};

/// An arrow to the previous or next hero, with that hero's name in its colour.
class HeroArrowButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroArrowButtonBehaviour>& s) {
        s.Field("Arrow", &HeroArrowButtonBehaviour::Arrow);
        s.Field("Name", &HeroArrowButtonBehaviour::Name);
    }
    void SetHero(const std::string& name, Engine::Color colour) {
        if (Name) Name->SetName(name, colour);
    }

    Engine::Ref<Engine::Graphic> Arrow;
    Engine::Ref<HeroNameColorBehaviour> Name;
};

/// The bottom bar of the hero window: Select and Upgrade for an owned hero, Buy for one to buy, the arena that
/// unlocks it otherwise; and the two arrows.
class HeroWindowDownButtonsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroWindowDownButtonsBehaviour>& s);

    void InitButtons(const Database::BinaryHero& hero);
    void NeedOpen(int32_t number);
    void NeedBuy();
    void Exists(const Database::BinaryHero& hero, const Database::PlayerProfileHero& owned,
                const ProfileInstance& profile);
    /// An owned, upgradable hero whose next level the player can pay for.
    bool CanUpdate() const;
    bool CanBuy() const;
    void UpdateSelectButtonText(const ProfileInstance& profile);
    void SetLeftArrow(const std::string& name, Engine::Color colour);
    void SetRightArrow(const std::string& name, Engine::Color colour);
    void EnableLeftArrow(bool shown);
    void EnableRightArrow(bool shown);
    void UpgradeButtonVisible(bool shown);
    void DropRewardParticlesForUpgrade();
    const Database::BinaryHero& Hero() const { return binaryHero; }

    Engine::Ref<Engine::Text> ExpValue, selecctedButtonText, ArenaText;
    Engine::Ref<Engine::Object> BuyButton, UpgradeButtonContainer, UpgradeEffect, UseButton, LockedTextObject;
    Engine::Ref<ButtonWithPriceViewBehaviour> UpgradePriceButton, BuyPriceButton;
    Engine::Ref<TarvexButton> UpgradeTarvexButton, SelectButton;
    Engine::Ref<Engine::Graphic> SelectButtonGraphic;
    Engine::Ref<HeroArrowButtonBehaviour> LeftArrow, RightArrow;
    Engine::Ref<Engine::Transform> AccountExpIconRect;

private:
    Database::BinaryHero binaryHero;
    std::optional<Database::PlayerProfileHero> playerHero;
};

/// The hero window: one hero's names, level, six parameter rows, two skills and the bottom bar. While it is open
/// the menu stage shows its hero. Child 0 of the heroes list and child 4 of the main menu.
class HeroWindowBehaviour : public WindowBehaviour, public HeroParamsSource {
public:
    static constexpr float kParamsRefreshDelay = 1.0f;
    static constexpr uint32_t kMaxUpgradeParticles = 10;
    static void Describe(Engine::Schema<HeroWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void Next();
    void Previous();
    void ChooseHero();
    void UpgradeHero();
    void BuyHero();
    void CloseOn();
    void OpenCutsceneWindow();
    void OpenSkills();
    void ChangeAllProgressBarView();
    void TapToClose() {}
    /// After the level-up show's count-up: the window redrawn for the new profile, the upgrade button back.
    void UpdateAfterUp();
    void OnPlayerProfileWait() { UpdateAll(); }
    uint16_t GetCurrentHero() const { return binaryHero.index; }
    uint16_t ChosenHero() const override { return chosenHero; }
    const Database::PlayerProfileHero* PlayerHero() const { return owned ? &playerHero : nullptr; }

    Engine::Ref<HeroWindowDownButtonsBehaviour> DownButtons;
    Engine::Ref<HeroWindowSkillItemBehaviour> skill1, skill2;
    Engine::Ref<Engine::Object> Lock;
    Engine::Ref<HeroNameColorBehaviour> Name;
    Engine::Ref<HeroLvlBehaviour> HeroLvl;
    std::vector<Engine::Ref<HeroParamBehaviour>> HeroParams;
    Engine::Ref<CutsceneWindowBehaviour> cutsceneWindow;
    Engine::Ref<LevelUpHeroBehavior> levelUpHeroBehavior;
    Engine::Ref<Engine::Transform> bunnunPos;
    /// The skills window that a tap on a skill box opens.
    Engine::Ref<WindowBehaviour> skillsWindow;
    /// The content address of the bars' bounds, which the rows rate against.
    std::string statsBarsConfig;

protected:
    void SelfOpen() override;
    void SelfClose() override;
    void OnDestroy() override;

private:
    void UpdateAll();
    void InitData(uint16_t hero);
    void BuildWindow();
    void SetLevel();
    void SetParams();
    void SetSkills();
    void SetButtons();
    void ResetParams();
    void MarkHeroAsViewed(uint16_t hero);
    void Step(const std::optional<uint16_t>& hero);
    void ShowOnStage(uint16_t hero);

    Database::BinaryHero binaryHero;
    Database::MinionOffence heroOffence{};
    Database::MinionDefence heroDefence{};
    Database::MinionSkills heroSkills{};
    Database::PlayerProfileHero playerHero;
    bool owned = false;
    uint16_t chosenHero = 0;
    bool _statsBarsAreReadyForUpgrade = false;
    std::shared_ptr<SettingObject> statsBars_;
    /// Owns the one-time refresh after a purchase.
    Engine::Tracked purchaseWait_;
};

}  // namespace Tarvex::Client
