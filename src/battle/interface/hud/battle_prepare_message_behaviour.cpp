/*
 * Shows the countdown and the two battle texts through one shared text, its scale and its group's
 * alpha. The countdown is kept as a sequence so that hiding it, restarting it or showing the
 * prepare text can kill it first. The texts chain by completion: the prepare text starts the start
 * text, which calls the caller back. If the text, its transform or the group is unset, a show
 * returns at once and its callback is not called.
 */
#include "battle/interface/hud/battle_prepare_message_behaviour.h"

#include "data/database/locales.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {
namespace {

using Engine::Ease;
using Engine::Tween;

// A countdown round lasts 0.2 + 0.6 + 0.2 = 1 s. The fades run beside the scale changes and are
// shorter, so they add no time.
constexpr float kFlatScale = 0.4f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kHoldSeconds = 0.6f;
constexpr float kFallSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.15f;
constexpr float kTextFadeSeconds = 0.2f;

}  // namespace

void BattlePrepareMessageBehaviour::Describe(Engine::Schema<BattlePrepareMessageBehaviour>& s) {
    s.Field("text", &BattlePrepareMessageBehaviour::text);
    s.Field("textRect", &BattlePrepareMessageBehaviour::textRect);
    s.Field("canvasGroup", &BattlePrepareMessageBehaviour::canvasGroup);
    s.Field("timerColor3", &BattlePrepareMessageBehaviour::timerColor3);
    s.Field("timerColor2", &BattlePrepareMessageBehaviour::timerColor2);
    s.Field("timerColor1", &BattlePrepareMessageBehaviour::timerColor1);
    s.Operation("ShowTimer", &BattlePrepareMessageBehaviour::ShowTimer);
    s.Operation("HideTimer", &BattlePrepareMessageBehaviour::HideTimer);
    // These two operations bind to private wrappers without arguments, which pass an empty
    // callback.
    s.Operation("ShowPrepareAndBattleText", &BattlePrepareMessageBehaviour::ShowPrepareText);
    s.Operation("ShowStartText", &BattlePrepareMessageBehaviour::ShowStart);
}

void BattlePrepareMessageBehaviour::SetTimerView(int number) {
    // The range check also guards the colour lookup below, where number 3 reads position 2.
    if (!text || number < 1 || number > 3) return;
    const Engine::Color colours[] = {timerColor1, timerColor2, timerColor3};
    text->SetText(std::to_string(number));
    text->color = colours[number - 1];
}

void BattlePrepareMessageBehaviour::ShowTimer() {
    if (!text || !textRect || !canvasGroup) return;
    // Killed before the reset, or the old countdown would go on writing the same alpha and scale.
    timerSequence.Kill();
    canvasGroup->alpha = 0;
    textRect->SetLocalScale({1, kFlatScale, 1});
    SetTimerView(3);
    text->fontSize = kCountdownFontSize;
    Engine::Sequence sequence(runtime());
    for (int round = 0; round < 3; ++round) {
        sequence.Append(Tween::ScaleY(*textRect, 1, kRiseSeconds).Ease(Ease::OutBounce));
        // Joined to the rise, so both start together. The digit is fully opaque after 0.1 s, while
        // it is still bouncing up.
        sequence.Join(Tween::Fade(*canvasGroup, 1, kFadeInSeconds).Ease(Ease::OutSine));
        sequence.AppendInterval(kHoldSeconds);
        sequence.Append(Tween::ScaleY(*textRect, kFlatScale, kFallSeconds).Ease(Ease::InSine));
        sequence.Join(Tween::Fade(*canvasGroup, 0, kFadeOutSeconds).Ease(Ease::InSine));
        // The countdown may outlive the message (its text is not its own object): the step reads it as gone.
        if (round < 2) {
            // Rounds 0 and 1 set digits 2 and 1 for the round that follows. This runs after the
            // fade-out, so the digit changes while it is invisible. The last round has no
            // successor and needs no step.
            sequence.AppendCallback([self = Engine::Ref<BattlePrepareMessageBehaviour>(this), next = 2 - round] {
                if (self) self->SetTimerView(next);
            });
        }
    }
    // Its callbacks reach this behaviour: the countdown ends with it.
    sequence.Owner(*this);
    timerSequence = sequence;
}

void BattlePrepareMessageBehaviour::HideTimer() {
    timerSequence.Kill();
    // The scale stays where the kill left it, since each show sets it again.
    if (canvasGroup) canvasGroup->alpha = 0;
}

Engine::Sequence BattlePrepareMessageBehaviour::TextShow() {
    // Takes 0.2 + 0.6 + 0.2 = 1 s. The group is used unchecked here, so callers must have tested
    // it.
    Engine::Sequence show(runtime());
    show.Append(Tween::Fade(*canvasGroup, 1, kTextFadeSeconds).Ease(Ease::OutSine));
    show.AppendInterval(kHoldSeconds);
    show.Append(Tween::Fade(*canvasGroup, 0, kTextFadeSeconds).Ease(Ease::InSine));
    return show;
}

void BattlePrepareMessageBehaviour::ShowPrepareAndBattleText(std::function<void()> onComplite) {
    if (!text || !textRect || !canvasGroup) return;
    // Running tweens must end before the resets below. A countdown stopped halfway can leave the
    // text flattened, hence the scale back to 1.
    Tween::KillOf(*textRect);
    timerSequence.Kill();
    canvasGroup->alpha = 0;
    textRect->SetLocalScale(Vec3{1});
    text->SetText(Database::Locales::Get(kPrepareKey));
    text->color = Engine::Color::White();
    text->fontSize = kTextFontSize;
    // The callback travels on to the second text, so it fires after both, about 2 s from here.
    TextShow().OnComplete([this, onComplite = std::move(onComplite)] { ShowStartText(onComplite); });
}

void BattlePrepareMessageBehaviour::ShowStartText(std::function<void()> onComplite) {
    if (!text || !textRect || !canvasGroup) return;
    canvasGroup->alpha = 0;
    textRect->SetLocalScale(Vec3{1});
    // The font size is not set here: after the prepare text it is still 105.
    text->SetText(Database::Locales::Get(kStartKey));
    text->color = Engine::Color::White();
    TextShow().OnComplete([onComplite = std::move(onComplite)] {
        // Calling an empty std::function throws, and the wrapper operation passes one.
        if (onComplite) onComplite();
    });
}

}  // namespace Tarvex::Client
