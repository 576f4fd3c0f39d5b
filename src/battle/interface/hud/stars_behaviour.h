#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class UiImage;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class SoundSource;

/// One star hook of the hero bar.
class BattleStarBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleStarBehaviour>& s) {
        s.Field("ExplosionObject", &BattleStarBehaviour::ExplosionObject);
    }
    void Explosion() {}
    Engine::Ref<Engine::Object> ExplosionObject;
};

/// The hero bar's star hooks.
class StarsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<StarsBehaviour>& s) { s.Field("Stars", &StarsBehaviour::Stars); }
    /// `Explosion` on star `v`, when there is one.
    void Explosion(uint8_t v);
    std::vector<Engine::Ref<BattleStarBehaviour>> Stars;
};

/// One star of a result screen's row.
class StarEmptyBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<StarEmptyBehaviour>& s);
    bool CanFly() const { return canFly; }

    Engine::Ref<Engine::UiImage> image;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<SoundSource> audioSource;
    bool canFly = false;
};

/// A result screen's star row: the first `count` stars light one after another.
class StarsControllerBehaviour : public Engine::Behaviour {
public:
    static constexpr float kStarDelay = 0.35f;

    static void Describe(Engine::Schema<StarsControllerBehaviour>& s);
    Engine::Routine SetStars(int countOfValidStars);
    /// Starts SetStars on this behaviour.
    void ShowStars(int countOfValidStars);

    std::string validStar;
    std::string notValidStar;
};

}  // namespace Tarvex::Client
