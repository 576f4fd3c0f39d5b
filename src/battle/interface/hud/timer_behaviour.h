#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

namespace Tarvex::Engine {
class Animator;
class Text;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class SoundSource;

/// An older battle clock: minutes and seconds, a flash below a threshold, the count-down and end sounds, and the
/// start texts shown one by one. It runs only where a scene holds it.
class TimerBehaviour : public Engine::Behaviour {
public:
    static constexpr int kCountDownBelow = 10000;
    static constexpr int kBattleEndInAt = 12999;
    static constexpr int kActiveMusicBelow = 1000;
    static constexpr float kStartTextEvery = 1.4f;

    static void Describe(Engine::Schema<TimerBehaviour>& s);

    /// The milliseconds left; the text follows once a second.
    void SetTime(int ms);
    void SetStartBattleAnimationTime();
    void SetUnactive() {}

    /// "0" + minutes + ":" + two-digit seconds.
    static std::string Format(int ms);

    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<SoundSource> audioSource_countDown;
    Engine::Ref<SoundSource> audioSource_battleEndIn;
    std::vector<std::string> startTexts{"locale:1072", "locale:1075"};
    /// Whole seconds below which the clock flashes.
    int timeleftSeconds = 10;

protected:
    void Awake() override;

private:
    void Redraw();
    Engine::Routine StartTexts();
    /// Scale 0, to 1.1, to 1, hold, to 1.1, to 0; `last` also zooms the camera in.
    void PlayScale(bool last);

    int timeleft = 0;
    int time_ = 0;
    std::string shown_;
    bool endInPlayed_ = false;
    bool activeMusic_ = false;
    Engine::RoutineHandle redraw_;
};

/// Turns two clock hands at their own speeds, in degrees a second.
class ClockAnimationScript : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ClockAnimationScript>& s);

    Engine::Ref<Engine::Transform> smallArrow;
    Engine::Ref<Engine::Transform> bigArrow;
    float smallArrowSpeed = 30;
    float bigArrowSpeed = 360;

protected:
    void Update() override;
};

}  // namespace Tarvex::Client
