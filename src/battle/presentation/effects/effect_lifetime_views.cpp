/*
 * Times, scales and ends effect objects. The parts that depend on design data look up the records
 * of the linked entity, then set a scale or start a routine; when a record is missing they return
 * early. The parts that end themselves keep a small state, a timer or a flag, and test it in
 * Update. Work done in OnEnable is repeated each time an object is enabled again, while work done
 * in Start is not. A speech bubble takes two classes: BubbleLifetime asks the animator to close,
 * and AnimationAutoDestroy destroys the object.
 */
#include "battle/presentation/effects/effect_lifetime_views.h"

#include "battle/presentation/effects/linked_records.h"
#include "battle/presentation/effects/particles_ex.h"
#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/client_world.h"
#include "client/audio/unit_sounds.h"
#include "data/battle/minion_records.h"
#include "data/database/records.h"
#include "data/database/unit_tables.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

// Turns the whole milliseconds of the design records into seconds: a delay of 1500 becomes 1.5.
constexpr float kMillis = 0.001f;
constexpr float kLoopSeconds = 1;
constexpr Vec3 kFollowShift{0, 0, -0.5f};

/// Whether the unit on the replication index belongs to the opponent; empty when there is none bound.
std::optional<bool> IsEnemyUnit(uint8_t index) {
    ClientWorld* world = ClientWorld::Instance();
    auto* buckets = world ? world->GetExistingSystem<BattleBucketsSystem>() : nullptr;
    const MinionClientBucket* bucket = buckets ? buckets->Minions().Find(index) : nullptr;
    // A bucket can outlast its entity, so the entity is checked before its components are read.
    if (!bucket || !world->IsAlive(bucket->entity)) return std::nullopt;
    const SceneTransform* bound = world->Find<SceneTransform>(bucket->entity);
    if (!bound || !bound->object) return std::nullopt;
    // The side panel has the first say; the driver is asked only when the unit has no panel.
    if (auto panel = bound->object->GetInChildren<UnitSidePanel>(Engine::Inactive::Include)) return panel->IsEnemy();
    if (auto driver = bound->object->Get<MinionInitBehaviour>()) return driver->IsEnemy();
    return std::nullopt;
}

/// The object and every active object below it.
void SetScaleOfActive(Engine::Object& object, Vec3 scale) {
    object.transform().SetLocalScale(scale);
    for (const auto& child : object.children()) {
        // An inactive child is skipped with everything below it, so active objects under it keep
        // their own scale.
        if (child->activeSelf()) SetScaleOfActive(*child, scale);
    }
}

void ScaleToRadius(const Engine::Object& object, Engine::Transform& view) {
    // The radius becomes the scale on all three axes, so the view fits when it is modelled with
    // radius 1. Without a record the scale is left alone.
    if (const auto* radius = LinkedRecord<Database::EffectRadius>(object)) view.SetLocalScale(Vec3(radius->radius));
}

}  // namespace

// ---- from the entity ----

void EffectDelay::OnEnable() {
    _particles = Particles ? Particles->Get<Engine::ParticleSystem>() : Engine::Ref<Engine::ParticleSystem>();
    if (!_particles) return;
    // The stop comes before the lookup, so particles that would play on their own are held back
    // first. If no record is found, they stay stopped.
    _particles->Stop(true);
    const auto* repl = LinkedRecord<Database::EntityDatabase>(object());
    const Database::BinaryEffect* effect = repl ? Database::Effects::Instance().Find(repl->db) : nullptr;
    if (!effect) return;
    StartRoutine(PlayLater(static_cast<float>(effect->delay) * kMillis));
}

Engine::Routine EffectDelay::PlayLater(float seconds) {
    // A delay of 0 still waits for the next frame.
    co_await Engine::NextFrame();
    // The frame already waited for counts as one step and is taken off the delay. A delay of one
    // step or less plays right after that frame.
    if (seconds > Engine::GameTime::kStep) co_await Engine::Seconds(seconds - Engine::GameTime::kStep);
    // The particle system may have gone during the wait, so the reference is tested again.
    if (_particles) _particles->Play(true);
}

void EffectDurationBehaviour::Start() {
    const auto* repl = LinkedRecord<Database::EntityDatabase>(object());
    const auto* data = LinkedRecord<Database::EffectData>(object());
    const Database::BinaryEffect* effect = repl ? Database::Effects::Instance().Find(repl->db) : nullptr;
    if (!effect || !data) return;
    // The fraction is cut off and the result is held in 16 bits, which limits the duration to
    // 65535 ms. A value of 2500 gives 2.5 seconds, while 70000 would wrap to 4464.
    const auto duration = static_cast<uint16_t>(Truncate<int32_t>(effect->duration._value(data->level)));
    StartRoutine(StopLater(static_cast<float>(duration) * kMillis));
}

Engine::Routine EffectDurationBehaviour::StopLater(float seconds) {
    co_await Engine::Seconds(seconds);
    if (auto particles = object().GetInChildren<Engine::ParticleSystem>(Engine::Inactive::Include))
        particles->Stop(true);
}

void EffectEnemyScale::OnEnable() {
    const auto* data = LinkedRecord<Database::EffectData>(object());
    if (!data) return;
    Vec3 at = transform().position();
    at.y = kHeight;
    transform().SetPosition(at);
    const std::optional<bool> enemy = IsEnemyUnit(data->source);
    if (!enemy) return;
    // The scale is written for the player's own units too, since a reused object may still be
    // mirrored from its last use.
    const Vec3 scale{*enemy ? -1.f : 1.f, 1, 1};
    SetScaleOfActive(object(), scale);
}

void EffectRadius::OnEnable() {
    if (!radiusView) radiusView = Engine::Ref<Engine::Transform>(transform());
    ScaleToRadius(object(), *radiusView);
}

void DebugAura::OnEnable() { ScaleToRadius(object(), transform()); }

// ---- their own end ----

void EffectSelfDestroy::Start() { particleSystems_ = object().GetAll<Engine::ParticleSystem>(); }

void EffectSelfDestroy::Update() {
    // Start collects only the systems on this very object, not on its children. With none there,
    // the object goes at the first update.
    if (particleSystems_.empty()) {
        Engine::Destroy(object());
        return;
    }
    for (const auto& system : particleSystems_) {
        if (!system) continue;
        // Before the first particle appears the count is 0 as well. This flag keeps that start
        // from being taken for the end.
        if (!inited_) {
            if (system->particleCount() > 0) {
                inited_ = true;
                return;
            }
            continue;
        }
        if (system->particleCount() == 0) {
            Engine::Destroy(object());
            return;
        }
    }
}

void ParticlesLoopOff::Update() {
    Timer += time().delta;
    if (Timer <= kLoopSeconds) return;
    Timer = 0;
    // Only active systems are looked at. If there are none at this tick, no destruction is ordered
    // and the search is repeated about a second later.
    for (const auto& system : object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Skip)) {
        system->looping = false;
        Engine::Destroy(object(), kLoopSeconds);
    }
}

void ParticleSystemControlBehaviour::OnEnable() {
    // Refilled at each enabling, so a reused object gets its full time again.
    leftTime = minDieTime;
    for (const auto& system : object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
        system->Play(false);
    }
}

void ParticleSystemControlBehaviour::Update() {
    // Local positions are copied, so the two objects line up only when their parents share the
    // same frame. A unit at (2, 0, 3) puts this object at (2, 0, 2.5).
    if (followTransform) transform().SetLocalPosition(followTransform->localPosition() + kFollowShift);
    leftTime -= time().delta;
    if (leftTime > 0) return;
    for (const auto& system : object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
        system->Stop(false);
    }
}

void AnimationAutoDestroy::Update() {
    if (!animator_) {
        // The animator is looked for in Update until it is found, and Animator() returns null up
        // to then.
        animator_ = object().Get<Engine::Animator>();
        return;
    }
    if (animator_->IsInState("Destroy")) Engine::Destroy(object());
}

void BubbleLifetime::Start() {
    if (startOnAwake) InitLifetime();
}

void BubbleLifetime::InitLifetime() {
    if (started_) return;
    started_ = true;
    // Lifetime is read at this moment; changing it later does not affect a running countdown.
    leftTime_ = Lifetime;
}

void BubbleLifetime::Update() {
    if (!started_ || finished_) return;
    leftTime_ -= time().delta;
    if (leftTime_ > 0) return;
    // Set before the trigger, so that "Close" is sent at most once.
    finished_ = true;
    if (animationAutoDestroy && animationAutoDestroy->Animator()) animationAutoDestroy->Animator()->SetTrigger("Close");
}

void SkillEffect::Describe(Engine::Schema<SkillEffect>& s) {
    s.Field("effectsArr_1", &SkillEffect::effectsArr_1);
    s.Field("effectsArr_2", &SkillEffect::effectsArr_2);
    s.Field("effectsArr_3", &SkillEffect::effectsArr_3);
    s.Operation("PlaySkillEffect_1", &SkillEffect::PlaySkillEffect_1);
    s.Operation("PlaySkillEffect_2", &SkillEffect::PlaySkillEffect_2);
    s.Operation("PlaySkillEffect_3", &SkillEffect::PlaySkillEffect_3);
}

void SkillEffect::Play(const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems) {
    for (const auto& system : systems) {
        // Empty entries in a group are allowed and skipped.
        if (system) ParticlesSystemEx::ResetAndPlay(*system);
    }
}

}  // namespace Tarvex::Client
