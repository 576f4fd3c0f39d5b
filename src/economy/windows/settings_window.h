#pragma once

#include <string>

#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/locales.h"
#include "engine/animation/animator.h"
#include "engine/scene/schema.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class ProfileInstance;
class SettingsWindowBehaviour;

/// An on-off switch of the settings window: its image greys and its label names the state.
class SettingsToggleButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SettingsToggleButtonBehaviour>& s);

    void Enable(bool on);

    /// Locale keys of the two labels.
    std::string EnabledText, DisabledText;
    Engine::Ref<Engine::Graphic> ButtonImage;
    Engine::Ref<Engine::Text> ButtonText;
};

/// Takes the taps on the language field, over the drop-down: each moves the settings to the next language.
class DropDownHandler : public Engine::Behaviour, public Engine::PointerClickHandler {
public:
    static void Describe(Engine::Schema<DropDownHandler>& s);

    void OnPointerClick(const Engine::PointerEventData& data) override;

    Engine::Ref<Engine::Dropdown> dropdown;
    Engine::Ref<SettingsWindowBehaviour> settings;
};

/// The pop-up behind the top panel's gear: the version and the player's ids, the music and effects switches, the
/// language (saved to the server, which then reloads the game in it) and the way to the name window, its first
/// child.
class SettingsWindowBehaviour : public WindowBehaviour {
public:
    static constexpr std::string_view kVersion = "locale:1645", kPlayerId = "locale:1414", kServicesId = "locale:1516";

    static void Describe(Engine::Schema<SettingsWindowBehaviour>& s);

    /// The language after `language` in declaration order, the first after the last.
    static Database::Language NextLanguage(Database::Language language);

    void Init(std::function<void()> callback) override;
    void ToggleMusic();
    void ToggleSoundFX();
    void ChangeName();
    void OnSave();
    void MissClick();
    void OnSelectLangue();
    Database::Language SelectedLanguage() const { return selectLanguege; }

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<Engine::Dropdown> LanguageDropDown;
    Engine::Ref<Engine::Text> IDText, GoogleIDText, VersionText;
    Engine::Ref<Engine::Object> GoogleIDObject;
    Engine::Ref<SettingsToggleButtonBehaviour> SFX_Button, MusicButton;
    Engine::Ref<Engine::Object> SaveBttn, NameBttn;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    Database::Language ProfileLanguage() const;
    void ShowProfileLanguage();
    void ShowSwitches();

    ProfileInstance* profile_ = nullptr;
    Database::Language selectLanguege = Database::Language::en;
};

}  // namespace Tarvex::Client
