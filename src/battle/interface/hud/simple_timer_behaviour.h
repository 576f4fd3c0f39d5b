#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Text;
}

namespace Tarvex::Client {

/// The preparation clock of the top panel: whole seconds left, and a ring that turns once a second.
class SimpleTimerBehaviour : public Engine::Behaviour {
public:
    static constexpr float kHiddenY = 400;
    static constexpr float kHideSeconds = 0.5f;

    static void Describe(Engine::Schema<SimpleTimerBehaviour>& s);

    /// Shows milisecondsLeft / 1000 + 1: 0 to 999 read "1".
    void SetTime(int milisecondsLeft);
    /// Shown: active at its first place. Hidden: slides up to y 400, then goes inactive.
    void SetTimerVisible(bool visible);

    Engine::Ref<Engine::Transform> circle;
    Engine::Ref<Engine::Text> timer_text;

protected:
    void Awake() override;
    void Update() override;

private:
    Vec2 startPos{0};
};

}  // namespace Tarvex::Client
