/*
 * Drives a hero's icon, the colouring of hero names and the cycling silhouettes. The silhouette
 * behaviour works through a HeroIconBehaviour: on each change it gives the icon the next hero's
 * picture, then marks the image as a silhouette and turns it grey. The icon's own Update meanwhile
 * copies its effect settings into the enabled grey effects. Names are independent of this and take
 * their gradient from one base colour and two lighter factors.
 */
#include "widgets/hero_icon.h"

#include <cmath>

#include "client/app/settings_assets.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

// ---- HeroIconBehaviour ----

void HeroIconBehaviour::Describe(Engine::Schema<HeroIconBehaviour>& s) {
    s.Field("ContainerRect", &HeroIconBehaviour::ContainerRect);
    s.Field("IconRect", &HeroIconBehaviour::IconRect);
    s.Field("IconImage", &HeroIconBehaviour::IconImage);
    s.Field("isEnemy", &HeroIconBehaviour::isEnemy);
    s.Field("EffectAmount", &HeroIconBehaviour::EffectAmount);
    s.Field("Opacity", &HeroIconBehaviour::Opacity);
}

void HeroIconBehaviour::Set(const std::string& sprite) {
    if (IconImage) ShowPicture(*IconImage, sprite);
}

void HeroIconBehaviour::RemoveMaterial() {
    if (IconImage) SetGray(IconImage->object(), false);
}

void HeroIconBehaviour::Update() {
    if (!IconImage) return;
    // The effects are looked up anew each frame, so one added or switched on later is picked up
    // without registration. Disabled ones keep their old numbers.
    for (Engine::Ref<GrayScaleEffect>& effect : IconImage->object().GetAllInChildren<GrayScaleEffect>()) {
        if (!effect->enabled()) continue;
        effect->EffectAmount = EffectAmount;
        effect->Opacity = Opacity;
    }
}

// ---- HeroNameColorBehaviour ----

void HeroNameColorBehaviour::Describe(Engine::Schema<HeroNameColorBehaviour>& s) {
    s.Field("NameText", &HeroNameColorBehaviour::NameText);
    s.Field("SecondName", &HeroNameColorBehaviour::SecondName);
    s.Field("Description", &HeroNameColorBehaviour::Description);
    s.Field("TextGradientUpLighter", &HeroNameColorBehaviour::TextGradientUpLighter);
    s.Field("TextGradientDownLighter", &HeroNameColorBehaviour::TextGradientDownLighter);
}

void HeroNameColorBehaviour::Paint(Engine::Text& text, Engine::Color colour) const {
    // The factors are offsets from 1: the defaults 0.2 and -0.2 multiply the colour by 1.2 at the
    // top and 0.8 at the bottom.
    const Engine::Color top = colour * (1 + TextGradientUpLighter);
    const Engine::Color bottom = colour * (1 + TextGradientDownLighter);
    text.gradient = true;
    text.gradientUpperLeft = text.gradientUpperRight = top;
    text.gradientLowerLeft = text.gradientLowerRight = bottom;
}

void HeroNameColorBehaviour::SetColor(Engine::Color colour) {
    if (NameText) Paint(*NameText, colour);
}

void HeroNameColorBehaviour::SetName(const std::string& title, Engine::Color colour) {
    SetColor(colour);
    if (NameText) NameText->SetText(Database::Locales::Get(title));
}

void HeroNameColorBehaviour::SetSecondName(const std::string& secondName, Engine::Color colour) {
    if (!SecondName) return;
    Paint(*SecondName, colour);
    SecondName->SetText(Database::Locales::Get(secondName));
}

void HeroNameColorBehaviour::SetDescription(const std::string& description) {
    if (Description) Description->SetText(Database::Locales::Get(description));
}

void HeroNameColorBehaviour::SetLighters(float down, float up) {
    // Text that is already painted keeps its gradient; the new factors count from the next
    // SetColor, SetName or SetSecondName.
    TextGradientDownLighter = down;
    TextGradientUpLighter = up;
}

// ---- SilhuetteBehaviour ----

void SilhuetteBehaviour::Describe(Engine::Schema<SilhuetteBehaviour>& s) {
    s.Field("IconImage", &SilhuetteBehaviour::IconImage);
    s.Field("Enabled", &SilhuetteBehaviour::Enabled);
    s.Field("ChangeTime", &SilhuetteBehaviour::ChangeTime);
    s.Field("ChangeTimerMultiplier", &SilhuetteBehaviour::ChangeTimerMultiplier);
    s.Field("SinFunctionAngleChangeSpeed", &SilhuetteBehaviour::SinFunctionAngleChangeSpeed);
}

void SilhuetteBehaviour::Update() {
    if (!Enabled) return;
    currentTimer += time().delta;
    if (currentTimer <= ChangeTime) return;
    ShowNext();
    // The sine plus 2 lies between 1 and 3, so with the multiplier 0.12 the pause swings between
    // 0.12 and 0.36 seconds. The first computed pause is (0 + 2) * 0.12 = 0.24, the next about
    // 0.32, as the angle has moved on by 0.7.
    ChangeTime = (std::sin(currentAngleToSinFunction) + 2) * ChangeTimerMultiplier;
    currentAngleToSinFunction += SinFunctionAngleChangeSpeed;
    currentTimer = 0;
}

void SilhuetteBehaviour::ShowNext() {
    const VisualContent* visual = VisualContent::Instance();
    if (!visual || visual->Heroes.empty()) return;
    // The index outlives the call and is public, so it is checked against the present list before
    // use. The negative test comes first because the cast would turn -1 into a huge number.
    if (CurrentSilhuetteIndex < 0 || static_cast<size_t>(CurrentSilhuetteIndex) >= visual->Heroes.size()) {
        CurrentSilhuetteIndex = 0;
    }
    if (IconImage) {
        IconImage->Set(visual->Heroes[static_cast<size_t>(CurrentSilhuetteIndex)].StartBattleIcon);
        ShowAsSilhouette(true);
    }
    // The turn passes to the next hero even without an icon, and wraps to 0 after the last.
    ++CurrentSilhuetteIndex;
    if (static_cast<size_t>(CurrentSilhuetteIndex) >= visual->Heroes.size()) CurrentSilhuetteIndex = 0;
}

void SilhuetteBehaviour::DisableSilhuatte() {
    Enabled = false;
    // The grey material has to be taken off here, since ShowAsSilhouette(false) clears only the
    // silhouette flag.
    if (IconImage) IconImage->RemoveMaterial();
    ShowAsSilhouette(false);
}

void SilhuetteBehaviour::ShowAsSilhouette(bool on) {
    if (!IconImage || !IconImage->IconImage) return;
    IconImage->IconImage->silhouette = on;
    // The grey material gives the shape its flat grey.
    if (on) SetGray(IconImage->IconImage->object(), true);
}

}  // namespace Tarvex::Client
