#pragma once

#include "data/battle/battle_records.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Shows what the server's battle status says of a pause, since the client keeps no pause state of its own: the
/// pause control only while the fight runs (a pause exists only there), and the paused cover, with its resume
/// control, only while the status is Pause. A tutorial battle shows neither: its pause is the script's, which waits
/// for the player to aim a hero skill as its message says, and a resume control would only be in the way.
class BattlePauseViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePauseViewBehaviour>& s) {
        s.Field("pauseControl", &BattlePauseViewBehaviour::pauseControl);
        s.Field("pausedCover", &BattlePauseViewBehaviour::pausedCover);
    }

    /// What each of the two shows of a battle: the pause control and the paused cover.
    static bool ShowsPauseControl(const Database::BattleInstance& battle);
    static bool ShowsPausedCover(const Database::BattleInstance& battle);

    Engine::Ref<Engine::Object> pauseControl;
    Engine::Ref<Engine::Object> pausedCover;

protected:
    void Update() override;
};

}  // namespace Tarvex::Client
