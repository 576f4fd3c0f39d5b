#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/ecs/entity.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {
class Animator;
class World;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class MinionSoundManager;

// What the unit objects must offer the entity systems. The unit's own behaviours implement these; a unit object
// that lacks one simply skips the step that needs it.

/// The unit's driver: sends the object back to the pool without a death, when the server stops mentioning it.
class ForcedDisposal {
public:
    virtual ~ForcedDisposal() = default;
    virtual void MakeForceDisposing() = 0;
};

/// The unit's health panel.
class UnitHealthPanel {
public:
    virtual ~UnitHealthPanel() = default;
    /// Destroys the panel; calling it again does nothing.
    virtual void Delete() = 0;
};

/// The health panel's visibility, which the unit driver switches around the unit's fall and the squad placement.
class PanelVisibility {
public:
    virtual ~PanelVisibility() = default;
    virtual void HidePanel(bool hide) = 0;
};

/// The unit's death: a death clip (or not), then the death effect, and the body hidden.
class UnitDeath {
public:
    virtual ~UnitDeath() = default;
    /// Whether the unit plays a death clip before its death effect.
    virtual bool PlayDeathAnimation() const = 0;
    /// Deletes the health panel and shows the death effect, at once or after the current death clip.
    virtual void Die() = 0;
};

/// A ranged unit's shot: the projectile that flies to the target.
class RangedShot {
public:
    virtual ~RangedShot() = default;
    virtual void SetTarget(Engine::Ref<Engine::Object> target) = 0;
    /// Fires at `target`; `bulletSpeed` in field units a second.
    virtual void Hit(Engine::Ref<Engine::Object> target, float bulletSpeed) = 0;
};

/// The scene object that draws a replicated entity. An entity has it once its object is bound; the object's
/// parts below are found on the object or its descendants when it is bound.
struct SceneTransform {
    Engine::Ref<Engine::Object> object;
};

/// One part of the bound object, so that systems can ask for entities whose object has it.
template <class Part>
struct SceneLink {
    Engine::Ref<Part> part;
};

using UnitAnimator = SceneLink<Engine::Animator>;
using UnitSounds = SceneLink<MinionSoundManager>;
using UnitDisposal = SceneLink<ForcedDisposal>;
using UnitPanel = SceneLink<UnitHealthPanel>;
using UnitDying = SceneLink<UnitDeath>;
using UnitShot = SceneLink<RangedShot>;
/// A building whose top turns, when the object itself is one.
class ComplexUnit;
using UnitComplex = SceneLink<ComplexUnit>;

/// Gives `entity` its object and the object's parts that the systems drive: the object stands for the entity from
/// now on. Parts are looked for on the object first, then below it (inactive ones included); a complex unit only on
/// the object itself.
void LinkObject(Engine::World& world, Engine::Entity entity, Engine::Object& object);

/// The part of the entity's object, or null when the entity has none or the object is gone.
template <class Part>
Part* LinkedPart(Engine::World& world, Engine::Entity entity);

}  // namespace Tarvex::Client

#include "engine/ecs/world.h"

template <class Part>
Part* Tarvex::Client::LinkedPart(Engine::World& world, Engine::Entity entity) {
    SceneLink<Part>* link = world.Find<SceneLink<Part>>(entity);
    return link ? link->part.Get() : nullptr;
}
