#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class ProfileInstance;
class TarvexButton;

/// Hides or locks a menu control until one of the bits of `state` is set and the battle tutorial has reached
/// `ShowAfterBattleTutorial`. It decides once, when its object first becomes active.
class OnTutorialHideBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<OnTutorialHideBehaviour>& s);

    /// Whether the control is unlocked for this profile.
    bool Unlocked(const ProfileInstance& profile) const;
    /// Shows or hides the object, or keeps it and locks its button.
    void Apply(const ProfileInstance& profile);

    /// The lowest battle-tutorial stage at which the control is unlocked.
    int32_t ShowAfterBattleTutorial = 1;
    /// The menu-tutorial bits, of which one must be set (the low 16 bits count).
    int32_t state = 0;
    bool OnlyLockWithLocale = false;
    std::string LocaleKey = "locale:1483";
    Engine::Ref<TarvexButton> button;

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
