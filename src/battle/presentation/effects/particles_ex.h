#pragma once

namespace Tarvex::Engine {
class Object;
class ParticleSystem;
}  // namespace Tarvex::Engine

// The particle helper shared by the projectiles and the effect views.
namespace Tarvex::Client {

struct ParticlesSystemEx {
    /// Stops the system, clears its particles and plays it again.
    static void ResetAndPlay(Engine::ParticleSystem& system);
};

}  // namespace Tarvex::Client
