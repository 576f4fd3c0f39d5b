#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// The pale beam of a unit that drains its target: a pooled line effect stretched from the target to the attacker,
// with the attacker's orb glowing while it drains.
namespace Tarvex::Client {

class ContiniousAtackBehaviour : public Engine::Behaviour {
public:
    /// One particle system of the line at unit distance.
    struct ParticleData {
        float startLife = 1;
        int32_t maxParticles = 1;
        bool operator==(const ParticleData&) const = default;
    };

    static void Describe(Engine::Schema<ContiniousAtackBehaviour>& s) {
        s.Field("drainPrefabName", &ContiniousAtackBehaviour::drainPrefabName);
        s.Field("orbGameObject", &ContiniousAtackBehaviour::orbGameObject);
    }

    void StartAttack(Engine::Transform& target);
    void StartAttack();
    void ResetTarget(Engine::Transform& target);
    void StopAttack();
    bool started() const { return _started; }

    /// Filled once, from the first line effect ever set up, and kept.
    static std::vector<ParticleData>& listToSetup();

    std::string drainPrefabName;
    Engine::Ref<Engine::Object> orbGameObject;
    Engine::Ref<Engine::Object> currentDrainObject;

protected:
    void Update() override;

private:
    void SetUpLine(float distance);

    Engine::Ref<Engine::Transform> _target;
    bool _started = false;
};

}  // namespace Tarvex::Client
