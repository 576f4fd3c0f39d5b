/*
 * Carries a trap throw from the skill's effect to the hero. TrapsFly lays out markers around the
 * effect's point and hands their world positions to ZuvAduBehaviour, whose TrapThrow event seats
 * pooled units in holders. Update then flies the holders to those points and returns the units to
 * the pool when the timer runs out. The axe is separate: one tween along a closed route for the
 * throw, and small behaviours for its look and its spin.
 */
#include "battle/presentation/effects/zuvadu_visuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/presentation/effects/linked_records.h"
#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "battle/presentation/units/object_pools.h"
#include "data/battle/minion_records.h"
#include "data/battle/squad_formation.h"
#include "data/database/binary_grid.h"
#include "data/database/unit_tables.h"
#include "engine/animation/animator.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

// The flight state, such as the timer, the landing points and canThrow, is not declared here; it
// is set at run time.
void ZuvAduBehaviour::Describe(Engine::Schema<ZuvAduBehaviour>& s) {
    s.Field("trapsContainer", &ZuvAduBehaviour::trapsContainer);
    s.Field("StartTrapsPosition", &ZuvAduBehaviour::StartTrapsPosition);
    s.Field("timetoflyTraps", &ZuvAduBehaviour::timetoflyTraps);
    s.Field("maxYHeight", &ZuvAduBehaviour::maxYHeight);
    s.Field("db", &ZuvAduBehaviour::db);
    s.Field("CustomStartAxePoint", &ZuvAduBehaviour::CustomStartAxePoint);
    s.Field("Axe", &ZuvAduBehaviour::Axe);
    s.Field("timetoflyAxe", &ZuvAduBehaviour::timetoflyAxe);
    s.Field("speedCurve", &ZuvAduBehaviour::speedCurve);
    s.Field("TargetHeroPoint", &ZuvAduBehaviour::TargetHeroPoint);
    s.Field("bridgeup", &ZuvAduBehaviour::bridgeup);
    s.Field("bridgedown", &ZuvAduBehaviour::bridgedown);
    s.Operation("TrapThrow", &ZuvAduBehaviour::TrapThrow);
    s.Operation("ThrowAxe", &ZuvAduBehaviour::ThrowAxe);
}

void ZuvAduBehaviour::Start() {
    if (auto shot = object().GetInParents<RangeHitEffect>(Engine::Inactive::Include)) shot->SecondBulletDelay = 0.3f;
    SetTimers();
}

// timer counts down while allTimeOfFlyTraps keeps the total, so changing timetoflyTraps during a
// flight does not make the traps jump.
void ZuvAduBehaviour::SetTimers() { allTimeOfFlyTraps = timer = timetoflyTraps; }

// Gives the share of time still left as a fraction, not a percentage: 0.5 s of 1.25 s is 0.4. A
// total of zero yields 0 instead of a division by zero.
float ZuvAduBehaviour::GetTimePersentage(float remainTime) const {
    return allTimeOfFlyTraps != 0 ? remainTime / allTimeOfFlyTraps : 0.f;
}

Vec3 ZuvAduBehaviour::GetTempVector3(float x, float y, float z) {
    tempVector = {x, y, z};
    return tempVector;
}

// Belongs before the traps board. Any already listed are dropped from the list here, and EndFlight
// returns to the pool just those it finds on it.
void ZuvAduBehaviour::SetEndTargetPosition(std::vector<Vec3> points) {
    spawningTrapMinions.clear();
    EndTrapPoints = std::move(points);
}

// The side comes from the unit this behaviour hangs under; without such a driver the hero counts
// as not an enemy.
bool ZuvAduBehaviour::IsEnemy() const {
    auto driver = object().GetInParents<MinionInitBehaviour>(Engine::Inactive::Include);
    return driver && driver->isEnemy;
}

// The holders are launched whether or not their traps have arrived. A trap delivered late sits at
// its holder's local origin and so joins the flight in place. With no entity record or pooler, the
// holders fly empty.
void ZuvAduBehaviour::TrapThrow() {
    SetTimers();
    ObjectPooler* pooler = ObjectPooler::instance();
    const Database::BinaryEntity* record = Database::Entities::Instance().Find(db);
    for (const Engine::Ref<Engine::Object>& holder : trapsContainer) {
        if (!holder || !record || !pooler) continue;
        // The pool may deliver later, when this hero or the holder is gone: the handles tell.
        pooler->GetMinion(*record, [self = Engine::Ref<ZuvAduBehaviour>(*this), holder](Engine::Object& trap) {
            if (self && holder) self->Ride(*holder, trap);
        });
    }
    for (const Engine::Ref<Engine::Object>& holder : trapsContainer) {
        if (!holder) continue;
        if (StartTrapsPosition) holder->transform().SetPosition(StartTrapsPosition->position());
        if (auto spin = holder->GetInChildren<TrapsRotation>(Engine::Inactive::Include)) spin->object().SetActive(true);
    }
    canThrow = true;
}

void ZuvAduBehaviour::Ride(Engine::Object& holder, Engine::Object& trap) {
    trap.SetActive(true);
    auto driver = trap.Get<MinionInitBehaviour>();
    if (driver) {
        driver->DoMinionVisible(true);
        // The trap takes the thrower's side, since a pooled unit has no side of its own for this
        // throw.
        driver->InitTeamColor(IsEnemy());
    }
    trap.SetParent(&holder, Engine::Keep::Local);
    trap.transform().SetLocalPosition(Vec3(0));
    if (auto animator = trap.GetInChildren<Engine::Animator>(Engine::Inactive::Include)) {
        animator->SetEnabled(true);
        // Clears the flags a pooled unit may still carry from earlier use, before Stand is set.
        MyExtensionAnimator::ResetBools(*animator, "");
        animator->SetBool("Stand", true);
    }
    spawningTrapMinions.emplace_back(trap);
    ClientWorld* world = ClientWorld::Instance();
    // Comes last, so the binding system receives a trap that is already visible, coloured and
    // seated. Without a world or that system, the trap just rides along.
    if (auto* binding = world ? world->GetExistingSystem<MinionGameObjectInitializationSystem>() : nullptr)
        binding->Spawned(db, trap);
}

void ZuvAduBehaviour::Update() {
    if (!canThrow) return;
    // Flies before testing for the end, so the frame in which the timer is below zero still places
    // the holders on their final points before the traps go back.
    Fly();
    if (timer < 0) EndFlight();
    timer -= time().delta;
}

void ZuvAduBehaviour::Fly() {
    // Without a landing ring the holders stay where they are, but the timer keeps running and the
    // throw still ends.
    if (!EndTrapPoints || !StartTrapsPosition) return;
    // Progress runs from 0 to 1 and slightly past it on the last frame, which is why it is clamped
    // below. A flight time of zero puts the holders at the end at once.
    const float p = allTimeOfFlyTraps != 0 ? 1.f - timer / allTimeOfFlyTraps : 1.f;
    const Vec3 start = StartTrapsPosition->position();
    // Holders and points pair up by index, and a surplus on either side is ignored.
    const size_t count = std::min(trapsContainer.size(), EndTrapPoints->size());
    for (size_t i = 0; i < count; ++i) {
        if (!trapsContainer[i]) continue;
        // Past the end the sine turns negative, and the clamp holds the height at 0. maxYHeight
        // must not be negative, because std::clamp needs its lower bound to be no greater than the
        // upper.
        const float h = std::clamp(maxYHeight * std::sin(p * std::numbers::pi_v<float>), 0.f, maxYHeight);
        Vec3& end = (*EndTrapPoints)[i];
        // The height goes into the end point, which is then blended with the start, so maxYHeight
        // is not the real peak. With a start y of 1 and a maxYHeight of 3.5, halfway gives 1 + 0.5
        // * (3.5 - 1) = 2.25. At the end the height is 0, whatever y the ring point came with.
        end.y = h;
        trapsContainer[i]->transform().SetPosition(start + std::clamp(p, 0.f, 1.f) * (end - start));
    }
}

void ZuvAduBehaviour::EndFlight() {
    ObjectPooler* pooler = ObjectPooler::instance();
    for (const Engine::Ref<Engine::Object>& trap : spawningTrapMinions) {
        if (trap && pooler) pooler->MinionBack(*trap);
    }
    for (const Engine::Ref<Engine::Object>& holder : trapsContainer) {
        if (!holder) continue;
        if (auto spin = holder->GetInChildren<TrapsRotation>(Engine::Inactive::Include))
            spin->object().SetActive(false);
    }
    // The ring is used up by one flight; the next throw needs a new one from SetEndTargetPosition.
    EndTrapPoints.reset();
    spawningTrapMinions.clear();
    canThrow = false;
}

void ZuvAduBehaviour::ThrowAxe() {
    if (!Axe || !CustomStartAxePoint) return;
    Axe->object().SetActive(true);
    Axe->SetPosition(CustomStartAxePoint->position());
    const Vec3 own = transform().position();
    // The target is the hero's own position mirrored through the world origin at height 1: a hero
    // at (-12, 0, 2) throws to (12, 1, -2). This replaces whatever TargetHeroPoint held before.
    TargetHeroPoint = {-own.x, 1, -own.z};
    // The last point is read now, so the axe returns to where the start point stood at the throw,
    // even if the hero has moved since.
    Engine::Tween::Path(*Axe, {bridgeup, TargetHeroPoint, bridgedown, CustomStartAxePoint->position()}, timetoflyAxe,
                        Engine::PathType::CatmullRom, 10)
        .Ease(speedCurve)
        .OnComplete([axe = Axe] {
            if (axe) axe->object().SetActive(false);
        });
}

// ---- the landing ring

Vec2 TrapsFly::RingSize(float distance, float mapWidth, float mapHeight) {
    // On a 32 by 18 field, a throw over 16 gives l = 18 * 16 / 32 = 9. Depth is min(10, 9) = 9 and
    // width is min(5.5, 32 / 18), about 1.78. Both results are raised to at least 1 at the end, so
    // a short throw still spreads the traps.
    const float l = mapWidth != 0 ? mapHeight * distance / mapWidth : 0.f;
    float depth = std::min(l + 1, mapHeight / 2);
    float width = std::min(l / 2 + 1, mapHeight != 0 ? mapWidth / mapHeight : 1.f);
    // std::min returns its first argument when that is NaN, so a NaN distance would slip past the
    // caps above; the caps themselves are used instead.
    if (std::isnan(depth)) depth = mapHeight / 2;
    if (std::isnan(width)) width = mapHeight != 0 ? mapWidth / mapHeight : 1.f;
    return {std::max(width, 1.f), std::max(depth, 1.f)};
}

void TrapsFly::OnEnable() {
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    const Database::BattleInstance* battle = CurrentBattle();
    if (!effect || !battle) return;
    const Database::BattlePlayerSide own = battle->players.Get(battle->players.player).side;
    // Mirrors x for a player on the right side: an effect at (5, 2) is shown at x -5, z 2. This
    // must precede the distance and the marker positions below, which both depend on where the
    // effect stands.
    const float sign = own == Database::BattlePlayerSide::Left ? 1.f : -1.f;
    transform().SetPosition({effect->position.x * sign, 0, effect->position.y});

    const Engine::Ref<Engine::Object> heroObject = UnitObject(effect->source);
    ClientWorld* world = ClientWorld::Instance();
    auto* buckets = world ? world->GetExistingSystem<BattleBucketsSystem>() : nullptr;
    const MinionClientBucket* bucket = buckets ? buckets->Minions().Find(effect->source) : nullptr;
    if (!heroObject || !bucket) return;
    hero = Engine::Ref<Engine::Transform>(heroObject->transform());
    heroCollider = bucket->minion.collider;

    if (Database::Entities::Instance().Find(GetTrapDb())) {
        const float distance = glm::distance(hero->position(), transform().position());
        const Database::BinaryGrid& grid = Database::BinaryGrid::Instance();
        const Vec2 size = RingSize(distance, grid.MapWidth, grid.MapHeight);
        const bool isEnemy = effect->side != own;
        // Capped at 255 because the index is a uint8_t; an uncapped 256 would be cast to 0.
        const auto count = static_cast<uint8_t>(std::min<size_t>(traps.size(), 255));
        for (uint8_t n = 0; n < count; ++n) {
            if (!traps[n]) continue;
            const Vec2 u = Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, n, isEnemy, 1);
            traps[n]->transform().SetLocalPosition({size.x * u.x, 0, size.y * u.y});
        }
    }
    std::vector<Vec3> points;
    for (const Engine::Ref<Engine::Object>& marker : traps) {
        // World positions, read after the markers have been moved. Empty markers are left out, so
        // later points move up and pair with earlier holders.
        if (marker) points.push_back(marker->transform().position());
    }
    if (auto thrower = heroObject->GetInChildren<ZuvAduBehaviour>(Engine::Inactive::Include))
        thrower->SetEndTargetPosition(std::move(points));
}

// ---- the axe

void ZuvAduAxeOnSkillBeh::OnEnable() {
    _skillStarted = false;
    _skillFinished = false;
    if (object().Get<EntityProxyBehaviour>()) Show(false);
}

void ZuvAduAxeOnSkillBeh::Update() {
    if (_skillFinished) return;
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    // A record equal to a default-constructed one counts as no record yet, and the behaviour keeps
    // waiting.
    if (!effect || *effect == Database::EffectData{}) return;
    const bool active = effect->state == Database::EffectState::Active;
    if (active && !_skillStarted) {
        _skillStarted = true;
        // Leaving Active ends the show just when it had begun, so the states before Active do not
        // finish it. After that, _skillFinished blocks a second show until OnEnable clears it.
        Show(true);
    } else if (_skillStarted && !active) {
        _skillFinished = true;
        Show(false);
    }
}

void ZuvAduAxeOnSkillBeh::Show(bool show) {
    shown_ = show;
    if (zuvAduAxeMesh) zuvAduAxeMesh->SetEnabled(show);
    for (const Engine::Ref<Engine::ParticleSystem>& particles : particlesSystems) {
        if (!particles) continue;
        if (show) {
            particles->Play(true);
        } else {
            // Clears particles already emitted as well, so none linger once the mesh is hidden.
            particles->Stop(true, Engine::StopMode::StopEmittingAndClear);
        }
    }
}

// Multiplying on the right turns the axe about its own axis rather than its parent's. The step is
// per frame and not scaled by time: 500 degrees comes to a visible turn of 500 - 360 = 140 each
// frame.
void ZuvAduAxe::Update() { transform().SetLocalRotation(transform().localRotation() * AngleAxis(angle, axis)); }

}  // namespace Tarvex::Client
