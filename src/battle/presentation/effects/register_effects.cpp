/*
 * Makes the battle effects known to the engine: one function appends the effect system to a list
 * of system types, the other adds the effect behaviours to a scene registry. Both write only to
 * the object they are given and keep no state of their own.
 */
#include "battle/presentation/effects/register_effects.h"

#include "battle/presentation/effects/bullet.h"
#include "battle/presentation/effects/continuous_attack.h"
#include "battle/presentation/effects/death_effect.h"
#include "battle/presentation/effects/dezaved_irva_visuals.h"
#include "battle/presentation/effects/effect_lifetime_views.h"
#include "battle/presentation/effects/effect_visualization_system.h"
#include "battle/presentation/effects/hit_effects.h"
#include "battle/presentation/effects/plague_sweep.h"
#include "battle/presentation/effects/plague_wave.h"
#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/effects/sonnelon_rirudava_meris_visuals.h"
#include "battle/presentation/effects/start_effect.h"
#include "battle/presentation/effects/zuvadu_visuals.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

// Appends without looking for an earlier entry, so a second call on the same list would hold the
// system twice.
void RegisterEffectSystems(SystemTypeList& types) { types.push_back(SystemTypeOf<EffectVisualizationSystem>()); }

// Types are named one by one and nothing is discovered, so a new behaviour needs its own line here
// and its header above.
void RegisterEffectBehaviours(Engine::Registry& registry) {
    registry.Add<Bullet>();
    registry.Add<ParabolaBullet>();
    registry.Add<FakeSwitcherParabolaBullet>();
    registry.Add<RangeHitEffect>();
    // Does its work only beside a RangeHitEffect on the same object, which it looks up when
    // enabled.
    registry.Add<ManticoreAttackBehaviour>();
    registry.Add<SimpleHitEffect>();
    registry.Add<DendroidWalkEffectBehaviour>();
    registry.Add<DamageEffect>();
    registry.Add<DeathEffect>();
    registry.Add<ParticleSystemCallback>();
    registry.Add<StartEffect>();
    registry.Add<ContiniousAtackBehaviour>();
    registry.Add<EffectDelay>();
    registry.Add<EffectDurationBehaviour>();
    registry.Add<EffectEnemyScale>();
    registry.Add<EffectRadius>();
    registry.Add<DebugAura>();
    registry.Add<EffectSelfDestroy>();
    registry.Add<ParticlesLoopOff>();
    registry.Add<ParticleSystemControlBehaviour>();
    registry.Add<AnimationAutoDestroy>();
    registry.Add<BubbleLifetime>();
    registry.Add<SkillEffect>();
    registry.Add<TrapsRotation>();
    registry.Add<ZuvAduBehaviour>();
    registry.Add<TrapsFly>();
    registry.Add<ZuvAduAxeOnSkillBeh>();
    registry.Add<ZuvAduAxe>();
    registry.Add<DezavedBehaviour>();
    registry.Add<DezavedPiercing>();
    registry.Add<IrvaBehaviour>();
    registry.Add<IrvaTsunamiBehaviour>();
    registry.Add<SonnelonBehaviour>();
    registry.Add<SonnelonAnimationsEffects>();
    registry.Add<SonnelonBallBehaviour>();
    registry.Add<RirudavaBehaviour>();
    registry.Add<JusticeSwordBehavior>();
    registry.Add<MerisSkillViewBehaviour>();
    // Two separate plague views follow. This one gets its front and its enemies from outside
    // through WaveView, while PlagueSkill times itself and drives a WaveProgressScript, which
    // finds its units among the children of its parent.
    registry.Add<WaveEffectBehaviour>();
    registry.Add<WaveProgressScript>();
    registry.Add<PlagueSkill>();
}

}  // namespace Tarvex::Client
