/*
 * Pulses a card's glow image in a way that depends on the card's state. Each call of Set ends the
 * previous loop, picks a starting colour, builds a new sequence of two tweens and keeps it in
 * tweenSequence, so that the next call can kill it.
 */
#include "widgets/upgrade_glow.h"

#include "engine/scene/object.h"

namespace Tarvex::Client {

void UpgradeGlowTweeningBehaviour::Describe(Engine::Schema<UpgradeGlowTweeningBehaviour>& s) {
    s.Field("GlowImage", &UpgradeGlowTweeningBehaviour::GlowImage);
    s.Field("maxFade", &UpgradeGlowTweeningBehaviour::maxFade);
    s.Field("minFade", &UpgradeGlowTweeningBehaviour::minFade);
    s.Field("fadeInTime", &UpgradeGlowTweeningBehaviour::fadeInTime);
    s.Field("fadeOutTime", &UpgradeGlowTweeningBehaviour::fadeOutTime);
    s.Field("fadeInEase", &UpgradeGlowTweeningBehaviour::fadeInEase);
    s.Field("fadeOutEase", &UpgradeGlowTweeningBehaviour::fadeOutEase);
    s.Field("UpgradeVFX", &UpgradeGlowTweeningBehaviour::UpgradeVFX);
    s.Field("UpgradeColor", &UpgradeGlowTweeningBehaviour::UpgradeColor);
}

void UpgradeGlowTweeningBehaviour::Start() {
    object().SetActive(true);
    // A reversed range collapses to maxFade: with a maximum of 0.3 and a minimum of 0.5 both
    // become 0.3.
    if (maxFade < minFade) minFade = maxFade;
}

void UpgradeGlowTweeningBehaviour::Set(CardGlowState glowState, CardRarity rarity) {
    // An earlier call for a common rarity may have hidden the object.
    object().SetActive(true);
    const VisualContent* visual = VisualContent::Instance();
    const Engine::Color target = visual ? visual->GetRarityState(glowState, rarity) : Engine::Color::White();
    // Killed before any colour is set, or the old loop would go on writing to the same image.
    tweenSequence.Kill();
    if (UpgradeVFX) UpgradeVFX->SetActive(false);
    if (!GlowImage) return;
    Engine::Graphic& glow = *GlowImage;
    Engine::Sequence sequence(runtime());
    switch (glowState) {
        case CardGlowState::Tremor:
            glow.color = Engine::Color::White();
            sequence.Append(Engine::Tween::Color(glow, target, kTremorStep).Ease(fadeInEase));
            // Ends on the white it began with, so the loop repeats without a jump.
            sequence.Append(Engine::Tween::Color(glow, Engine::Color::White(), kTremorStep).Ease(fadeInEase));
            break;
        case CardGlowState::Update:
            if (UpgradeVFX) UpgradeVFX->SetActive(true);
            // Uses its own colour and not the one looked up for the rarity.
            glow.color = UpgradeColor;
            sequence.Append(Engine::Tween::Fade(glow, minFade, fadeOutTime).Ease(fadeOutEase));
            sequence.Append(Engine::Tween::Fade(glow, maxFade, fadeInTime).Ease(fadeInEase));
            break;
        case CardGlowState::Rarity:
            glow.color = target * kRarityBrighten;
            // Common cards get no rarity glow, so the whole object is hidden.
            if (rarity == CardRarity::Common) object().SetActive(false);
            sequence.Append(Engine::Tween::Fade(glow, minFade, kRaritySlowdown * fadeOutTime).Ease(fadeOutEase));
            sequence.Append(Engine::Tween::Fade(glow, maxFade, kRaritySlowdown * fadeInTime).Ease(fadeInEase));
            break;
        default: glow.object().SetActive(false); return;
    }
    sequence.Loops(-1);
    tweenSequence = sequence;
}

}  // namespace Tarvex::Client
