/*
 * Keeps a side's score multiplier as a whole percentage and turns it into label text and colour.
 * Set moves the value by one step, then Redraw writes the label and Bump plays the animation;
 * Awake and ResetMultiplier only redraw.
 */
#include "battle/interface/hud/multiplier_behaviour.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

void MultiplierBehaviour::Describe(Engine::Schema<MultiplierBehaviour>& s) {
    s.Field("multipliedColor", &MultiplierBehaviour::multipliedColor);
    s.Field("regularColor", &MultiplierBehaviour::regularColor);
    s.Field("label", &MultiplierBehaviour::label);
    s.Field("animator", &MultiplierBehaviour::animator, Engine::UsesAnimator({.states = {"Bump"}}));
    s.Operation("Bump", &MultiplierBehaviour::Bump);
    s.Operation("ResetMultiplier", &MultiplierBehaviour::ResetMultiplier);
}

void MultiplierBehaviour::Awake() { Redraw(); }

void MultiplierBehaviour::Set(bool isMy) {
    // Nothing caps the value from above: at 120 the text is still "x1.1", and it takes three steps
    // down, to 105, before it reads "x1.05".
    multiplier = std::max(kBase, multiplier + (isMy ? kStep : -kStep));
    Redraw();
    Bump();
}

void MultiplierBehaviour::ResetMultiplier() {
    multiplier = kBase;
    Redraw();
}

std::string MultiplierBehaviour::GetTextValue() const {
    if (multiplier >= 106) return "x1.1";
    if (multiplier >= 101) return "x1.05";
    return "x1";
}

void MultiplierBehaviour::Redraw() {
    if (!label) return;
    label->color = GetColor();
    label->SetText(GetTextValue());
}

void MultiplierBehaviour::Bump() {
    if (animator) animator->Play("Bump");
}

}  // namespace Tarvex::Client
