#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"

namespace Tarvex::Engine {
class Animator;
}

namespace Tarvex::Client {

/// One flag of a side's row: it waves, and burns when its stage is lost, leaving a burnt flag behind.
class BattleFlagAnimationController : public Engine::Behaviour {
public:
    static constexpr float explosionTime = 0.2f;
    static constexpr float effectTimeTime = 3.5f;
    static constexpr float kBlendReached = 0.001f;
    static constexpr float kBlendFollow = 0.01f;

    static void Describe(Engine::Schema<BattleFlagAnimationController>& s);

    /// Shows the burn, swaps the flag for a burnt one, and after 3.5 s in all leaves only the burnt one.
    Engine::Routine BurnEffect();
    /// Standing and waving again; the burnt flag goes.
    void RestoreFlag();
    bool isDestroyed() const { return isDestroyed_; }
    Engine::Object* Destroyed() const { return destroyed_.Get(); }

    Engine::Ref<Engine::Animator> animator;
    Engine::Curve curve = Engine::Curve::Line();
    Engine::Ref<Engine::Object> geometry;
    /// The burnt flag's template address.
    std::string destroyedFlagPrefab;
    Engine::Ref<Engine::Object> particleObj;

protected:
    void Awake() override;
    void Update() override;

private:
    float currentBlendValue = 0;
    float foundBlendValue = 0;
    bool isDestroyed_ = false;
    Engine::Ref<Engine::Object> destroyed_;
};

/// A side's row of flags: flag k burns when that side's hero loses its k-th stage.
class BattleFlagsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleFlagsBehaviour>& s);

    /// Burns flag number `index` (1-based) when it stands; 0, or a number past the row, does nothing.
    void DisableFlag(int index);
    void RestoreFlags();

    std::vector<Engine::Ref<BattleFlagAnimationController>> flags;

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
