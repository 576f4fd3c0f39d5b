#pragma once

#include <string>
#include <vector>

#include "data/database/tutorial_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class BattleSkillBehaviour;
class BattleSkillDragBehaviour;
class TutorialCard;
class TutorialMessageBehaviour;
class TutorialPointerBehaviour;

/// Switches off the row layout that holds the buttons, so that they keep their places while a step moves or hides
/// them. False when there is no button or its parent has no row.
bool FreezeSkillRow(const Engine::Object* firstButton);

/// Teaches dragging a hero skill onto a point: it shows the battlefield's skill drag buttons, chooses the one of
/// skill `param_0` (whose next use may be fixed at the event's field point) and marks that point on the field.
class TutorialSkillHardCode : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialSkillHardCode>& s);

    void ShowSkills();
    /// The marker, inactive, on the field.
    void ShowSkillPlace();
    /// The marker's model at the event's field point, and the marker shown.
    void SetupDragBehaviour();
    void ShowSkill() {}
    void ShowHand() {}

    BattleSkillDragBehaviour* chosenSkill() const { return chosenSkill_.Get(); }
    const std::vector<Engine::Ref<BattleSkillDragBehaviour>>& skills() const { return skills_; }
    Engine::Object* marker() const { return skillUsePlaceInstance.Get(); }

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    bool isFixedPosition = false;
    std::string skillPlacePrefab;

protected:
    void OnDestroy() override;

private:
    Database::BinaryTutorialEvent Event() const;

    std::vector<Engine::Ref<BattleSkillDragBehaviour>> skills_;
    Engine::Ref<BattleSkillDragBehaviour> chosenSkill_;
    Engine::Ref<Engine::Object> skillUsePlaceInstance;
};

/// Teaches tapping a hero skill: it shows the battlefield's skill buttons with all but skill `param_0` greyed, puts
/// a proxy card with that skill's icon in the button's place and a hand on it; lifting the finger from the proxy
/// uses the skill and sends the tutorial tap.
class TutorialTapSkill : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialTapSkill>& s);

    void ShowSkills();
    void ShowHand();
    /// The proxy card, simple and hidden, with the chosen skill's icon.
    void ShowSkill();
    void SetupDragBehaviour() { OnSkillDone(); }
    /// The proxy takes the button's place and waits for the tap.
    void OnSkillDone();
    void OnSkillClick();
    void DoSkillApply();

    BattleSkillBehaviour* chosenSkill() const { return chosenSkill_.Get(); }
    const std::vector<Engine::Ref<BattleSkillBehaviour>>& skills() const { return skills_; }
    TutorialCard* proxy() const { return tutorialSkillInstance.Get(); }
    TutorialPointerBehaviour* pointer() const { return pointerPrefabInstance.Get(); }

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    std::string handPrefab;
    std::string tutorialCardPrefab;

private:
    Database::BinaryTutorialEvent Event() const;
    void Grey(bool gray);

    std::vector<Engine::Ref<BattleSkillBehaviour>> skills_;
    Engine::Ref<BattleSkillBehaviour> chosenSkill_;
    Engine::Ref<TutorialPointerBehaviour> pointerPrefabInstance;
    Engine::Ref<TutorialCard> tutorialSkillInstance;
};

}  // namespace Tarvex::Client
