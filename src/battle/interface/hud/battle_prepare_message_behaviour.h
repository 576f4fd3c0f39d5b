#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

namespace Tarvex::Engine {
class CanvasGroup;
class Text;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// The big texts in the middle of the screen at the end of preparation: the 3-2-1 countdown, then the prepare and
/// battle texts.
class BattlePrepareMessageBehaviour : public Engine::Behaviour {
public:
    static constexpr float kCountdownFontSize = 115;
    static constexpr float kTextFontSize = 105;
    static constexpr const char* kPrepareKey = "locale:1072";
    static constexpr const char* kStartKey = "locale:1075";

    static void Describe(Engine::Schema<BattlePrepareMessageBehaviour>& s);

    /// Three rounds of a second each, one a digit.
    void ShowTimer();
    /// Stops the countdown where it is and hides the text.
    void HideTimer();
    /// "locale:1072", then "locale:1075", then `onComplite`.
    void ShowPrepareAndBattleText(std::function<void()> onComplite);
    /// The second text alone, then `onComplite`.
    void ShowStartText(std::function<void()> onComplite);
    /// 1, 2 or 3 in its colour; other numbers change nothing.
    void SetTimerView(int number);

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Transform> textRect;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Color timerColor3 = Engine::Color::White();
    Engine::Color timerColor2 = Engine::Color::White();
    Engine::Color timerColor1 = Engine::Color::White();
    Engine::Sequence timerSequence;

private:
    /// Fade in, hold 0.6 s, fade out: one text's show.
    Engine::Sequence TextShow();
    void ShowPrepareText() { ShowPrepareAndBattleText({}); }
    void ShowStart() { ShowStartText({}); }
};

}  // namespace Tarvex::Client
