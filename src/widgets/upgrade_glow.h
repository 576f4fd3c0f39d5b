#pragma once

#include "client/app/settings_assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

/// The glow behind a card tile: a slow breathing in the rarity's colour, a quicker one in `UpgradeColor` with its
/// effect while the card can be upgraded, a colour flicker in the deck editor's swap mode.
class UpgradeGlowTweeningBehaviour : public Engine::Behaviour {
public:
    static constexpr float kTremorStep = 0.4f;
    static constexpr float kRarityBrighten = 1.1f;
    static constexpr float kRaritySlowdown = 3;

    static void Describe(Engine::Schema<UpgradeGlowTweeningBehaviour>& s);

    void Set(CardGlowState glowState, CardRarity rarity);

    Engine::Ref<Engine::Graphic> GlowImage;
    float maxFade = 1;
    float minFade = 0.5f;
    float fadeInTime = 1;
    float fadeOutTime = 2;
    Engine::Ease fadeInEase = Engine::Ease::OutSine;
    Engine::Ease fadeOutEase = Engine::Ease::OutSine;
    Engine::Ref<Engine::Object> UpgradeVFX;
    Engine::Color UpgradeColor{1, 0.7f, 0.15f, 1};

protected:
    void Start() override;

private:
    Engine::Tween tweenSequence;
};

}  // namespace Tarvex::Client
