#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"

namespace Tarvex::Client {

class ProfileInstance;

/// What is left of a typed name: the allowed characters, at most `NameWindowBehaviour::kMaxLength` of them, and how
/// many allowed characters were refused for the length (unsupported ones vanish without a count).
struct FilteredName {
    std::string text;
    size_t refused = 0;
};

/// Letters and digits of any script, space, hyphen-minus, commercial at and low line.
bool IsNameCharacter(char32_t code);
FilteredName FilterName(std::string_view typed);

/// The pop-up in which the player picks the name shown on the top panel and to opponents. It filters what is typed,
/// rises while the field has the keyboard, sends the name and closes the menu tutorial's name step, also when it is
/// dismissed. While the field has the keyboard, the connection watchdog does not reload the game.
class NameWindowBehaviour : public WindowBehaviour {
public:
    static constexpr size_t kMaxLength = 16;
    /// A first-time opening cannot be dismissed this long; the confirm button starts to shine after kShineDelay.
    static constexpr float kMissClickLock = 2, kShineDelay = 3;
    /// The share of the way to its place that the pop-up moves each frame.
    static constexpr float kFollow = 0.4f;
    static constexpr float kRiseShare = 0.25f;
    static constexpr std::string_view kTooLong = "locale:2380";

    static void Describe(Engine::Schema<NameWindowBehaviour>& s);

    /// Whether the name field has the keyboard, as the connection watchdog last learnt it.
    static bool IsInputFocused();

    void Init(std::function<void()> callback) override;
    void OnChanged(const std::string& newName);
    void ClickContinue();
    void MissClick();

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<Engine::InputField> NameInput;
    Engine::Ref<TarvexButton> EnterButton;
    Engine::Ref<Engine::Object> PopUpRect;
    Vec2 CurrentPosition{0, 0};
    float yDelta = 0;
    bool isFinishTime = true;
    bool MissClickEnable = true;

protected:
    void SelfOpen() override;
    void SelfClose() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool OpenedFromSettings() const;
    void MeasureRise();
    void FinishNameStep();
    void ShowTooLong(Vec2 at);
    Vec2 FieldScreenCentre() const;
    bool PointerHeld() const;
    static void SetInputFocused(bool focused);

    ProfileInstance* profile_ = nullptr;
    bool raised_ = false;
    Engine::RoutineHandle shine_;
    Engine::RoutineHandle unlock_;
};

}  // namespace Tarvex::Client
