#pragma once

#include "data/wire/message_types.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The sandbox's way out: the game server is asked to end the sandbox (20), and the battle ends as any other does.
class ExitSandboxBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ExitSandboxBehaviour>& s) { s.Operation("Exit", &ExitSandboxBehaviour::Exit); }
    void Exit();
};

/// The sandbox's two debug buttons that fell a hero at once (23 {side}).
class FastKillingHeroesBeh : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FastKillingHeroesBeh>& s) {
        s.Operation("KillOurHero", &FastKillingHeroesBeh::KillOurHero);
        s.Operation("KillEnemyHero", &FastKillingHeroesBeh::KillEnemyHero);
        s.Operation("ActivateAutoSkiils", &FastKillingHeroesBeh::ActivateAutoSkiils);
    }
    void KillOurHero() { Kill(Database::FastHeroKill::Our); }
    void KillEnemyHero() { Kill(Database::FastHeroKill::Enemy); }
    /// Does nothing.
    void ActivateAutoSkiils() {}

private:
    static void Kill(Database::FastHeroKill side);
};

}  // namespace Tarvex::Client
