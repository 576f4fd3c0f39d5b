/*
 * Runs a battle clock from a time pushed in by SetTime. That call only stores the milliseconds and
 * starts a repeating Redraw, which writes the text and sets off the sounds and music. The start
 * texts run in a separate routine that writes to the same timerText. ClockAnimationScript is
 * independent of all this and just turns two hands.
 */
#include "battle/interface/hud/timer_behaviour.h"

#include <fmt/format.h>

#include "battle/presentation/field/camera_position.h"
#include "client/audio/sound_manager.h"
#include "client/audio/sound_source.h"
#include "data/database/locales.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {
namespace {

using Engine::Tween;

constexpr float kStartTextFontSize = 115;
constexpr float kZoomSeconds = 0.35f;
constexpr float kZoomPercent = 100;

}  // namespace

void TimerBehaviour::Describe(Engine::Schema<TimerBehaviour>& s) {
    s.Field("timerText", &TimerBehaviour::timerText);
    s.Field("animator", &TimerBehaviour::animator, Engine::UsesAnimator({.states = {"FlashTimer"}}));
    s.Field("audioSource_countDown", &TimerBehaviour::audioSource_countDown);
    s.Field("audioSource_battleEndIn", &TimerBehaviour::audioSource_battleEndIn);
    s.Field("startTexts", &TimerBehaviour::startTexts);
    s.Field("timeleftSeconds", &TimerBehaviour::timeleftSeconds);
    s.Operation("SetTime", &TimerBehaviour::SetTime);
    s.Operation("SetStartBattleAnimationTime", &TimerBehaviour::SetStartBattleAnimationTime);
    s.Operation("SetUnactive", &TimerBehaviour::SetUnactive);
}

std::string TimerBehaviour::Format(int ms) {
    // Negative time counts as zero and gives "00:00"; 125000 ms gives 125 s, so 2 minutes and 5
    // seconds, "02:05".
    const int total = ms < 0 ? 0 : ms / 1000;
    return fmt::format("0{}:{:02}", total / 60, total % 60);
}

// Turned into milliseconds once, to compare directly with SetTime's argument: 10 s becomes 10000.
// A later change of timeleftSeconds has no effect on the threshold.
void TimerBehaviour::Awake() { timeleft = timeleftSeconds * 1000; }

void TimerBehaviour::SetTime(int ms) {
    time_ = ms;
    if (animator && ms < timeleft) animator->Play("FlashTimer");
    // One repeating redraw serves all later calls, which just replace time_. While the behaviour
    // is inactive the time is still stored, and the first call after it is active again starts the
    // redraw.
    if (!redraw_.IsRunning() && isActiveAndEnabled()) redraw_ = InvokeRepeating(0, 1, [this] { Redraw(); });
}

void TimerBehaviour::Redraw() {
    const std::string text = Format(time_);
    // Compared before shown_ is overwritten, so the count-down sound plays once for each new text
    // and stays silent when the same second is drawn twice.
    const bool changed = text != shown_;
    shown_ = text;
    if (timerText) timerText->SetText(text);
    if (changed && time_ < kCountDownBelow && audioSource_countDown) audioSource_countDown->Play();
    // A latch rather than an exact match, since a redraw once a second can step over any given
    // millisecond. 12999 is the last value shown as "00:12".
    if (!endInPlayed_ && time_ <= kBattleEndInAt) {
        endInPlayed_ = true;
        if (audioSource_battleEndIn) audioSource_battleEndIn->Play();
    }
    if (!activeMusic_ && time_ < kActiveMusicBelow) {
        activeMusic_ = true;
        if (Engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayBattleMusicActive(false);
    }
}

void TimerBehaviour::SetStartBattleAnimationTime() {
    if (isActiveAndEnabled()) StartRoutine(StartTexts());
}

Engine::Routine TimerBehaviour::StartTexts() {
    for (size_t i = 0; i < startTexts.size(); ++i) {
        if (timerText) timerText->SetText(Database::Locales::Get(startTexts[i]));
        PlayScale(i + 1 == startTexts.size());
        co_await Engine::Seconds(kStartTextEvery);
    }
}

void TimerBehaviour::PlayScale(bool last) {
    // With an animator set, the text is not scaled from here, and the camera zoom for the last
    // text is skipped as well.
    if (animator) return;
    Engine::Transform& t = transform();
    Tween::KillOf(t);
    t.SetLocalScale(Vec3{0});
    if (last) {
        if (timerText) timerText->fontSize = kStartTextFontSize;
        if (Engine::Ref<MainCameraMoveBehaviour> camera = MainCameraMoveBehaviour::Instance()) {
            camera->StartZoomCamera(kZoomSeconds, kZoomPercent);
        }
    }
    // The steps add up to 0.15 + 0.06 + 1 + 0.08 + 0.15 = 1.44 s, a little more than the 1.4 s
    // between texts, so the former text's tweens may still be running when the next one starts.
    Engine::Sequence scale(runtime());
    scale.Append(Tween::Scale(t, 1.1f, 0.15f).Ease(Engine::Ease::OutQuad));
    scale.Append(Tween::Scale(t, 1.f, 0.06f));
    scale.AppendInterval(1);
    scale.Append(Tween::Scale(t, 1.1f, 0.08f));
    scale.Append(Tween::Scale(t, 0.f, 0.15f));
}

void ClockAnimationScript::Describe(Engine::Schema<ClockAnimationScript>& s) {
    s.Field("smallArrow", &ClockAnimationScript::smallArrow);
    s.Field("bigArrow", &ClockAnimationScript::bigArrow);
    s.Field("smallArrowSpeed", &ClockAnimationScript::smallArrowSpeed);
    s.Field("bigArrowSpeed", &ClockAnimationScript::bigArrowSpeed);
}

void ClockAnimationScript::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: at 30 degrees a second
    // the small hand needs 12 s for a turn.
    const float step = time().delta;
    if (smallArrow) smallArrow->SetLocalEuler(smallArrow->localEuler() + Vec3{0, 0, step * smallArrowSpeed});
    if (bigArrow) bigArrow->SetLocalEuler(bigArrow->localEuler() + Vec3{0, 0, step * bigArrowSpeed});
}

}  // namespace Tarvex::Client
