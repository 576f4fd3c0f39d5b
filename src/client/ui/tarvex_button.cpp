/*
 * Runs the game's button from pointer input to feedback, along with the small animations attached
 * to buttons. A primary click passes the debounce in Click, which raises the events, picks the
 * sound or the locked alert and starts the press. The button listens to its own AnyClickEvent, and
 * ButtonPunch on the same object hooks into that event too, so both react only to accepted clicks.
 * Counters let a newer punch silence the completion of an older one.
 */
#include "client/ui/tarvex_button.h"

#include "client/audio/sound_manager.h"
#include "client/ui/popups.h"
#include "engine/scene/object.h"
#include "engine/ui/plaque.h"

namespace Tarvex::Client {

using namespace Engine;

void TarvexButton::Describe(Schema<TarvexButton>& s) {
    DescribeSelectable(s);
    s.Field("onClick", Inherited<TarvexButton>(&Button::onClick));
    s.Field("blickControl", &TarvexButton::blickControl);
    s.Field("muteSound", &TarvexButton::muteSound);
    s.Field("isLocked", &TarvexButton::isLocked);
    s.Field("localeAlert", &TarvexButton::localeAlert);
    s.Field("PunchPower", &TarvexButton::PunchPower);
    s.Field("PunchType", &TarvexButton::punchType);
}

// Subscribing here makes Clicked run inside Click, at the point where AnyClickEvent is invoked.
void TarvexButton::Awake() {
    Button::Awake();
    AnyClickEvent.Add(*this, [this] { Clicked(); });
}

void TarvexButton::OnPointerDown(const PointerEventData& data) {
    Button::OnPointerDown(data);
    isDown_ = true;
}

void TarvexButton::OnPointerUp(const PointerEventData& data) {
    Button::OnPointerUp(data);
    isDown_ = false;
}

void TarvexButton::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Primary) Click(data.position);
}

// The position is used only to place the locked alert. A locked button still raises its click
// events; isLocked changes just the feedback, so listeners that care must check it themselves.
void TarvexButton::Click(Vec2 at) {
    const double t = time().time;
    click_ = t;
    // Game time adds up step by step: a tap exactly half a second later must not slip past by a rounding.
    constexpr double kTolerance = 1e-4;
    // Zero means that no click has been accepted yet. Refused clicks do not move previousClick_,
    // so the wait counts from the last accepted one: after a click at 10.0, one at 10.3 is refused
    // and one at 10.6 passes.
    if (previousClick_ != 0 && t - previousClick_ <= kDebounce + kTolerance) return;
    previousClick_ = t;

    Button::OnClick();
    AnyClickEvent.Invoke();
    // Interactability is read after the AnyClickEvent listeners have run, so a change they make to
    // it counts for this click.
    if (IsInteractable()) SuccessClickEvent.Invoke();

    Ref<ButtonSoundPlayManager> sounds = ButtonSoundPlayManager::Instance();
    if (!isLocked) {
        if (!muteSound && sounds) sounds->PlayDefaultClip();
    } else if (!muteSound) {
        // On a locked button muteSound holds back the callback and the alert as well as the sound.
        if (LoockedOnClick) LoockedOnClick();
        PopupAlertBehaviour::ShowHomePopupAlert(runtime(), at.x, at.y, localeAlert);
        if (sounds) sounds->PlayLockedClip();
    }
    PressPunk();
}

void TarvexButton::PressPunk() {
    Ref<Plaque> face = object().Get<Plaque>();
    if (!face) return;
    face->pressed = true;
    Ref<Plaque> pressed = face;
    // The face is released after 0.06 + 0.14 = 0.2 s. The reference is tested again because the
    // plaque may be gone by then.
    Invoke(kPressDown + kPressRebound, [pressed] {
        if (pressed) pressed->pressed = false;
    });
}

void TarvexButton::Clicked() {
    const int latest = ++animationIndex_;
    if (punchType == PunchType::Position) {
        const Vec3 at = transform().position();
        Tween::PunchPosition(transform(), Vec3(at.x, at.y, at.z - PunchPower), kPunchSeconds, 1, 1)
            .OnComplete([this, latest] {
                // Each click takes a new number. If click 2 arrives during the punch of click 1,
                // the first completion compares 1 with 2 and stays silent.
                if (latest >= animationIndex_) OnComplete.Invoke();
            });
    } else {
        transform().SetLocalScale(Vec3(1));
    }
}

void TarvexButton::EnableBlick() {
    if (!blickControl) return;
    if (Ref<ShineEffect> shine = blickControl->Get<ShineEffect>()) shine->Enable();
}

void TarvexButton::DisableBlick() {
    if (!blickControl) return;
    if (Ref<ShineEffect> shine = blickControl->Get<ShineEffect>()) shine->Disable();
}

// ---- ButtonPunch ----

void ButtonPunch::Awake() {
    // The object may carry a button, a toggle or both. A toggle punches only when it turns on, not
    // when it turns off.
    if (Ref<TarvexButton> button = object().Get<TarvexButton>()) button->AnyClickEvent.Add(*this, [this] { Punch(); });
    if (Ref<Toggle> toggle = object().Get<Toggle>()) {
        toggle->ValueChanged.Add(*this, [this](bool on) {
            if (on) Punch();
        });
    }
}

// IsPlayed stays true across overlapping punches, until the latest one completes.
void ButtonPunch::Punch() {
    const int latest = ++animationIndex_;
    isPlayed_ = true;
    auto done = [this, latest] {
        if (latest < animationIndex_) return;
        isPlayed_ = false;
        OnComplete.Invoke();
    };
    if (punchType == PunchType::Position) {
        const Vec3 at = transform().position();
        Tween::PunchPosition(transform(), Vec3(at.x, at.y, at.z - PunchPower), TarvexButton::kPunchSeconds, 1, 1)
            .OnComplete(done);
    } else {
        // The strength is relative to the current scale: at scale 1 with a PunchPower of 0.1 the
        // punch is 0.1.
        Tween::PunchScale(transform(), transform().localScale() * PunchPower, TarvexButton::kPunchSeconds, 1, 1)
            .OnComplete(done);
    }
}

// ---- TarvexButtonPunkController ----

void TarvexButtonPunkController::OnEnable() {
    Ref<WindowManager> manager = WindowManager::Instance();
    // The test for a previous window comes first so that an unset additionalWindow does not match
    // a missing previous window.
    if (manager && manager->PreviousWindow() && manager->PreviousWindow() == additionalWindow.Get()) SetTriggers();
}

// The old tween is killed and the scale reset first, so that repeated calls start from 1 instead
// of from a half-finished punch.
void TarvexButtonPunkController::SetTriggers() {
    punked_ = true;
    Tween::KillOf(transform());
    transform().SetLocalScale(Vec3(1));
    Tween::PunchScale(transform(), Vec3(0.15f, 0.15f, 0), 0.5f, 3, 1).OnComplete([this] { punked_ = false; });
}

void TarvexButtonPunkController::ResetTriggers() {
    punked_ = false;
    Tween::KillOf(transform());
    transform().SetLocalScale(Vec3(1));
}

// ---- ButtonHideAnimation ----

void ButtonHideAnimation::Enable(bool on, float speed) {
    // The running blink is stopped before anything else, so repeated calls do not stack loops. The
    // handle stored at the end is what makes this possible.
    blink_.Kill();
    if (!image) return;
    if (!on) {
        image->color = image->color.WithAlpha(1);
        return;
    }
    // This is the time of one fade, so a full cycle takes twice as long: 0.3 s at the default
    // duration.
    const float seconds = speed == 0 ? duration : speed;
    Sequence blink;
    blink.Append(Tween::Fade(*image, 1, seconds)).Append(Tween::Fade(*image, 0, seconds));
    blink.Loops(-1);
    blink_ = blink;
}

}  // namespace Tarvex::Client
