#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/lifetimes.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// What the battle interface lends the alerts: the canvas that battle alerts appear on. Set by the battle scene
/// while it exists.
class BattleAlertCanvas {
public:
    virtual ~BattleAlertCanvas() = default;
    virtual Engine::Canvas* AlertCanvas() = 0;
};

/// A floating text that pops up at a screen point, rises 100 units and fades out. Every alert is its own object.
class PopupAlertBehaviour : public Engine::Behaviour {
public:
    static constexpr float kDuration = 2;
    static constexpr float kRise = 100;
    /// Above the point asked for, as a fraction of the screen height.
    static constexpr float kLift = 0.06f;
    /// The room kept between two alerts that show at once.
    static constexpr float kAlertGap = 12;

    static void Describe(Engine::Schema<PopupAlertBehaviour>& s) {
        s.Field("message", &PopupAlertBehaviour::message);
        s.Field("back", &PopupAlertBehaviour::back);
    }

    /// On the menu's main canvas, at the screen centre or at (x, y) in screen pixels from the lower left.
    static void ShowHomePopupAlert(Engine::Runtime& runtime, const std::string& text);
    static void ShowHomePopupAlert(Engine::Runtime& runtime, float x, float y, const std::string& text);
    /// On the battle canvas.
    static void ShowBattlePopupAlert(Engine::Runtime& runtime, const std::string& text);
    static void ShowBattlePopupAlert(Engine::Runtime& runtime, float x, float y, const std::string& text, float dur);
    /// Nothing without a canvas.
    static void ShowPopupAlert(float x, float y, const std::string& text, Engine::Canvas* canvas, float dur);

    /// The anchored position of an alert of `alertSize` for the screen point, on a canvas of `canvasSize` units
    /// drawn `pixels` large: lifted, then clamped inside with room for the rise.
    static Vec2 Place(Vec2 point, Vec2 pixels, Vec2 canvasSize, Vec2 alertSize);
    /// Where a new alert placed at `at` goes so that it covers none of the alerts still showing (their anchored
    /// places): each one that it would cover sends it below that one, while the canvas has room (`lowest`), else
    /// above the highest of them. Every alert is still its own object; they only keep clear of one another.
    static Vec2 ClearOfOthers(Vec2 at, Vec2 alertSize, const std::vector<Vec2>& others, float lowest);

    static void SetBattleCanvas(BattleAlertCanvas* canvas) { BattleCanvasHeld() = canvas; }
    static BattleAlertCanvas* BattleCanvas() { return BattleCanvasHeld(); }
    /// The template every alert is made from.
    static constexpr std::string_view templateAddress = "ui/popup_alert";
    /// The most recent alert.
    static inline Engine::Ref<Engine::Object> alert;

    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Graphic> back;

private:
    /// The battle scene's alert canvas while it is enabled.
    static BattleAlertCanvas*& BattleCanvasHeld() {
        return Database::ClientLifetime().Of<Database::Held<BattleAlertCanvas, BattleAlertCanvas*>>().value;
    }
};

/// Shows its fixed text as a battle alert when it starts.
class ShowPopupBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShowPopupBehaviour>& s) {
        s.Field("messageText", &ShowPopupBehaviour::messageText);
    }
    std::string messageText;

protected:
    void Start() override { PopupAlertBehaviour::ShowBattlePopupAlert(runtime(), messageText); }
};

/// A hint bubble whose arrow points at a target rectangle and follows it. One bubble serves every hint.
class PopupMessageBehaviour : public Engine::Behaviour {
public:
    enum class Side { Bottom, Top, LeftTop, Left };

    static void Describe(Engine::Schema<PopupMessageBehaviour>& s);

    void ShowTextAtBottomFrom(const std::string& text, Engine::Object& from, float /*delay*/) {
        Show(text, from, Side::Bottom);
    }
    void ShowTextAtTopFrom(const std::string& text, Engine::Object& from, float /*delay*/) {
        Show(text, from, Side::Top);
    }
    void ShowTextAtLeftTopFrom(const std::string& text, Engine::Object& from, float /*delay*/) {
        Show(text, from, Side::LeftTop);
    }
    void ShowTextAtLeftFrom(const std::string& text, Engine::Object& from, float /*delay*/) {
        Show(text, from, Side::Left);
    }
    /// Hides `delay` seconds from now; 0 cancels a scheduled hide.
    void SceduleTimer(float delay);
    void Hide();

    /// The world point the arrow touches for a target centred at `center` of `size`, with the canvas scale `s`.
    static Vec3 Anchor(Side side, Vec3 center, Vec2 size, float s);

    Engine::Ref<Engine::Object> TopArrow, BottomArrow, RightDownArrow, RightArrow;
    Engine::Ref<Engine::Text> Text;

protected:
    void LateUpdate() override;

private:
    void Show(const std::string& text, Engine::Object& from, Side side);
    void Place();
    Engine::Object* ArrowOf(Side side) const;

    Engine::Ref<Engine::Object> target_;
    Side side_ = Side::Bottom;
    double timeToHide_ = 0;
};

/// A badge on a button: red, green, yellow, free and arrow variants. Owners hide all, then show the one that applies.
class AlertBoxBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AlertBoxBehaviour>& s);

    void ShowRedAlert(const std::string& text) { ShowShared(RedAlert, text); }
    void ShowYellowAlert(const std::string& text) { ShowShared(YellowAlert, text); }
    void ShowArrowAlert(const std::string& text, bool animate);
    void ShowGreenAlert(const std::string& text, bool animate);
    void ShowFreeAlert();
    void HideAll();
    void SetAlertText(Engine::Text& text) { AlertText = Engine::Ref<Engine::Text>(&text); }

    Engine::Ref<Engine::Object> RedAlert, GreenAlert, YellowAlert, ArrowAlert, FreeAlert;
    Engine::Ref<Engine::Text> GreenAlertText, AlertText;

private:
    void ShowShared(const Engine::Ref<Engine::Object>& badge, const std::string& text);
    /// The badge's breathing while `animate`.
    static void Animate(Engine::Object& badge, bool animate);
};

}  // namespace Tarvex::Client
