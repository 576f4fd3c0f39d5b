#pragma once

#include <string>
#include <vector>

#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The sandbox's row of hero skill buttons: one from `SandboxSkillPrefab` for every skill of the sandbox's skill
/// row, each sending its position in the row as its index, and all of them always ready.
class SandboxSkillsListBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SandboxSkillsListBehaviour>& s) {
        s.Field("SandboxSkillPrefab", &SandboxSkillsListBehaviour::SandboxSkillPrefab);
    }

    const std::vector<Engine::Ref<BattleSkillDragBehaviour>>& skillBehaviours() const { return skillBehaviours_; }

    std::string SandboxSkillPrefab;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<BattleSkillDragBehaviour>> skillBehaviours_;
};

/// Which of a hero's two skills are ready.
class SkillsPositionsBehaviour : public Engine::Behaviour {
public:
    enum class State { NotReady = 0, FirstSkillReady = 1, SecondSkillReady = 2, BoothReady = 3 };

    static void Describe(Engine::Schema<SkillsPositionsBehaviour>& s) {
        s.Field("skill1", &SkillsPositionsBehaviour::skill1);
        s.Field("skill2", &SkillsPositionsBehaviour::skill2);
        s.Field("dragSkill1", &SkillsPositionsBehaviour::dragSkill1);
        s.Field("dragSkill2", &SkillsPositionsBehaviour::dragSkill2);
    }

    /// Marks it initialised and keeps the two rectangles' anchored positions.
    void Init();
    /// Only once initialised: both timers at 0 is BoothReady, else the one at 0, else NotReady.
    void UpdateSkillsPositions(int skill1Timer, int skill2Timer);
    State state() const { return state_; }

    Engine::Ref<Engine::Transform> skill1, skill2;
    Engine::Ref<BattleSkillDragBehaviour> dragSkill1, dragSkill2;

private:
    State state_ = State::NotReady;
    bool inited = false;
    Vec2 startPosSkill1{0}, startPosSkill2{0};
};

}  // namespace Tarvex::Client
