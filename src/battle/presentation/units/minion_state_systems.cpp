/*
 * Turns the state tags on minion entities into animator bools and speeds and, for attackers, into
 * hit sounds and ranged shots. Follow lets a system update only while some entity carries its tag,
 * and ForEach hands each such entity's animator to the state's function. The attack and charge
 * systems work as a pair through StateCharged: the charge system adds it when it fires a shot, and
 * the attack system removes it so that the next attack can fire. The celebrating system also moves
 * an entity on to StateDispose.
 */
#include "battle/presentation/units/minion_state_systems.h"

#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/minion_state_tags.h"
#include "battle/presentation/units/unit_links.h"
#include "client/audio/unit_sounds.h"
#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "engine/animation/animator.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionOffence;
using Engine::Animator;

namespace {

constexpr float kPercent = 0.01f;
constexpr std::string_view kAttackState = "Attack";
constexpr std::string_view kWalkState = "Walk";
constexpr std::string_view kDeathState = "Death";

std::optional<MinionOffence> OffenceOf(uint16_t db) {
    return Database::Components::Instance().Get<MinionOffence>().Find(db);
}

/// The object of the minion on `index`, when that minion is bound.
Engine::Ref<Engine::Object> TargetObject(Engine::World& world, uint8_t index) {
    // Each step can end in an empty reference: no bucket on the index, an entity already gone
    // while its bucket remains, or no scene link. Callers test the result before they aim.
    const MinionClientBucket* bucket = world.GetOrCreateSystem<BattleBucketsSystem>().Minions().Find(index);
    if (!bucket || !world.IsAlive(bucket->entity)) return {};
    const SceneTransform* transform = world.Find<SceneTransform>(bucket->entity);
    return transform ? transform->object : Engine::Ref<Engine::Object>{};
}

/// Sets the state's bool alone among the reset bools.
void Only(Animator& animator, std::string_view name) {
    MyExtensionAnimator::ResetBools(animator, name);
    animator.SetBool(name, true);
}

}  // namespace

void MyExtensionAnimator::ResetBools(Animator& animator, std::string_view exclude) {
    // InstantAttack and Celebrating are not in this list, so the systems that use them write them
    // directly. The excluded bool keeps its value rather than dropping to false for a moment.
    for (const std::string_view name : {"Landing", "Stand", "Attack", "Walk", "Death", "Skill1", "Skill2"}) {
        if (name != exclude) animator.SetBool(name, false);
    }
}

template <class Tag>
void AnimatorStateSystem::Follow() {
    RequireForUpdate(world().With<MinionData, UnitAnimator>().And<SceneTransform, Tag>());
}

template <class Tag, class Apply>
void AnimatorStateSystem::ForEach(Apply&& apply) {
    world().With<MinionData, UnitAnimator>().template And<SceneTransform, Tag>().Each(
        [&](Engine::Entity entity, MinionData& minion, UnitAnimator& link) {
            // An entity can match the query while its link holds no animator; it is then passed
            // over.
            if (Animator* animator = link.part.Get()) apply(entity, minion, *animator);
        });
}

void MinionStateSpawningSystem::OnCreate() { Follow<StateSpawning>(); }
void MinionStateSpawningSystem::OnUpdate() {
    ForEach<StateSpawning>([](Engine::Entity, MinionData&, Animator& animator) { Only(animator, "Landing"); });
}

void MinionStateWaitingSystem::OnCreate() { Follow<StateWaiting>(); }
void MinionStateWaitingSystem::OnUpdate() {
    ForEach<StateWaiting>([](Engine::Entity, MinionData&, Animator& animator) {
        Only(animator, "Stand");
        // Undoes the speed that walking, attacking or paralysis left on the animator.
        animator.speed = 1;
    });
}

void MinionStateNavigateSystem::OnCreate() { Follow<StateNavigate>(); }
void MinionStateNavigateSystem::OnUpdate() {
    ForEach<StateNavigate>([](Engine::Entity, MinionData& minion, Animator& animator) {
        Only(animator, "Walk");
        // mspeed is a percentage: 150 plays the walk at 1.5, and 0 holds it still.
        animator.speed = static_cast<float>(minion.mspeed) * kPercent;
    });
}

void MinionStateParalizeSystem::OnCreate() { Follow<StateParalize>(); }
void MinionStateParalizeSystem::OnUpdate() {
    ForEach<StateParalize>([](Engine::Entity, MinionData&, Animator& animator) {
        Only(animator, "Stand");
        animator.speed = 0;
    });
}

void MinionStateDeathSystem::OnCreate() { Follow<Database::StateDeath>(); }
void MinionStateDeathSystem::OnUpdate() {
    ForEach<Database::StateDeath>([](Engine::Entity, MinionData&, Animator& animator) {
        // The Death bool is left as it is; the state is entered by Play and not through a bool.
        MyExtensionAnimator::ResetBools(animator, "Death");
        animator.Play(kDeathState);
    });
}

void MinionStateSkillsSystem::OnCreate() {
    RequireAnyForUpdate({world().With<MinionData, UnitAnimator>().And<SceneTransform, EntityDatabase, StateSkill1>(),
                         world().With<MinionData, UnitAnimator>().And<SceneTransform, EntityDatabase, StateSkill2>()});
}
void MinionStateSkillsSystem::OnUpdate() {
    const auto start = [](std::string_view skill) {
        return [skill](Engine::Entity, MinionData&, Animator& animator) {
            // The bool marks a skill already started, so later updates do not write the speed and
            // the bools again.
            if (animator.GetBool(skill)) return;
            animator.speed = 1;
            Only(animator, skill);
        };
    };
    ForEach<StateSkill1>(start("Skill1"));
    ForEach<StateSkill2>(start("Skill2"));
}

void MinionStateCelebratingSystem::OnCreate() {
    RequireForUpdate(world().With<MinionData, UnitAnimator>().And<SceneTransform, UnitSounds, StateCelebrating>());
}
void MinionStateCelebratingSystem::OnUpdate() {
    Engine::World& world = this->world();
    const auto celebrating = world.With<MinionData, UnitAnimator, UnitSounds>().And<SceneTransform, StateCelebrating>();
    const std::vector<Engine::Entity> entities = celebrating.Entities();
    celebrating.Each([](MinionData&, UnitAnimator& animator, UnitSounds& sounds) {
        if (MinionSoundManager* manager = sounds.part.Get()) manager->StopStepsSFX();
        if (Animator* found = animator.part.Get()) {
            MyExtensionAnimator::ResetBools(*found, "");
            found->SetBool("Celebrating", true);
        }
    });
    if (entities.empty()) return;
    // The tags change after the loop over the query. One entity moves on per update, so three that
    // celebrate together need three updates; the others keep their tag and are found again.
    world.Remove<StateCelebrating>(entities.front());
    world.Remove<StateAlive>(entities.front());
    world.Add(entities.front(), StateDispose{});
}

void MinionStateAttackSystem::OnCreate() {
    RequireForUpdate(
        world().With<MinionData, UnitAnimator>().And<SceneTransform, EntityDatabase, UnitSounds, StateAttack>());
}
void MinionStateAttackSystem::OnUpdate() {
    Engine::World& world = this->world();
    world.With<MinionData, UnitAnimator, EntityDatabase>().And<SceneTransform, UnitSounds, StateAttack>().Each(
        [&](Engine::Entity entity, MinionData& minion, UnitAnimator& link, EntityDatabase& repl) {
            Animator* animator = link.part.Get();
            if (!animator) return;
            const bool isAttack = animator->IsInState(kAttackState);
            const uint16_t previous = previousCharges_[repl.index];
            if (const auto offence = OffenceOf(repl.db)) {
                // Outside the Attack state the clip counts as 0, so a first attack with a positive
                // duration takes the short branch and starts there. Once in Attack the real length
                // decides: with duration 1500, a clip of 0.8 is short and one of 2.0 is long.
                const float clip = isAttack ? animator->currentStateLength() : 0.f;
                // Clears the mark of the last shot, so MinionStateChargeSystem can fire again.
                world.Remove<StateCharged>(entity);
                const uint16_t hitTime = Database::_hittime(*offence, minion.aspeed);
                if (clip < static_cast<float>(offence->duration) / 1000.f) {
                    // A clip shorter than the cycle is started again, with its sound, until the cycle's hit moment.
                    if (!isAttack && minion.acharge < hitTime) {
                        Only(*animator, "Attack");
                        if (MinionSoundManager* sounds = LinkedPart<MinionSoundManager>(world, entity))
                            sounds->PlayHit();
                    }
                } else {
                    // A clip as long as the cycle restarts when a new cycle began after the last frame passed the hit.
                    Only(*animator, "Attack");
                    // With duration 1000 and hitTime 400, a kept charge of 900 followed by 50
                    // means a new cycle and gives true; 300 followed by 350 is still the same
                    // cycle and gives false.
                    animator->SetBool("InstantAttack",
                                      previous < offence->duration && previous > hitTime && minion.acharge < hitTime);
                    previousCharges_[repl.index] = minion.acharge;
                }
            }
            animator->speed = static_cast<float>(minion.aspeed) * kPercent;
            const Engine::Ref<Engine::Object> target = TargetObject(world, minion.atarget);
            RangedShot* shot = LinkedPart<RangedShot>(world, entity);
            // This only aims, again on each update because atarget can change; the charge system
            // fires the shot.
            if (target && shot) shot->SetTarget(target);
        });
}

void MinionStateChargeSystem::OnCreate() {
    RequireForUpdate(world().With<MinionData, UnitAnimator>().And<SceneTransform, EntityDatabase, StateCharge>());
}
void MinionStateChargeSystem::OnUpdate() {
    Engine::World& world = this->world();
    world.With<MinionData, UnitAnimator, EntityDatabase>().And<SceneTransform, StateCharge>().Each(
        [&](Engine::Entity entity, MinionData& minion, UnitAnimator& link, EntityDatabase& repl) {
            Animator* animator = link.part.Get();
            const auto offence = OffenceOf(repl.db);
            if (!animator || !offence) return;
            const bool isAttack = animator->IsInState(kAttackState);
            const bool isWalk = animator->IsInState(kWalkState);
            const float t = animator->normalizedTime();
            animator->speed = static_cast<float>(minion.aspeed) * kPercent;
            // An attack clip still running, say at t 0.6, is left to finish; from t 1, or when the
            // unit is walking, it goes to Stand. Once acharge reaches the duration the bools are
            // left alone.
            if (minion.acharge < offence->duration && (isWalk || (isAttack && t >= 1))) Only(*animator, "Stand");

            RangedShot* shot = LinkedPart<RangedShot>(world, entity);
            // One attack gives one shot: StateCharged blocks a second until the attack system
            // removes it. A clip that has ended no longer fires.
            if (!shot || !isAttack || t >= 1 || world.Has<StateCharged>(entity)) return;
            const Engine::Ref<Engine::Object> target = TargetObject(world, minion.atarget);
            // The mark is set only after a target is found, so a missing target object leaves the
            // shot to be tried again on the next update while the clip runs.
            if (!target) return;
            world.Add(entity, StateCharged{});
            shot->SetTarget(target);
            shot->Hit(target, static_cast<float>(offence->bulletSpeed));
        });
}

}  // namespace Tarvex::Client
