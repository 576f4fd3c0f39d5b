/*
 * Shows short-lived alerts, a hint bubble that points at an object, and the badges of an alert
 * box. The alert entry points choose a canvas and a screen point, then meet in ShowPopupAlert,
 * which converts the point to canvas units, moves it clear of alerts still showing, and starts the
 * tweens and the timed removal. The bubble keeps its target and side from Show and places itself
 * again every LateUpdate until its timer or its target ends it.
 */
#include "client/ui/popups.h"

#include <algorithm>
#include <cmath>

#include "client/ui/window_manager.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

/// Alerts draw over every menu and battle canvas, below the loading cover.
constexpr int kAlertsOrder = 500;

Vec2 ScreenSize(Runtime& runtime) {
    const UiSystem* ui = UiSystem::Of(runtime);
    return ui ? ui->screenSize() : Vec2(1920, 1080);
}

Canvas* MainCanvas() {
    // A missing manager or canvas gives null, which ShowPopupAlert answers with a warning and no
    // alert.
    Ref<WindowManager> manager = WindowManager::Instance();
    return manager && manager->MainCanvas ? manager->MainCanvas.Get() : nullptr;
}

}  // namespace

// ---- PopupAlertBehaviour ----

void PopupAlertBehaviour::ShowHomePopupAlert(Runtime& runtime, const std::string& text) {
    const Vec2 screen = ScreenSize(runtime);
    ShowPopupAlert(screen.x / 2, screen.y / 2, text, MainCanvas(), kDuration);
}

void PopupAlertBehaviour::ShowHomePopupAlert(Runtime&, float x, float y, const std::string& text) {
    ShowPopupAlert(x, y, text, MainCanvas(), kDuration);
}

void PopupAlertBehaviour::ShowBattlePopupAlert(Runtime& runtime, const std::string& text) {
    const Vec2 screen = ScreenSize(runtime);
    ShowBattlePopupAlert(runtime, screen.x / 2, screen.y / 2, text, kDuration);
}

void PopupAlertBehaviour::ShowBattlePopupAlert(Runtime&, float x, float y, const std::string& text, float dur) {
    ShowPopupAlert(x, y, text, BattleCanvas() ? BattleCanvas()->AlertCanvas() : nullptr, dur);
}

// Converts a screen pixel to canvas units measured from the centre. With 1920 pixels across a
// canvas 960 wide, x = 1440 becomes (1440 - 960) / 2 = 240. The y value is also lifted by kLift of
// the screen height.
Vec2 PopupAlertBehaviour::Place(Vec2 point, Vec2 pixels, Vec2 canvasSize, Vec2 alertSize) {
    Vec2 at{(point.x - pixels.x / 2) / (pixels.x / canvasSize.x),
            (point.y + kLift * pixels.y - pixels.y / 2) / (pixels.y / canvasSize.y)};
    // std::clamp needs its low bound not above its high one. An alert wider than the canvas gets
    // the limit 0 and sits in the middle.
    const float xLimit = std::max(0.f, canvasSize.x / 2 - alertSize.x / 2);
    const float yLimit = canvasSize.y / 2 - alertSize.y / 2;
    at.x = std::clamp(at.x, -xLimit, xLimit);
    // The upper bound leaves out kRise, so the alert stays inside the canvas while it floats up;
    // the inner max keeps the bounds in order on a low canvas.
    at.y = std::clamp(at.y, -yLimit, std::max(-yLimit, yLimit - kRise));
    return at;
}

// Tries places downwards first, each just under the alert in the way. If that leads below lowest,
// the alert goes above all others in its column instead. With a height of 100 and a gap of, say,
// 10, an alert at y = 0 sends the new one to -110, or to 110 if -110 is too low.
Vec2 PopupAlertBehaviour::ClearOfOthers(Vec2 at, Vec2 alertSize, const std::vector<Vec2>& others, float lowest) {
    const auto covers = [&](Vec2 place, Vec2 other) {
        return std::abs(place.x - other.x) < alertSize.x && std::abs(place.y - other.y) < alertSize.y + kAlertGap;
    };
    Vec2 place = at;
    float highest = at.y;
    // Every move goes strictly down, so an alert once passed cannot cover the place again, and one
    // pass per alert plus a final check is enough.
    for (size_t pass = 0; pass <= others.size(); ++pass) {
        const auto covered = std::ranges::find_if(others, [&](Vec2 other) { return covers(place, other); });
        if (covered == others.end()) return place;
        highest = std::max(highest, covered->y);
        place.y = covered->y - alertSize.y - kAlertGap;
        if (place.y < lowest) break;
    }
    for (const Vec2 other : others) {
        // Comparing at the other's own height leaves only the horizontal test, which finds every
        // alert in the column.
        if (covers(Vec2(at.x, other.y), other)) highest = std::max(highest, other.y);
    }
    return {at.x, highest + alertSize.y + kAlertGap};
}

void PopupAlertBehaviour::ShowPopupAlert(float x, float y, const std::string& text, Canvas* canvas, float dur) {
    if (!canvas) {
        Log::Warning("an alert has no canvas to show on: {}", text);
        return;
    }
    Runtime& runtime = canvas->runtime();
    Ref<Object> made = runtime.templates().Instantiate(templateAddress, &canvas->object());
    alert = made;
    Ref<PopupAlertBehaviour> popup = made->Get<PopupAlertBehaviour>();
    RectTransform* rect = made->transform().rect();
    const RectTransform* canvasRect = canvas->transform().rect();
    if (!popup || !rect || !canvasRect)
        throw std::invalid_argument("the alert template needs a PopupAlertBehaviour and a rectangle");

    // Place and ClearOfOthers count from the canvas centre, so the anchors must sit there before
    // anchoredPosition is set.
    rect->anchorMin = rect->anchorMax = Vec2(0.5f);
    std::vector<Vec2> showing;
    for (const std::unique_ptr<Object>& child : canvas->object().children()) {
        const RectTransform* other = child->transform().rect();
        // The new alert is already a child of the canvas and would otherwise dodge itself.
        if (child.get() != made.Get() && other && child->Get<PopupAlertBehaviour>()) {
            showing.push_back(other->anchoredPosition);
        }
    }
    // The last argument is the lowest centre that still fits: a canvas 1080 high and an alert 100
    // high give -490.
    const Vec2 at = ClearOfOthers(Place({x, y}, ScreenSize(runtime), canvasRect->size(), rect->sizeDelta),
                                  rect->sizeDelta, showing, -canvasRect->size().y / 2 + rect->sizeDelta.y / 2);
    rect->anchoredPosition = at;
    if (popup->message) popup->message->SetText(text);

    Tween::AnchoredY(made->transform(), at.y + kRise, dur).Ease(Ease::InSine);
    // The casts give both pointers one type, which the braced list needs. The fade fills the last
    // 30 percent: for 2 s it starts at 1.4 s and ends with the rise, just as the object is
    // removed.
    for (Graphic* faded : {static_cast<Graphic*>(popup->back.Get()), static_cast<Graphic*>(popup->message.Get())}) {
        if (faded) Tween::Fade(*faded, 0, 0.3f * dur).Delay(0.7f * dur).Ease(Ease::InSine);
    }
    // The alert needs a canvas of its own to be sorted apart from its parent, so one is added if
    // the template has none.
    Ref<Canvas> own = made->Get<Canvas>();
    if (!own) own = Ref<Canvas>(&made->Add<Canvas>());
    // On a canvas in the world (the battle's) the alert stays where it is placed in it, drawn as the world is.
    if (canvas->InWorld()) own->mode = CanvasMode::World;
    own->overrideSorting = true;
    own->sortingOrder = kAlertsOrder;

    Sequence punch;
    punch.Append(Tween::Scale(made->transform(), 1.05f, 0.1f)).Append(Tween::Scale(made->transform(), 1, 0.05f));
    Destroy(*made, dur);
}

// ---- PopupMessageBehaviour ----

void PopupMessageBehaviour::Describe(Schema<PopupMessageBehaviour>& s) {
    s.Field("TopArrow", &PopupMessageBehaviour::TopArrow);
    s.Field("BottomArrow", &PopupMessageBehaviour::BottomArrow);
    s.Field("RightDownArrow", &PopupMessageBehaviour::RightDownArrow);
    s.Field("RightArrow", &PopupMessageBehaviour::RightArrow);
    s.Field("Text", &PopupMessageBehaviour::Text);
}

// The side names where the bubble sits on its target, so the arrow is the one on the bubble's
// opposite edge: a bubble below points up with TopArrow.
Object* PopupMessageBehaviour::ArrowOf(Side side) const {
    switch (side) {
        case Side::Bottom: return TopArrow.Get();
        case Side::Top: return BottomArrow.Get();
        case Side::LeftTop: return RightDownArrow.Get();
        case Side::Left: return RightArrow.Get();
    }
    return nullptr;
}

// The scale s turns the rectangle's size into world lengths. A 200 by 100 target at s = 0.5 has
// its LeftTop anchor 50 left of and 25 above the centre.
Vec3 PopupMessageBehaviour::Anchor(Side side, Vec3 center, Vec2 size, float s) {
    switch (side) {
        case Side::Bottom: return center + Vec3(0, -s * size.y / 2, 0);
        case Side::Top: return center + Vec3(0, s * size.y / 2, 0);
        case Side::LeftTop: return center + Vec3(-s * size.x / 2, s * size.y / 2, 0);
        case Side::Left: return center + Vec3(-s * size.x / 2, 0, 0);
    }
    return center;
}

void PopupMessageBehaviour::Show(const std::string& text, Object& from, Side side) {
    object().SetActive(true);
    // Only the arrow of this side shows.
    for (Object* arrow : {TopArrow.Get(), BottomArrow.Get(), RightDownArrow.Get(), RightArrow.Get()}) {
        if (arrow) arrow->SetActive(arrow == ArrowOf(side));
    }
    if (Text) Text->SetText(text);
    target_ = Ref<Object>(&from);
    side_ = side;
    // Placed at once, so the bubble need not wait for LateUpdate to leave its old position.
    Place();
}

void PopupMessageBehaviour::Place() {
    Object* arrow = ArrowOf(side_);
    if (!target_ || !arrow || !target_->transform().rect()) return;
    float scale = 1;
    if (Canvas* main = MainCanvas()) scale = main->transform().localScale().y;
    const Vec2 size = target_->transform().rect()->size();
    // The world centre of the target's rectangle.
    const Rect local = target_->transform().rect()->rect;
    const Vec3 center = target_->transform().TransformPoint(Vec3(local.Centre(), 0));
    const Vec3 anchor = Anchor(side_, center, size, scale);
    // Moves the whole bubble by the arrow's distance from the anchor, so the arrow lands on the
    // target wherever it sits in the bubble.
    transform().SetPosition(transform().position() + (anchor - arrow->transform().position()));
}

// Zero stands for no timer, so a delay of 0 cancels a pending one. A delay of 3 at time 10 hides
// the bubble in the first LateUpdate at 13 or later.
void PopupMessageBehaviour::SceduleTimer(float delay) { timeToHide_ = delay == 0 ? 0 : time().time + delay; }

void PopupMessageBehaviour::Hide() {
    object().SetActive(false);
    for (Object* arrow : {TopArrow.Get(), BottomArrow.Get(), RightDownArrow.Get(), RightArrow.Get()}) {
        if (arrow) arrow->SetActive(false);
    }
}

void PopupMessageBehaviour::LateUpdate() {
    // Repeated every frame so that the bubble follows a moving target.
    Place();
    if (timeToHide_ != 0 && time().time >= timeToHide_) {
        timeToHide_ = 0;
        Hide();
        return;
    }
    // A bubble whose target is gone or inactive has nothing to point at and closes without a
    // timer.
    if (!target_ || !target_->activeInHierarchy()) Hide();
}

// ---- AlertBoxBehaviour ----

void AlertBoxBehaviour::Describe(Schema<AlertBoxBehaviour>& s) {
    s.Field("RedAlert", &AlertBoxBehaviour::RedAlert);
    s.Field("GreenAlert", &AlertBoxBehaviour::GreenAlert);
    s.Field("GreenAlertText", &AlertBoxBehaviour::GreenAlertText);
    s.Field("YellowAlert", &AlertBoxBehaviour::YellowAlert);
    s.Field("ArrowAlert", &AlertBoxBehaviour::ArrowAlert);
    s.Field("AlertText", &AlertBoxBehaviour::AlertText);
    s.Field("FreeAlert", &AlertBoxBehaviour::FreeAlert);
}

void AlertBoxBehaviour::ShowShared(const Ref<Object>& badge, const std::string& text) {
    if (badge) badge->SetActive(true);
    if (AlertText) {
        AlertText->object().SetActive(true);
        AlertText->SetText(text);
    }
}

void AlertBoxBehaviour::Animate(Object& badge, bool animate) {
    // The old tween must end before the scale is reset, or it would go on changing it. Starting
    // from 1 keeps repeated calls from pulsing between 1.12 and some half-way scale.
    Tween::KillOf(badge.transform());
    badge.transform().SetLocalScale(Vec3(1));
    if (animate) Tween::Scale(badge.transform(), 1.12f, 0.4f).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
}

void AlertBoxBehaviour::ShowArrowAlert(const std::string& text, bool animate) {
    ShowShared(ArrowAlert, text);
    if (ArrowAlert) Animate(*ArrowAlert, animate);
}

// Green has its own label and leaves AlertText alone, unlike the arrow badge.
void AlertBoxBehaviour::ShowGreenAlert(const std::string& text, bool animate) {
    if (GreenAlert) {
        GreenAlert->SetActive(true);
        Animate(*GreenAlert, animate);
    }
    if (GreenAlertText) GreenAlertText->SetText(text);
}

void AlertBoxBehaviour::ShowFreeAlert() {
    if (FreeAlert) FreeAlert->SetActive(true);
}

// The Show methods do not switch other badges off, so a caller that wants a single badge calls
// this first.
void AlertBoxBehaviour::HideAll() {
    for (Object* badge : {RedAlert.Get(), GreenAlert.Get(), YellowAlert.Get(), FreeAlert.Get(), ArrowAlert.Get()}) {
        if (badge) badge->SetActive(false);
    }
    if (AlertText) AlertText->object().SetActive(false);
}

}  // namespace Tarvex::Client
