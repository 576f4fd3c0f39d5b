#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/skill_param_type.h"
#include "data/database/unit_tables.h"
#include "data/profile/player_profile.h"
#include "engine/animation/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// The shown parameters of a skill, in their configured order.
using SkillParams = std::vector<std::pair<Database::SkillParamType, std::string>>;

/// The configured parameters of the skill at the level, with their texts.
SkillParams SkillParamValues(const Database::BinarySkill& skill, uint8_t level);
/// The last bracketed part of a skill title ("[Name]"), or none.
std::optional<std::string> BracketedTitle(const std::string& title);
/// A description's first two sentences on two lines, without their full stops; one without a full stop once.
std::string TwoLineDescription(const std::string& description);

/// A skill's icon in its frame; grey for a hero the player does not own.
class SkillViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SkillViewBehaviour>& s);
    void Init(const Database::BinarySkill& skill);
    void MakeGray(bool toggle);

    Engine::Ref<Engine::UiImage> Icon;
    Engine::Ref<Engine::Graphic> Frame;
};

/// One parameter of a skill: its icon, title, and the value with its unit.
class SkillParametrBehavior : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SkillParametrBehavior>& s);
    void SetData(Database::SkillParamType type, const std::string& value);
    void ViewData(Database::SkillParamType type, const std::string& value);
    /// The leading digits of the value text as a number; 0 for none (a text starting with "x" or "-").
    float PrevValue() const;
    /// The stored value as a number; 0 when it does not read.
    float NextValue() const;
    std::string GetStrAddData() const;
    Database::SkillParamType Type() const { return type; }
    const std::string& StoredValue() const { return value; }

    Engine::Ref<Engine::UiImage> icon;
    Engine::Ref<Engine::Text> title, parametrValue;

private:
    Database::SkillParamType type = Database::SkillParamType::Lvl;
    std::string value;
};

/// Deletes the rows under `parent` and makes one from `rowTemplate` a parameter.
std::vector<Engine::Ref<SkillParametrBehavior>> MakeRows(Engine::Behaviour& owner, Engine::Object* parent,
                                                         const std::string& rowTemplate, const SkillParams& params);

/// The short list of a skill's parameters under a skill box of the hero window.
class ShortInfoSkillView : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShortInfoSkillView>& s);
    void SetData(const Database::BinarySkill& skill, uint8_t level);

    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Object> parametersLayout;
    std::string rowTemplate;
};

/// A skill box: the icon, the title and, for an owned hero, the short parameter list; a lock otherwise.
class HeroWindowSkillItemBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroWindowSkillItemBehaviour>& s);
    void Init(uint16_t index, const Database::PlayerProfileHero* playerHero);

    Engine::Ref<SkillViewBehaviour> view;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<ShortInfoSkillView> shortInfo;
    Engine::Ref<Engine::Object> Lock, paramsLayout;
};

/// The full panel of one skill in the skills window: title, two-line description, parameter rows and the upgrade
/// button, which leads to the shop's loot boxes once the hero has reached the account level.
class FullSkillInfoBehavior : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FullSkillInfoBehavior>& s);

    void SetData(const std::string& titleKey, const std::string& descriptionKey,
                 const Database::PlayerProfileHero* playerHero);
    void Upd(uint8_t level);
    void AddSkillParametr(Database::SkillParamType type, const std::string& value);
    /// The hero's level is below the account level.
    bool CanUpdate() const;
    void UpdateButtonView(bool canUpdate);
    void SetSkillTitle(const std::string& text);
    void SetSkillDescription(const std::string& text);
    const std::vector<Engine::Ref<SkillParametrBehavior>>& Rows() const { return tempParams; }
    /// The animators of the rows that the upgrade show plays; the rows' own.
    std::vector<Engine::Ref<Engine::Animator>> GetParams() const;

    Engine::Ref<Engine::Text> title, description, freeText;
    /// The hero's level, whose digit the skill show punches.
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Object> parametrsParent, upgradeEffect;
    std::string rowTemplate;
    Engine::Ref<ButtonWithPriceViewBehaviour> upgradeButton;
    uint16_t heroLevel = 1;

private:
    void SetAllSkillParametrs();

    SkillParams parametrs;
    std::vector<Engine::Ref<SkillParametrBehavior>> tempParams;
    std::string titleStr, descriptionStr;
};

/// The skills window, a pop-up over the hero window or the main menu: the hero's two skills with their full
/// panels. A profile update rebuilds the hero data and refills the rows in place.
class SkillWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<SkillWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void MissClick();
    void InitData(uint16_t hero);
    void SetSkills();
    void SkillAdditionalData();
    void SkillUpdAdditionalData();
    void UpdateAll();
    void UpdateSkill1() { UpdateSkill(0); }
    void UpdateSkill2() { UpdateSkill(1); }
    uint16_t ChosenHero() const { return chosenHero; }

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<Engine::Text> mainTitle;
    Engine::Ref<HeroWindowSkillItemBehaviour> skill1, skill2;
    std::vector<Engine::Ref<FullSkillInfoBehavior>> fullSkills;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void UpdateSkill(size_t slot);
    template <class F>
    void ForSkills(F&& f);
    const Database::PlayerProfileHero* Owned() const { return owned ? &playerHero : nullptr; }

    Database::BinaryHero binaryHero;
    Database::MinionSkills heroSkills{};
    Database::PlayerProfileHero playerHero;
    bool owned = false;
    uint16_t chosenHero = 0;
};

}  // namespace Tarvex::Client
