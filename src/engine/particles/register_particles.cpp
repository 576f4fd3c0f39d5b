/*
 * Registers both world effects and their canvas counterparts with the caller's registry, one Add
 * for each type, keeping no state.
 */
#include "engine/particles/register_particles.h"

#include "engine/particles/particle_graphics.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"

namespace Tarvex::Engine {

void RegisterParticles(Registry& registry) {
    registry.Add<ParticleSystem>();
    registry.Add<Trail>();
    registry.Add<UiParticles>();
    registry.Add<UiTrail>();
}

}  // namespace Tarvex::Engine
