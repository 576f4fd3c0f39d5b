#pragma once

#include <functional>
#include <string>

#include "client/ui/window_manager.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Client {

/// A switchable shine on a button's image, implemented by the battle interface.
class ShineEffect {
public:
    virtual ~ShineEffect() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

enum class PunchType { Size, Position };

/// The game's button: ignores a second click within half a second, raises AnyClickEvent on every accepted click
/// and SuccessClickEvent on those while interactable, explains a locked tap with an alert and a sound, plays the
/// click sound and the press ("PressPunk": the face sinks into the lip in 60 ms and rebounds in 140).
class TarvexButton : public Engine::Button {
public:
    static constexpr float kDebounce = 0.5f;
    static constexpr float kPressDown = 0.06f;
    static constexpr float kPressRebound = 0.14f;
    static constexpr float kPunchSeconds = 0.2f;

    static void Describe(Engine::Schema<TarvexButton>& s);

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    /// The click algorithm at the pointer's screen position.
    void Click(Vec2 at);

    void EnableBlick();
    void DisableBlick();
    /// The press alone, without a click: the menu tutorial's hand taps the button with it.
    void PressPunk();

    bool IsDown() const { return isDown_; }
    double previousClick() const { return previousClick_; }
    int animationIndex() const { return animationIndex_; }

    Engine::Ref<Engine::Object> blickControl;
    bool muteSound = false;
    bool isLocked = false;
    /// Already localised.
    std::string localeAlert;
    std::function<void()> LoockedOnClick;
    float PunchPower = 1.1f;
    PunchType punchType = PunchType::Size;

    Engine::Event<> SuccessClickEvent;
    Engine::Event<> AnyClickEvent;
    /// The latest click's punch finished.
    Engine::Event<> OnComplete;

protected:
    void Awake() override;

private:
    void Clicked();

    bool isDown_ = false;
    double previousClick_ = 0;
    double click_ = 0;
    int animationIndex_ = 0;
};

/// Punches the scale or position of its object on each click of its button, and when its toggle turns on.
class ButtonPunch : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ButtonPunch>& s) {
        s.Field("PunchPower", &ButtonPunch::PunchPower);
        s.Field("PunchType", &ButtonPunch::punchType);
    }
    bool IsPlayed() const { return isPlayed_; }

    float PunchPower = 0.1f;
    PunchType punchType = PunchType::Size;
    Engine::Event<> OnComplete;

protected:
    void Awake() override;

private:
    void Punch();

    bool isPlayed_ = false;
    int animationIndex_ = 0;
};

/// Draws attention to its button when the player has just left a given window.
class TarvexButtonPunkController : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TarvexButtonPunkController>& s) {
        s.Field("additionalWindow", &TarvexButtonPunkController::additionalWindow);
    }
    void ResetTriggers();
    void SetTriggers();

    Engine::Ref<WindowBehaviour> additionalWindow;

protected:
    void OnEnable() override;

private:
    bool punked_ = false;
};

/// An endless blink of an image.
class ButtonHideAnimation : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ButtonHideAnimation>& s) {
        s.Field("image", &ButtonHideAnimation::image);
        s.Field("duration", &ButtonHideAnimation::duration);
    }
    /// On: to 1 over `speed` (0: `duration`), then to 0, for ever. Off: stops, the image shown.
    void Enable(bool on, float speed = 0);

    Engine::Ref<Engine::Graphic> image;
    float duration = 0.15f;

private:
    Engine::Tween blink_;
};

}  // namespace Tarvex::Client
