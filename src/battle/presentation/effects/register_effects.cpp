#include "battle/presentation/effects/register_effects.h"

#include "battle/presentation/effects/bullet.h"
#include "battle/presentation/effects/continuous_attack.h"
#include "battle/presentation/effects/death_effect.h"
#include "battle/presentation/effects/effect_lifetime_views.h"
#include "battle/presentation/effects/effect_visualization_system.h"
#include "battle/presentation/effects/hit_effects.h"
#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/effects/start_effect.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

void RegisterEffectSystems(SystemTypeList& types) { types.push_back(SystemTypeOf<EffectVisualizationSystem>()); }

void RegisterEffectBehaviours(Engine::Registry& registry) {
    registry.Add<Bullet>();
    registry.Add<ParabolaBullet>();
    registry.Add<FakeSwitcherParabolaBullet>();
    registry.Add<RangeHitEffect>();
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
}

}  // namespace Tarvex::Client
