#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// A hero's icon. While its image carries the grey material, the material follows `EffectAmount` and `Opacity`
/// every frame.
class HeroIconBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroIconBehaviour>& s);

    /// The icon's picture (a sprite or a kit icon, see ShowPicture).
    void Set(const std::string& sprite);
    /// Takes the grey material off the icon.
    void RemoveMaterial();

    Engine::Ref<Engine::Transform> ContainerRect;
    Engine::Ref<Engine::Transform> IconRect;
    Engine::Ref<Engine::UiImage> IconImage;
    bool isEnemy = false;
    bool offsetted = false;
    float EffectAmount = 1;
    float Opacity = 1;

protected:
    void Update() override;
};

/// A hero's names in the hero's colour, as a gradient lighter at the top than at the bottom.
class HeroNameColorBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroNameColorBehaviour>& s);

    void SetName(const std::string& title, Engine::Color colour);
    void SetColor(Engine::Color colour);
    void SetSecondName(const std::string& secondName, Engine::Color colour);
    void SetDescription(const std::string& description);
    void SetLighters(float down, float up);

    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> SecondName;
    Engine::Ref<Engine::Text> Description;
    float TextGradientUpLighter = 0.2f;
    float TextGradientDownLighter = -0.2f;

private:
    void Paint(Engine::Text& text, Engine::Color colour) const;
};

/// The battle start window's cycling hero silhouettes while the opponent is searched for.
class SilhuetteBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SilhuetteBehaviour>& s);

    /// The opponent was found: the cycling stops and the icon loses its grey material and its silhouette.
    void DisableSilhuatte();

    Engine::Ref<HeroIconBehaviour> IconImage;
    bool Enabled = true;
    float ChangeTime = 0.3f;
    float currentTimer = 0;
    float ChangeTimerMultiplier = 0.12f;
    float SinFunctionAngleChangeSpeed = 0.7f;
    float currentAngleToSinFunction = 0;
    int32_t CurrentSilhuetteIndex = 0;

protected:
    void Update() override;

private:
    void ShowNext();
    /// A cycling hero shows as a flat grey shape; the found opponent in its own colours.
    void ShowAsSilhouette(bool on);
};

}  // namespace Tarvex::Client
