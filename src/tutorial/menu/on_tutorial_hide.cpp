/*
 * Turns two tutorial readings of the profile into one yes or no, and shows the result either by
 * switching the whole object on or off or by locking its button. Awake runs this decision once;
 * when there is no profile nothing is applied, and the object keeps the look the scene gave it.
 */
#include "tutorial/menu/on_tutorial_hide.h"

#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_button.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

void OnTutorialHideBehaviour::Describe(Engine::Schema<OnTutorialHideBehaviour>& s) {
    s.Field("ShowAfterBattleTutorial", &OnTutorialHideBehaviour::ShowAfterBattleTutorial);
    s.Field("state", &OnTutorialHideBehaviour::state);
    s.Field("OnlyLockWithLocale", &OnTutorialHideBehaviour::OnlyLockWithLocale);
    s.Field("LocaleKey", &OnTutorialHideBehaviour::LocaleKey);
    s.Field("button", &OnTutorialHideBehaviour::button);
}

void OnTutorialHideBehaviour::Awake() {
    if (const ProfileInstance* profile = ProfileOrNull()) Apply(*profile);
}

bool OnTutorialHideBehaviour::Unlocked(const ProfileInstance& profile) const {
    // One shared bit is enough: `state` 6 against a profile value of 4 leaves 4, which passes. A
    // `state` of 0 never unlocks.
    const int32_t bits = (state & 0xFFFF) & profile.MenuTutorialState();
    return bits != 0 && static_cast<int32_t>(profile.HardTutorialState()) >= ShowAfterBattleTutorial;
}

void OnTutorialHideBehaviour::Apply(const ProfileInstance& profile) {
    const bool unlocked = Unlocked(profile);
    if (!OnlyLockWithLocale) {
        object().SetActive(unlocked);
        return;
    }
    object().SetActive(true);
    if (!button) return;
    button->interactable = unlocked;
    button->isLocked = !unlocked;
    button->localeAlert = Database::Locales::Get(LocaleKey);
}

}  // namespace Tarvex::Client
