/*
 * Restarts a particle system from empty, whether or not it was still playing.
 */
#include "battle/presentation/effects/particles_ex.h"

#include "engine/particles/particle_system.h"

namespace Tarvex::Client {

void ParticlesSystemEx::ResetAndPlay(Engine::ParticleSystem& system) {
    system.Stop();
    system.Clear();
    system.Play();
}

}  // namespace Tarvex::Client
