#pragma once

#include "engine/animation/animator.h"
#include "engine/core/color.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

/// One light spot of the menu background. A zero scale leaves the spot's scale as it is.
struct BGLightSettings {
    Vec3 scale{0};
    Engine::Color color = Engine::Color::White();
};

/// The look of the menu background: its main colour, the logo's colour and the three light spots.
struct BGSettings {
    Engine::Color BGMainColor = Engine::Color::White();
    Engine::Color LogoTextureColor = Engine::Color::White();
    BGLightSettings BGLight1, BGLight2, BGLight3;
};

/// The menu background's colours and light scales, tweened to a look over `changeTime`.
class MainBGBehaviour : public Engine::SceneSingleton<MainBGBehaviour> {
public:
    static void Describe(Engine::Schema<MainBGBehaviour>& s);

    void SwitchSetting(const BGSettings& settings);
    void ResetToDefault() { SwitchSetting(DefaultSettings); }
    /// Keeps the current change time to restore it with ResetChangeTime.
    void SetChangeTime(float seconds);
    void ResetChangeTime() { changeTime = changeTimeTemp; }

    BGSettings DefaultSettings;
    float changeTime = 0.5f;
    float changeTimeTemp = 0.5f;
    Engine::Ref<Engine::Transform> Light1Rect, Light2Rect, Light3Rect;
    Engine::Ref<Engine::Graphic> Light1Image, Light2Image, Light3Image, MainBGImage, LogoTextureImage;

protected:
    void Start() override { SwitchSetting(DefaultSettings); }

private:
    void TweenColor(Engine::Graphic* image, Engine::Color to);
};

/// Sets the bool "Action" of the animator on its object; both operations are bound in content.
class MenuAnimationsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MenuAnimationsBehaviour>& s) {
        s.Operation("Action", &MenuAnimationsBehaviour::Action);
        s.Operation("FinishAction", &MenuAnimationsBehaviour::FinishAction);
        s.Check(Engine::UsesOwnAnimator<MenuAnimationsBehaviour>({.bools = {"Action"}}));
    }
    void Action() { SetAction(true); }
    void FinishAction() { SetAction(false); }

private:
    void SetAction(bool on);
};

/// The main menu's gift box: data that the dailies window reads; its operations do nothing.
class MainGiftBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MainGiftBehaviour>& s) {
        s.Field("BoxContainer", &MainGiftBehaviour::BoxContainer);
        s.Field("ProgressBar", &MainGiftBehaviour::ProgressBar);
        s.Field("ReadyBorder", &MainGiftBehaviour::ReadyBorder);
        s.Operation("Init", &MainGiftBehaviour::Init);
        s.Operation("GiftClick", &MainGiftBehaviour::GiftClick);
        s.Operation("SetValue", &MainGiftBehaviour::SetValue);
    }
    void Init() {}
    void GiftClick() {}
    void SetValue() {}

    Engine::Ref<Engine::Object> BoxContainer, ProgressBar, ReadyBorder;
};

/// Names the main menu's scroll view for the screens that scroll it.
class MainScrollBinder : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MainScrollBinder>& s) { s.Field("MainScroll", &MainScrollBinder::MainScroll); }
    Engine::Ref<Engine::Object> MainScroll;
};

/// A colour as 8 bits a channel hold it.
Engine::Color To8Bit(Engine::Color color);

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::BGLightSettings> : PlainFieldCodec<Tarvex::Client::BGLightSettings> {
    /// {scale: [x, y, z], color: "#RRGGBBAA"}; a missing one keeps its default.
    static void Read(Tarvex::Client::BGLightSettings& value, const ContentNode& node, LoadContext& context);
};

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::BGSettings> : PlainFieldCodec<Tarvex::Client::BGSettings> {
    /// {BGMainColor, LogoTextureColor, BGLight1, BGLight2, BGLight3}; a missing one keeps its default.
    static void Read(Tarvex::Client::BGSettings& value, const ContentNode& node, LoadContext& context);
};
