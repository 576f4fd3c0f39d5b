/*
 * Shows the player's identifiers and the application version, switches music and effects, and
 * changes the language. A click on the language field steps to the next language but only holds it
 * as a pending choice; the save button appears while that choice differs from the profile's, and
 * saving sends it. Opening and closing both reset the pending choice from the profile. The sound
 * switches, by contrast, take effect at once through the sound manager.
 */
#include "economy/windows/settings_window.h"

#include "client/app/settings_assets.h"
#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "engine/core/build_info.h"
#include "engine/scene/object.h"
#include "engine/scene/show.h"
#include "services/game_services/game_services.h"
#include "widgets/menu_windows.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using namespace Engine;
using Database::Language;

namespace {

// The order matters twice: it is the order in which clicks step through the languages, and it
// fills the drop-down, whose value is set elsewhere from the enum's number. An entry's position
// here therefore has to equal its enum value.
constexpr Language kLanguages[] = {Language::en, Language::ru, Language::es, Language::pt};

}  // namespace

// ---- SettingsToggleButtonBehaviour ----

void SettingsToggleButtonBehaviour::Describe(Schema<SettingsToggleButtonBehaviour>& s) {
    s.Field("EnabledText", &SettingsToggleButtonBehaviour::EnabledText);
    s.Field("DisabledText", &SettingsToggleButtonBehaviour::DisabledText);
    s.Field("ButtonImage", &SettingsToggleButtonBehaviour::ButtonImage);
    s.Field("ButtonText", &SettingsToggleButtonBehaviour::ButtonText);
}

// The two texts are locale keys, looked up on each call, and the image is grayed for the off
// state.
void SettingsToggleButtonBehaviour::Enable(bool on) {
    if (ButtonImage) SetGray(ButtonImage->object(), !on);
    if (ButtonText) ButtonText->SetText(Database::Locales::Get(on ? EnabledText : DisabledText));
}

// ---- DropDownHandler ----

void DropDownHandler::Describe(Schema<DropDownHandler>& s) {
    s.Field("dropdown", &DropDownHandler::dropdown);
    s.Field("settings", &DropDownHandler::settings);
}

void DropDownHandler::OnPointerClick(const PointerEventData& data) {
    // Only the primary button steps the language, and an unset settings reference makes the click
    // do nothing.
    if (data.button == PointerButton::Primary && settings) settings->OnSelectLangue();
}

// ---- SettingsWindowBehaviour ----

void SettingsWindowBehaviour::Describe(Schema<SettingsWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &SettingsWindowBehaviour::WindowAnimator);
    s.Field("LanguageDropDown", &SettingsWindowBehaviour::LanguageDropDown);
    s.Field("IDText", &SettingsWindowBehaviour::IDText);
    s.Field("GoogleIDObject", &SettingsWindowBehaviour::GoogleIDObject);
    s.Field("GoogleIDText", &SettingsWindowBehaviour::GoogleIDText);
    s.Field("VersionText", &SettingsWindowBehaviour::VersionText);
    s.Field("SFX_Button", &SettingsWindowBehaviour::SFX_Button);
    s.Field("MusicButton", &SettingsWindowBehaviour::MusicButton);
    s.Field("SaveBttn", &SettingsWindowBehaviour::SaveBttn);
    s.Field("NameBttn", &SettingsWindowBehaviour::NameBttn);
    s.Operation("ToggleMusic", &SettingsWindowBehaviour::ToggleMusic);
    s.Operation("ToggleSoundFX", &SettingsWindowBehaviour::ToggleSoundFX);
    s.Operation("ChangeName", &SettingsWindowBehaviour::ChangeName);
    s.Operation("OnSave", &SettingsWindowBehaviour::OnSave);
    s.Operation("MissClick", &SettingsWindowBehaviour::MissClick);
}

// Steps en, ru, es, pt and back to en. A language that is not in the list also leads to the first
// entry, so the result can always be shown.
Language SettingsWindowBehaviour::NextLanguage(Language language) {
    const auto* found = std::ranges::find(kLanguages, language);
    if (found == std::end(kLanguages) || found + 1 == std::end(kLanguages)) return kLanguages[0];
    return *(found + 1);
}

// English stands in until a profile is available, which also makes it the value the pending choice
// is compared with.
Language SettingsWindowBehaviour::ProfileLanguage() const {
    return profile_ ? profile_->playerSettings().language() : Language::en;
}

void SettingsWindowBehaviour::Init(std::function<void()> callback) {
    if (VersionText) VersionText->SetText(Database::Locales::Get(kVersion, ApplicationVersion()));
    profile_ = ProfileOrNull();
    if (IDText && profile_) {
        IDText->SetText(Database::Locales::Get(kPlayerId, std::to_string(profile_->index())));
    }
    const GameServices* services = CurrentGameServices();
    // Being signed in implies that services is not null, which is why the later use of UserId
    // needs no check of its own.
    const bool signedIn = services && !services->UserId().empty();
    Show(GoogleIDObject, signedIn);
    if (signedIn && GoogleIDText) GoogleIDText->SetText(Database::Locales::Get(kServicesId, services->UserId()));
    if (LanguageDropDown) {
        // Cleared first, so that running Init again does not list the languages twice.
        LanguageDropDown->ClearOptions();
        std::vector<std::string> names;
        for (const Language language : kLanguages) names.emplace_back(Database::LanguageCode(language));
        LanguageDropDown->AddOptions(names);
    }
    ShowProfileLanguage();
    if (callback) callback();
}

void SettingsWindowBehaviour::ShowProfileLanguage() {
    if (LanguageDropDown) LanguageDropDown->SetValue(static_cast<int>(ProfileLanguage()), false);
}

// A stored value above 0 shows a switch as on. Without a sound manager the buttons keep their
// earlier look.
void SettingsWindowBehaviour::ShowSwitches() {
    const Ref<SoundManager> sound = SoundManager::Instance();
    if (!sound) return;
    if (SFX_Button) SFX_Button->Enable(sound->StoredSwitch(PlayerPrefsVariable::SETTINGS_SFX, 1) > 0);
    if (MusicButton) MusicButton->Enable(sound->StoredSwitch(PlayerPrefsVariable::SETTINGS_MUSIC, 1) > 0);
}

void SettingsWindowBehaviour::SelfOpen() {
    if (!profile_) profile_ = ProfileOrNull();
    Show(NameBttn, true);
    // The pending choice starts equal to the profile's language, which is why the save button is
    // hidden next: a choice left from an earlier visit must not be savable.
    selectLanguege = ProfileLanguage();
    Show(SaveBttn, false);
    ShowProfileLanguage();
    object().SetActive(true);
    ShowSwitches();
    if (MainMenuNavigation* main = MainMenu()) main->StopTutor();
}

void SettingsWindowBehaviour::SelfClose() {
    // Closing without saving drops the pending language, so the next opening starts from the
    // profile again.
    selectLanguege = ProfileLanguage();
    Show(SaveBttn, false);
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        ClosedAnimationFinish();
    }
}

void SettingsWindowBehaviour::MissClick() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

// Expects the name window to be the first child window; with an empty list or an empty first entry
// the button does nothing.
void SettingsWindowBehaviour::ChangeName() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager || childs_windows.empty() || !childs_windows.front()) return;
    manager->OpenWindow(*childs_windows.front());
}

void SettingsWindowBehaviour::ToggleMusic() {
    const Ref<SoundManager> sound = SoundManager::Instance();
    if (!sound) return;
    // The state is read before switching, and its opposite is the new state, so wasOff also serves
    // as the button's new look. A stored 1 turns the music off and grays the button.
    const bool wasOff = sound->StoredSwitch(PlayerPrefsVariable::SETTINGS_MUSIC, 0) <= 0;
    if (wasOff) {
        sound->MusicOn();
    } else {
        sound->MusicOff();
    }
    if (MusicButton) MusicButton->Enable(wasOff);
}

void SettingsWindowBehaviour::ToggleSoundFX() {
    const Ref<SoundManager> sound = SoundManager::Instance();
    if (!sound) return;
    // Works as ToggleMusic does, on the stored effects switch, so one can be off while the other
    // stays on.
    const bool wasOff = sound->StoredSwitch(PlayerPrefsVariable::SETTINGS_SFX, 0) <= 0;
    if (wasOff) {
        sound->EffectsOn();
    } else {
        sound->EffectsOff();
    }
    if (SFX_Button) SFX_Button->Enable(wasOff);
}

// Takes the current language from the caption the player sees, matched against the language codes,
// and moves on from there: the Russian code leads to Spanish. A caption that matches none leaves
// the choice as it was.
void SettingsWindowBehaviour::OnSelectLangue() {
    if (LanguageDropDown) {
        const Text* caption = LanguageDropDown->captionText.Get();
        const std::string shown = caption ? caption->text : std::string();
        for (const Language language : kLanguages) {
            if (Database::LanguageCode(language) != shown) continue;
            selectLanguege = NextLanguage(language);
            LanguageDropDown->SetValue(static_cast<int>(selectLanguege), false);
            // The loop must stop at the first match, since SetValue may have changed the drop-down
            // the caption came from.
            break;
        }
    }
    // Evaluated on every click, so stepping all the way round to the profile's own language hides
    // the save button again.
    Show(SaveBttn, selectLanguege != ProfileLanguage());
}

void SettingsWindowBehaviour::OnSave() {
    // The language must be sent before SelfClose, which overwrites selectLanguege with the
    // profile's value.
    if (ProfileInstance* profile = profile_ ? profile_ : ProfileOrNull()) profile->UpdateLanguage(selectLanguege);
    SelfClose();
}

}  // namespace Tarvex::Client
