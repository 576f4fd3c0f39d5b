#pragma once

#include <string>

#include "data/database/unit_tables.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class UiImage;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// One fill bar of a health panel, with a trailing white bar that catches up with it.
class HealthSliderBehaviour : public Engine::Behaviour {
public:
    static constexpr float sliderOffsetMax = 0.15f;
    static constexpr float sliderOffsetMin = 0;

    static void Describe(Engine::Schema<HealthSliderBehaviour>& s);

    /// The fill at `v` (0..1), with the flash that the change deserves: hero bars fill straight, minion bars
    /// span 0.15 to 1 of their width.
    void SetValue(float v, bool isHero, bool shouldViewLarge, Database::MinionLayerType layer);
    /// The anchor that the fill takes for `v`.
    float TargetAnchor(float v, bool isHero) const;
    float CurrentValue() const { return currentValue_; }
    /// Whether the bar is shown: its main rectangle has a width.
    bool IsActive() const;
    void SetWidth(float width);
    /// The enemy's look: the red sprite or colour on the fill, the enemy's trough.
    void SetRedSprites();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> MainRect;
    bool HeroEnemy = false;
    Engine::Ref<Engine::Transform> lerpImage;
    Engine::Ref<Engine::Transform> fillRect;
    Engine::Ref<Engine::UiImage> Filler;
    Engine::Ref<Engine::UiImage> Back;
    Engine::Color backEnemyColor = Engine::Color::FromRgb(0x4A1F2E);
    std::string redSpriteBar;
    /// The fill's colour on an enemy's bar; transparent leaves the colour as it is.
    Engine::Color redFillColor = Engine::Color::Clear();
    float WhiteLerpIntencity = 0.1f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    /// The state a change plays: by layer and by whether the change is a large one.
    static const char* FlashState(float from, float to, bool shouldViewLarge, Database::MinionLayerType layer);

    Vec2 CurrentAnchor{1, 0};
    float currentValue_ = 0;
};

}  // namespace Tarvex::Client
