#pragma once

#include <vector>

#include "battle/interface/skills/battle_skill_behaviour.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "data/lifetimes.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The row of hero skill buttons that the tutorial battles' scripted steps use, on the battlefield: nothing in
/// other battles. In a tutorial battle its buttons take the own hero's two skills once the battle's description has
/// come; the drag buttons show in a tutorial battle that is flagged sandbox, where a step lets the player aim one,
/// always ready, before the fight and while the battle pauses for the step; the touch buttons stay hidden until a
/// step shows them.
class TutorialSkillRowBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialSkillRowBehaviour>& s) {
        s.Field("row", &TutorialSkillRowBehaviour::row);
        s.Field("dragSkills", &TutorialSkillRowBehaviour::dragSkills);
        s.Field("touchSkills", &TutorialSkillRowBehaviour::touchSkills);
    }

    /// Whether the buttons took this battle's skills: fresh in each battle, since the field may serve several.
    static bool& initialised() {
        return Database::BattleLifetime().Of<Database::Held<TutorialSkillRowBehaviour, bool>>().value;
    }
    /// Whether the drag buttons show: in a battle flagged sandbox, before the fight or in a pause.
    static bool Aiming(const Database::BattleInstance& battle);

    Engine::Ref<Engine::Object> row;
    std::vector<Engine::Ref<BattleSkillDragBehaviour>> dragSkills;
    std::vector<Engine::Ref<BattleSkillBehaviour>> touchSkills;

protected:
    void Awake() override;
    void Update() override;

private:
    void Init(const Database::BinarySkill& first, const Database::BinarySkill& second);
};

}  // namespace Tarvex::Client
