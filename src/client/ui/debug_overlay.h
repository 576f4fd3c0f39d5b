#pragma once

#include <string>

#include "data/lifetimes.h"
#include "engine/platform/input.h"
#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class StateMachineSystem;

/// An on-screen text console that lasts across scene loads; the Q key shows and hides it.
class DebugOverlay : public Engine::Behaviour {
public:
    static constexpr float kPastBottom = -0.1f;

    static void Describe(Engine::Schema<DebugOverlay>& s) {
        s.Field("Console", &DebugOverlay::Console);
        s.Field("View", &DebugOverlay::View);
        s.Field("Scroll", &DebugOverlay::Scroll);
        s.Operation("Toggle", &DebugOverlay::Toggle);
    }
    static Engine::Ref<DebugOverlay> instance() { return instance_; }
    /// The keyboard whose typing the console watches for its key; the host sets it.
    static void SetKeyboard(const Engine::Input* input) { Keyboard() = input; }

    /// Appends a line; nothing without an overlay.
    static void Write(const std::string& msg);
    void Toggle();
    bool active() const { return active_; }

    Engine::Ref<Engine::Text> Console;
    Engine::Ref<Engine::Object> View;
    Engine::Ref<Engine::ScrollRect> Scroll;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<DebugOverlay> instance_;
    /// The running client's keyboard.
    static const Engine::Input*& Keyboard() {
        return Database::ClientLifetime().Of<Database::Held<DebugOverlay, const Engine::Input*>>().value;
    }
    bool active_ = false;
};

/// A bare lobby panel: its button asks the observer server for a one-against-one battle and follows the search of
/// the client world's flow.
class LoginPanel : public Engine::Behaviour {
public:
    static constexpr float kReenableWait = 3;

    static void Describe(Engine::Schema<LoginPanel>& s) {
        s.Field("Email", &LoginPanel::Email);
        s.Field("LoginButton", &LoginPanel::LoginButton);
        s.Field("Status", &LoginPanel::Status);
        s.Field("BattleButtonNew", &LoginPanel::BattleButtonNew);
        s.Operation("OnLoginClick", &LoginPanel::OnLoginClick);
        s.Operation("OnBattleClick", &LoginPanel::OnBattleClick);
    }
    static Engine::Ref<LoginPanel> Instance() { return instance_; }

    void OnLoginClick() { RequestBattle(); }
    void OnBattleClick() { RequestBattle(); }
    void OnSearch();
    void OnCancelSearch();
    void Connecting();
    void Disconnect(const std::string& warning);

    Engine::Ref<Engine::InputField> Email;
    Engine::Ref<Engine::Button> LoginButton;
    Engine::Ref<Engine::Text> Status;
    Engine::Ref<Engine::Button> BattleButtonNew;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RequestBattle();
    void SetLoginInteractable(bool interactable);
    /// The flow of the client world, looked up each time: the panel may outlive the world. Null without one.
    static StateMachineSystem* Flow();

    static inline Engine::Ref<LoginPanel> instance_;
};

}  // namespace Tarvex::Client
