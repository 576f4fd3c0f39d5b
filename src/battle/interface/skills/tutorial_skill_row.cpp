#include "battle/interface/skills/tutorial_skill_row.h"

#include "battle/interface/screens/battle_instance_interface.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

void TutorialSkillRowBehaviour::Awake() {
    if (row) row->SetActive(false);
    for (const Engine::Ref<BattleSkillBehaviour>& skill : touchSkills) {
        if (skill) skill->object().SetActive(false);
    }
}

void TutorialSkillRowBehaviour::Update() {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    if (!root) return;
    const std::optional<Database::BattleInstance> battle = root->Battle();
    // A tutorial battle's record goes at its result: the buttons go with it, and stay off past the fight.
    if (!battle || battle->status >= Database::BattleInstanceStatus::Result) {
        if (row && row->activeSelf()) row->SetActive(false);
        return;
    }
    if (!battle->isTutorial) {
        // A field that served a tutorial battle keeps none of its buttons for the next battle.
        if (row && row->activeSelf()) row->SetActive(false);
        return;
    }
    if (!initialised()) {
        const auto& skills = root->HeroSkills();
        if (!skills) return;
        Init(skills->first, skills->second);
    }
    if (row && !row->activeSelf()) row->SetActive(true);
    const bool aiming = Aiming(*battle);
    for (size_t index = 0; index < dragSkills.size() && index < 2; ++index) {
        BattleSkillDragBehaviour* skill = dragSkills[index].Get();
        if (!skill) continue;
        if (skill->object().activeSelf() != aiming) skill->object().SetActive(aiming);
        // In a sandbox the timer does not hold a use back: the buttons show ready.
        if (aiming) skill->UpdateSkill(0, 0, 1, battle->status);
    }
}

bool TutorialSkillRowBehaviour::Aiming(const Database::BattleInstance& battle) {
    using Database::BattleInstanceStatus;
    return battle.isSandbox &&
           (battle.status <= BattleInstanceStatus::Prepare || battle.status == BattleInstanceStatus::Pause);
}

void TutorialSkillRowBehaviour::Init(const Database::BinarySkill& first, const Database::BinarySkill& second) {
    initialised() = true;
    if (row) row->SetActive(true);
    // A step of an earlier battle on this field stopped the row's layout: it lays the buttons out again.
    for (const Engine::Ref<BattleSkillDragBehaviour>& skill : dragSkills) {
        if (!skill || !skill->object().parent()) continue;
        if (const auto layout = skill->object().parent()->Get<Engine::HorizontalLayoutGroup>())
            layout->SetEnabled(true);
        break;
    }
    const Database::BinarySkill* records[] = {&first, &second};
    for (size_t index = 0; index < dragSkills.size(); ++index) {
        BattleSkillDragBehaviour* skill = dragSkills[index].Get();
        if (!skill) continue;
        skill->SkillIndex(static_cast<int>(index));
        skill->object().SetActive(false);
        if (index < 2) skill->InitSkillView(*records[index]);
    }
    // A button wakes once shown: each takes its record awake and its place in the row, then waits hidden for its
    // step, which stops the row's layout before it shows them.
    std::vector<BattleSkillBehaviour*> woken;
    for (size_t index = 0; index < touchSkills.size() && index < 2; ++index) {
        BattleSkillBehaviour* skill = touchSkills[index].Get();
        if (!skill) continue;
        skill->_index = static_cast<uint8_t>(index);
        skill->object().SetActive(true);
        skill->InitSkillView(*records[index]);
        woken.push_back(skill);
    }
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
    for (BattleSkillBehaviour* skill : woken) skill->object().SetActive(false);
}

}  // namespace Tarvex::Client
