#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/system.h"

namespace Tarvex::Engine {
class Animator;
}

// One small system per state tag drives the animators of the bound minions carrying that tag, every frame: the
// state's bool, the playback speed from the replicated speeds, and for attacks when the clip restarts and when a
// ranged unit fires. Each unit template's animator offers the bools "Landing", "Stand", "Walk", "Attack",
// "InstantAttack", "Death", "Skill1", "Skill2", "Celebrating" and the states "Attack", "Walk" and "Death".
namespace Tarvex::Client {

struct MyExtensionAnimator {
    /// Clears "Landing", "Stand", "Attack", "Walk", "Death", "Skill1" and "Skill2", in that order, but `exclude`.
    /// "InstantAttack" and "Celebrating" are left alone.
    static void ResetBools(Engine::Animator& animator, std::string_view exclude);
};

/// The base of the systems that only set their state's bool and a speed.
class AnimatorStateSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

protected:
    /// The entities whose tag is `Tag`, bound to an object with an animator.
    template <class Tag>
    void Follow();
    template <class Tag, class Apply>
    void ForEach(Apply&& apply);
};

class MinionStateSpawningSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

class MinionStateWaitingSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Walks at the replicated move speed (percent).
class MinionStateNavigateSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Stands frozen.
class MinionStateParalizeSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

class MinionStateDeathSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Starts a skill's clip once per skill state.
class MinionStateSkillsSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// The victory pose. One celebrating unit a frame moves on to disposal.
class MinionStateCelebratingSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Restarts the attack clip in step with the replicated attack cycle and aims a ranged unit at its target.
class MinionStateAttackSystem : public AnimatorStateSystem {
public:
    /// The attack charge seen at the last restart decision, per replication index.
    const std::array<uint16_t, 264>& previousCharges() const { return previousCharges_; }
    void Clear() { previousCharges_.fill(0); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::array<uint16_t, 264> previousCharges_{};
};

/// A ranged unit between attacks: stands once its attack clip has run, and fires once a charge while it runs.
class MinionStateChargeSystem : public AnimatorStateSystem {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
