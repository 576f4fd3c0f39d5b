/*
 * Tweens the menu background to a given look, switches the menu animator's flag and reads looks
 * from content. The codecs fill BGSettings, and SwitchSetting starts the tweens for the parts that
 * are present, with the current changeTime. Colours pass through To8Bit on the way, so a tween is
 * aimed at a value that 8 bits a channel can hold.
 */
#include "menu/main/main_background.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

Color To8Bit(Color color) {
    // Clamps first, then rounds to the nearest of 256 steps: 0.5 gives 127.5, rounded to 128, so
    // 128 / 255 or about 0.502; 1.2 gives 1.
    auto byte = [](float channel) { return std::round(std::clamp(channel, 0.f, 1.f) * 255.f) / 255.f; };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void MainBGBehaviour::Describe(Schema<MainBGBehaviour>& s) {
    s.Field("DefaultSettings", &MainBGBehaviour::DefaultSettings);
    s.Field("changeTime", &MainBGBehaviour::changeTime);
    s.Field("Light1Rect", &MainBGBehaviour::Light1Rect);
    s.Field("Light2Rect", &MainBGBehaviour::Light2Rect);
    s.Field("Light3Rect", &MainBGBehaviour::Light3Rect);
    s.Field("Light1Image", &MainBGBehaviour::Light1Image);
    s.Field("Light2Image", &MainBGBehaviour::Light2Image);
    s.Field("Light3Image", &MainBGBehaviour::Light3Image);
    s.Field("MainBGImage", &MainBGBehaviour::MainBGImage);
    s.Field("LogoTextureImage", &MainBGBehaviour::LogoTextureImage);
}

void MainBGBehaviour::SwitchSetting(const BGSettings& settings) {
    // Scales first, then colours, as the look was tuned; every tween takes changeTime.
    const BGLightSettings* lights[] = {&settings.BGLight1, &settings.BGLight2, &settings.BGLight3};
    // The three arrays share one index, so light, transform and image of a spot have to stand at
    // the same place.
    Transform* rects[] = {Light1Rect.Get(), Light2Rect.Get(), Light3Rect.Get()};
    Graphic* images[] = {Light1Image.Get(), Light2Image.Get(), Light3Image.Get()};
    for (int i = 0; i < 3; ++i) {
        if (rects[i] && lights[i]->scale != Vec3(0)) Tween::Scale(*rects[i], lights[i]->scale, changeTime);
    }
    for (int i = 0; i < 3; ++i) TweenColor(images[i], lights[i]->color);
    TweenColor(MainBGImage.Get(), settings.BGMainColor);
    TweenColor(LogoTextureImage.Get(), settings.LogoTextureColor);
}

void MainBGBehaviour::TweenColor(Graphic* image, Color to) {
    if (image) Tween::Color(*image, To8Bit(to), changeTime);
}

void MainBGBehaviour::SetChangeTime(float seconds) {
    // Only one earlier value is kept: from 0.5, calls with 2 and then 3 leave 2 for
    // ResetChangeTime to restore.
    changeTimeTemp = changeTime;
    changeTime = seconds;
}

void MenuAnimationsBehaviour::SetAction(bool on) {
    if (Ref<Animator> animator = object().Get<Animator>()) animator->SetBool("Action", on);
}

}  // namespace Tarvex::Client

namespace Tarvex::Engine {

void FieldCodec<Client::BGLightSettings>::Read(Client::BGLightSettings& value, const ContentNode& node, LoadContext&) {
    node.AllowKeys({"scale", "color"});
    if (const ContentNode* scale = node.Find("scale")) value.scale = scale->AsVec3();
    if (const ContentNode* color = node.Find("color")) value.color = color->AsColor();
}

void FieldCodec<Client::BGSettings>::Read(Client::BGSettings& value, const ContentNode& node, LoadContext& context) {
    node.AllowKeys({"BGMainColor", "LogoTextureColor", "BGLight1", "BGLight2", "BGLight3"});
    if (const ContentNode* color = node.Find("BGMainColor")) value.BGMainColor = color->AsColor();
    if (const ContentNode* color = node.Find("LogoTextureColor")) value.LogoTextureColor = color->AsColor();
    // Reads into the light already in the struct, so a node with a color alone keeps the scale as
    // it was; with the default of zero, SwitchSetting then leaves that spot's scale alone.
    auto light = [&](std::string_view key, Client::BGLightSettings& into) {
        if (const ContentNode* found = node.Find(key)) FieldCodec<Client::BGLightSettings>::Read(into, *found, context);
    };
    light("BGLight1", value.BGLight1);
    light("BGLight2", value.BGLight2);
    light("BGLight3", value.BGLight3);
}

}  // namespace Tarvex::Engine
