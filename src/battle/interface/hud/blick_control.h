#pragma once

#include <string>

#include "client/ui/tarvex_button.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

/// A shine that sweeps over a button while enabled, with an optional endless bump of the button. The shine is a
/// graphic below the button (under a mask): its progress from `min` to `max` places it across the button, left to
/// right, one step a frame.
class BlickControl : public Engine::Behaviour, public ShineEffect {
public:
    static void Describe(Engine::Schema<BlickControl>& s);

    void Enable() override;
    /// The shine goes; a bump already running keeps running.
    void Disable() override;
    bool active() const { return active_; }
    float currentAlpha() const { return currentAlpha_; }
    /// The endless bump, when one runs.
    const Engine::Sequence& bump() const { return bump_; }

    Engine::Ref<Engine::Object> shine;
    float step = 0.1f;
    float min = 0;
    float max = 1;
    bool isUp = true;
    bool isBump = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Disable(); }

private:
    /// The shine placed at `currentAlpha_`.
    void ShowShine();

    float currentAlpha_ = 0;
    bool active_ = false;
    Engine::Sequence bump_;
};

}  // namespace Tarvex::Client
