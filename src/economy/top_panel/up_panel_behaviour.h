#pragma once

#include <cstdint>

#include "client/ui/layout_widgets.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "economy/top_panel/account_behaviour.h"
#include "economy/top_panel/currencies_behaviour.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Client {

/// The strip above the menu windows: the account element, the currency counters with their plus buttons, and the
/// settings, back and home buttons. The window manager owns it as its TopPanel and gives it a configuration, a
/// sum of UpPanelItem flags, whenever a full window opens.
class UpPanelBehaviour : public Engine::Behaviour, public TopPanel {
public:
    static constexpr int32_t defaultConfig = 31;

    static void Describe(Engine::Schema<UpPanelBehaviour>& s);
    /// The window manager's top panel, when it is this panel; null without either.
    static UpPanelBehaviour* OfWindowManager();

    // TopPanel.
    /// Keeps the counters on the profile.
    void Init() override;
    int32_t currentConfig() const override { return currentConfig_; }
    void ApplyConfig(int32_t config) override { Setup(config); }
    void ShowBack(bool shown) override;
    Engine::CanvasScaler* canvasScaler() override { return scaler.Get(); }
    void SetBlocksRaycasts(bool blocks) override;

    void UpdateCurrencies();
    void Setup(int32_t config);
    void Show() { Setup(defaultConfig); }
    void Hide() { Setup(0); }
    void UpdateItems();
    bool IsItemEnabled(UpPanelItem type) const { return (static_cast<int32_t>(type) & currentConfig_) > 0; }
    void ShowArena(bool shown);
    /// The back button: the window manager goes back; a shine on the button ends.
    void Back();
    void Home();
    /// The gear: the main menu's settings pop-up.
    void OpenSettings();
    void BackButtonBlick();
    void HomeButtonBlick();
    AccountBehaviour* PublicAccount() const { return Account.Get(); }
    TarvexButton* BackTarvexButton() const { return BackButton.Get(); }

    Engine::Ref<AccountBehaviour> Account;
    Engine::Ref<CurrenciesBehaviour> Currencies;
    Engine::Ref<TarvexButton> SettingsButton;
    Engine::Ref<Engine::Object> RightButtonsContainer;
    Engine::Ref<TarvexButton> BackButton, HomeButton;
    Engine::Ref<Engine::CanvasScaler> scaler;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Switch(TarvexButton* button, bool on);
    int32_t currentConfig_ = defaultConfig;
};

/// Ties a top panel element to its flag: it is active while the panel's configuration holds the flag.
class UpPanelElementBehaviour : public Engine::Behaviour, public TopPanelElement {
public:
    static void Describe(Engine::Schema<UpPanelElementBehaviour>& s) {
        s.Field("UpPanel", &UpPanelElementBehaviour::UpPanel);
        s.Field("type", &UpPanelElementBehaviour::type);
    }
    bool IsActive() const override { return UpPanel && UpPanel->IsItemEnabled(type); }

    Engine::Ref<UpPanelBehaviour> UpPanel;
    UpPanelItem type = UpPanelItem::Account;
};

/// A player's name (the other fields are kept for the screens that show a player).
class PlayerProfileInfoView : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<PlayerProfileInfoView>& s);
    void SetDataToProfile(const std::string& name);

    Engine::Ref<Engine::Text> playerName, playerLevel, playerClanName;
    Engine::Ref<Engine::Graphic> playerAvatar, playerClanAvatar;
    uint32_t profileId = 0;
};

/// A text that shows the value handed to it only when allowed to.
class ProfileUpdatedValueDelayBehavior : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ProfileUpdatedValueDelayBehavior>& s);
    void GetPreviousValue();
    void SetValue();
    void SendValue(std::string v) { value = std::move(v); }
    void SetCanUpdate(bool flag);

    Engine::Ref<Engine::Text> valueText;
    bool canUpdate = true;
    std::string value;
    std::string previousValue;

protected:
    void OnEnable() override;

private:
    std::string CurrentText() const { return valueText ? valueText->text : std::string(); }
    void Show();
};

}  // namespace Tarvex::Client
