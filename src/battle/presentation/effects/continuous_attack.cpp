/*
 * Runs the drain beam: StartAttack takes a line effect from the pool and lights the orb, Update
 * stretches the line between target and attacker each frame, and StopAttack turns the particles
 * off. The _started flag makes repeated starts and stops harmless. The particle base values are
 * shared by all instances, so one beam's setup serves the others.
 */
#include "battle/presentation/effects/continuous_attack.h"

#include <algorithm>

#include "battle/presentation/units/object_pools.h"
#include "client/ui/tarvex_helpers.h"
#include "data/lifetimes.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

namespace {

constexpr Vec3 kUp{0, 1, 0};

}  // namespace

// The particle values of the first drain set up, which every later one scales from: kept for the client's run.
std::vector<ContiniousAtackBehaviour::ParticleData>& ContiniousAtackBehaviour::listToSetup() {
    return Database::ClientLifetime().Of<Database::Held<ContiniousAtackBehaviour, std::vector<ParticleData>>>().value;
}

void ContiniousAtackBehaviour::StartAttack(Engine::Transform& target) {
    // A running attack keeps its target here; ResetTarget is the call that changes it midway.
    if (_started) return;
    _target = Engine::Ref<Engine::Transform>(target);
    StartAttack();
}

void ContiniousAtackBehaviour::StartAttack() {
    if (_started) return;
    _started = true;
    if (currentDrainObject) TarvexHelpers::TurnParticlesOff(*currentDrainObject);
    ObjectPooler* pooler = ObjectPooler::instance();
    // Without a pooler or an effect the attack still counts as started and the orb glows, but
    // Update has no line to place.
    Engine::Object* drain = pooler ? pooler->GetEffect(drainPrefabName) : nullptr;
    currentDrainObject = drain ? Engine::Ref<Engine::Object>(*drain) : Engine::Ref<Engine::Object>();
    if (drain) {
        drain->SetActive(true);
        TarvexHelpers::TurnParticlesOn(*drain);
    }
    if (orbGameObject) TarvexHelpers::TurnParticlesOn(*orbGameObject);
}

void ContiniousAtackBehaviour::ResetTarget(Engine::Transform& target) {
    if (_target.Get() != &target) _target = Engine::Ref<Engine::Transform>(target);
}

void ContiniousAtackBehaviour::StopAttack() {
    if (!_started) return;
    _started = false;
    if (orbGameObject) TarvexHelpers::TurnParticlesOff(*orbGameObject);
    if (currentDrainObject) TarvexHelpers::TurnParticlesOff(*currentDrainObject);
}

void ContiniousAtackBehaviour::Update() {
    // A target that has gone ends the line at once.
    if (!_started || !currentDrainObject) return;
    if (!_target) {
        StopAttack();
        return;
    }
    Engine::Transform& line = currentDrainObject->transform();
    // Both ends are raised by one unit. They are local positions, so the target and the attacker
    // need the same parent space as the line for it to join them.
    const Vec3 from = _target->localPosition() + kUp;
    const Vec3 to = transform().localPosition() + kUp;
    line.SetLocalPosition(from);
    if (Engine::Transform* parent = line.parent()) {
        // LookAt is given a world point, so the local end is converted through the line's parent;
        // without a parent, local and world are the same.
        line.LookAt(parent->TransformPoint(to));
    } else {
        line.LookAt(to);
    }
    SetUpLine(glm::distance(_target->localPosition(), transform().localPosition()));
}

void ContiniousAtackBehaviour::SetUpLine(float distance) {
    auto systems = currentDrainObject->GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include);
    auto& list = listToSetup();
    // The base values are read only while the list is empty. The loop below overwrites the
    // systems' own values, so reading them again would scale an already scaled number.
    if (list.empty()) {
        for (const auto& system : systems) list.push_back({system->lifetimeMultiplier, system->maxParticles});
    }
    // Systems and base values are paired by position, and the shorter of the two lists sets the
    // end.
    for (size_t i = 0; i < systems.size() && i < list.size(); ++i) {
        systems[i]->lifetimeMultiplier = list[i].startLife * distance;
        // A base lifetime of 0.5 and 20 particles at distance 4 become 2 and 80. At distance 0.04
        // the count truncates from 0.8 to 0, and the lower bound makes it 1.
        systems[i]->maxParticles = std::max(1, Truncate<int32_t>(static_cast<float>(list[i].maxParticles) * distance));
    }
}

}  // namespace Tarvex::Client
