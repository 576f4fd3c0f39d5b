/*
 * Binds a scene object to an entity by adding one component for the object itself and one for each
 * part found on it.
 */
#include "battle/presentation/units/unit_links.h"

#include "battle/presentation/effects/wave_view.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "client/audio/unit_sounds.h"
#include "engine/animation/animator.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {
namespace {

template <class Part>
void LinkPart(Engine::World& world, Engine::Entity entity, Engine::Object& object) {
    // No component is added for a missing part, so a query for SceneLink<Part> passes over units
    // without it, and LinkedPart returns null for them.
    Engine::Ref<Part> part = object.GetInChildren<Part>(Engine::Inactive::Include);
    if (part) world.Add(entity, SceneLink<Part>{part});
}

}  // namespace

void LinkObject(Engine::World& world, Engine::Entity entity, Engine::Object& object) {
    world.Add(entity, SceneTransform{Engine::Ref<Engine::Object>(object)});
    LinkPart<Engine::Animator>(world, entity, object);
    LinkPart<MinionSoundManager>(world, entity, object);
    LinkPart<ForcedDisposal>(world, entity, object);
    LinkPart<UnitHealthPanel>(world, entity, object);
    LinkPart<UnitDeath>(world, entity, object);
    LinkPart<RangedShot>(world, entity, object);
    LinkPart<WaveView>(world, entity, object);
    // UnitComplex is SceneLink<ComplexUnit>, so LinkedPart<ComplexUnit> finds this link like the
    // others.
    if (Engine::Ref<ComplexUnit> complex = object.Get<ComplexUnit>()) world.Add(entity, UnitComplex{complex});
}

}  // namespace Tarvex::Client
