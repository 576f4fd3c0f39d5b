/*
 * Writes replicated positions and yaw into scene transforms, with one battle record giving the
 * mirroring sign for units, effects and waves alike. The unit system also asks that record whether
 * positions may move yet, and eases rotation with the delta time of the battle systems. The effect
 * system copies positions without smoothing. The wave system works in two passes: it sets up waves
 * not yet marked with CustomSTransform, then feeds progress and opposing units to the marked ones.
 * Each update returns early when no battle exists.
 */
#include "battle/presentation/units/minion_transform_systems.h"

#include <vector>

#include "battle/presentation/effects/wave_view.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/system_groups.h"
#include "data/battle/minion_records.h"
#include "data/database/unit_tables.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattleInstanceStatus;
using Database::BattlePlayerSide;
using Database::EffectData;
using Database::MinionData;

namespace {

// Takes the first battle entity found and gives null when there is none, so callers must check
// before reading sides or status.
const BattleInstance* Battle(Engine::World& world) {
    const auto battles = world.With<BattleInstance>().Entities();
    return battles.empty() ? nullptr : &world.Get<BattleInstance>(battles.front());
}

BattlePlayerSide LocalSide(const BattleInstance& battle) { return battle.players.Get(battle.players.player).side; }

// The layer is a set of bits, so a unit that combines the hero bit with others still counts as a
// hero.
bool IsHeroLayer(Database::MinionLayerType layer) {
    return (static_cast<uint8_t>(layer) & static_cast<uint8_t>(Database::MinionLayerType::Hero)) != 0;
}

}  // namespace

float MirroringSign(const BattleInstance& battle) { return LocalSide(battle) == BattlePlayerSide::Right ? -1.f : 1.f; }

// ---- units ----

bool MinionTransformSystem::PositionsOpen(const BattleInstance& battle) {
    // Waiting keeps positions closed whatever the timer says. In Prepare a timer of 2500 is still
    // closed and 2000 is open; any other status is open.
    if (battle.status == BattleInstanceStatus::Waiting) return false;
    return battle.status != BattleInstanceStatus::Prepare || battle.timer <= kPrepareMoveTimer;
}

// Pitch and roll are dropped from the current rotation before blending, so a tilted object comes
// out upright. The clamp stops a long frame from overshooting: a delta of 0.02 closes a tenth of
// the gap (0 towards 90 gives 9 degrees), and 0.2 or more lands on the target.
Quat MinionTransformSystem::Turn(Quat current, float yaw, float delta) {
    const Quat flat = FromEuler({0, ToEuler(current).y, 0});
    const Quat target = FromEuler({0, yaw, 0});
    return glm::slerp(flat, target, Clamp01(delta * kTurnRate));
}

void MinionTransformSystem::OnCreate() {
    RequireForUpdate(world().With<BattleInstance>());
    RequireForUpdate(world().With<MinionData, SceneTransform>());
}

void MinionTransformSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance* battle = Battle(world);
    if (!battle) return;
    const float sign = MirroringSign(*battle);
    const bool open = PositionsOpen(*battle);
    const float delta = world.GetOrCreateSystem<BattleSystems>().DeltaTime();
    const auto place = [&](const MinionData& minion, Engine::Transform& turned, Vec2 position) {
        const auto yaw = static_cast<int16_t>(static_cast<float>(minion.mrotation) * sign);
        if (open) {
            // The object keeps its own local height, because the replicated position is flat: its
            // y goes to the scene's z.
            turned.SetLocalPosition({position.x, turned.localPosition().y, position.y});
        }
        if (IsHeroLayer(minion.layer)) {
            const Vec3 local = turned.localPosition();
            turned.SetPosition({local.x, kHeroHeight, local.z});
        }
        // The turn lies outside the `open` check, so units already face their yaw while their
        // positions are still held.
        turned.SetRotation(Turn(turned.rotation(), static_cast<float>(yaw), delta));
    };
    const auto placeWhole = [&](const MinionData& minion, Engine::Object& object) {
        place(minion, object.transform(), {minion.mposition.x * sign, minion.mposition.y});
    };
    // Excluding UnitComplex here keeps the two queries apart, so no unit is placed twice and
    // turned two steps in one frame.
    world.With<MinionData, SceneTransform>().Without<UnitComplex>().Each(
        [&](MinionData& minion, SceneTransform& bound) {
            if (Engine::Object* object = bound.object.Get()) placeWhole(minion, *object);
        });
    // A complex unit stands where it was placed and turns its top; one without its turning part turns nothing.
    world.With<MinionData, SceneTransform, UnitComplex>().Each(
        [&](MinionData& minion, SceneTransform& bound, UnitComplex& complex) {
            Engine::Object* object = bound.object.Get();
            if (!object) return;
            // Without a part link the whole object is moved and turned like a plain unit. With a
            // link, only RotatedObject is touched, and nothing happens if that reference is empty.
            if (!complex.part) {
                placeWhole(minion, *object);
            } else if (Engine::Transform* turned = complex.part->RotatedObject.Get()) {
                // The zero position keeps the turning part centred on its parent; the unit's
                // replicated position is not used here.
                place(minion, *turned, Vec2(0));
            }
        });
}

// ---- effects ----

void EffectTransformSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void EffectTransformSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance* battle = Battle(world);
    if (!battle) return;
    const float sign = MirroringSign(*battle);
    world.With<EffectData, SceneTransform>().Each([&](EffectData& effect, SceneTransform& bound) {
        if (!bound.object) return;
        Engine::Transform& transform = bound.object->transform();
        transform.SetLocalPosition({effect.position.x * sign, transform.localPosition().y, effect.position.y});
    });
}

// ---- waves ----

void WaveTransformSystem::OnCreate() {
    RequireAnyForUpdate({world().With<EffectData, SceneTransform, SceneLink<WaveView>>()});
}

void WaveTransformSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance* battle = Battle(world);
    // Only the wave query gates this system, so a wave can be present without a battle.
    if (!battle) return;
    const BattlePlayerSide local = LocalSide(*battle);
    const float sign = MirroringSign(*battle);

    std::vector<Engine::Entity> fresh;
    world.With<EffectData, SceneTransform, SceneLink<WaveView>>().Without<Database::CustomSTransform>().Each(
        [&](Engine::Entity entity, EffectData& effect, SceneTransform& bound, SceneLink<WaveView>& wave) {
            // A wave skipped here is not marked either, so the next update tries it again.
            if (!bound.object || !wave.part) return;
            bound.object->transform().SetLocalPosition({0, kWaveHeight, 0});
            // The direction depends on who cast the wave and not on the mirroring sign: the own
            // player's waves get 1 on either side.
            wave.part->SetDirection(effect.side == local ? 1 : -1);
            fresh.push_back(entity);
        });
    // The marks are added after the loop, so that the entities matched by the query do not change
    // while it is being walked.
    for (const Engine::Entity entity : fresh) world.Add(entity, Database::CustomSTransform{});

    // Gathered once and shared by the waves below. The raw transform pointers are used within this
    // update only and must not be kept for a later one.
    std::vector<std::pair<BattlePlayerSide, Engine::Transform*>> units;
    world.With<MinionData, SceneTransform>().Each([&](MinionData& minion, SceneTransform& bound) {
        if (bound.object) units.emplace_back(minion.side, &bound.object->transform());
    });
    world.With<EffectData, SceneTransform, SceneLink<WaveView>>().And<Database::CustomSTransform>().Each(
        [&](EffectData& effect, SceneTransform&, SceneLink<WaveView>& wave) {
            if (!wave.part) return;
            // Mirrored like every replicated x, so that the right player's wave runs the way it goes on screen.
            wave.part->SetPosition(effect.position.x * sign);
            // The wave sweeps over the units of the side that did not cast it.
            for (const auto& [side, unit] : units) {
                // This runs on every update, so the wave view is handed the same unit again for as
                // long as both exist.
                if (side != effect.side) wave.part->AddEnemy(*unit);
            }
        });
}

}  // namespace Tarvex::Client
