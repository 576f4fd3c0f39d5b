#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class Text;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// A side's bridge multiplier label: "x1", "x1.05" or "x1.1", brighter once above 1, with a bump on each change.
class MultiplierBehaviour : public Engine::Behaviour {
public:
    static constexpr int kBase = 100;
    static constexpr int kStep = 5;

    static void Describe(Engine::Schema<MultiplierBehaviour>& s);

    /// Up a step when `isMy` (the side gained a bridge), else down a step, never below 100 %.
    void Set(bool isMy);
    /// Back to "x1" in the regular colour, without a bump: for a next battle.
    void ResetMultiplier();
    std::string GetTextValue() const;
    Engine::Color GetColor() const { return multiplier <= kBase ? regularColor : multipliedColor; }
    void Bump();

    int multiplier = kBase;
    Engine::Color multipliedColor = Engine::Color::FromRgb(0xFFB327);
    Engine::Color regularColor = Engine::Color::FromRgb(0xFFF3D9);
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Animator> animator;

protected:
    void Awake() override;

private:
    void Redraw();
};

}  // namespace Tarvex::Client
