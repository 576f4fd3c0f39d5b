#pragma once

#include <vector>

#include "client/audio/sound_source.h"
#include "client/ui/window_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The level-up window's texts and the poses its elements start their animations from.
class LevelUpWindowContentBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<LevelUpWindowContentBehaviour>& s);

    /// The level, the coloured level inside "locale:1411" and the new mana limit minus one.
    void Init(const ProfileInstance& profile);
    /// Scales the title, subtitle and level to nothing, makes the faded text and image clear, and fades the menu
    /// music out for the jingle's length.
    void SetItemsBeforeAnimation();

    Engine::Ref<Engine::Text> levelIndex, heroLevelText, manaUpText;
    Engine::Ref<Engine::Transform> title, subtitle, level;
    Engine::Ref<Engine::Text> alphaText;
    Engine::Ref<Engine::Graphic> alphaImage;
    Engine::Ref<SoundSource> audioSource;
};

class LevelUpWindowBehaviour;

/// Enables the window's element animators one after another, 0.34 s apart, and lets the window be tapped away
/// 2.5 s after the last; holds the main effect's timeline once it passes `mainEffectTime`.
class LevelUpWindowAnimationsController : public Engine::Behaviour {
public:
    static constexpr float kStepDelay = 0.34f;
    static constexpr float kAllowClickDelay = 2.5f;

    static void Describe(Engine::Schema<LevelUpWindowAnimationsController>& s);

    void Init() { position_ = 0; }
    void StartAnimations() { PlayNextAnimation(); }
    void PlayNextAnimation();
    int32_t position() const { return position_; }

    Engine::Ref<LevelUpWindowBehaviour> levelUpWindow;
    Engine::Ref<Engine::Animator> levelIconAnimator, titleAnimator, subtitleAnimator, tapTitleAnimator;
    std::vector<Engine::Ref<Engine::Animator>> chain;
    Engine::Ref<Engine::TimelinePlayer> MainCardEffectDirector;
    float mainEffectTime = 4;
    /// The animator the chain enabled last, of any window.
    static inline Engine::Ref<Engine::Animator> lastEnabled;

protected:
    /// The chain starts switched off, whatever the content left on.
    void Awake() override { DisableChain(); }
    void Update() override;
    void OnDisable() override { DisableChain(); }

private:
    Engine::Routine NextAfterDelay();
    void DisableChain();
    int32_t position_ = 0;
};

/// The pop-up that celebrates a new account level (window 15 of the window manager). Back is off while it is
/// open; a tap closes it once its animations have had time to run, 4 s after opening at the latest.
class LevelUpWindowBehaviour : public WindowBehaviour {
public:
    static constexpr float kClickGuard = 4;

    static void Describe(Engine::Schema<LevelUpWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void Click();
    void AllowClick() { canClick = true; }

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<LevelUpWindowAnimationsController> animationsController;
    Engine::Ref<LevelUpWindowContentBehaviour> contentBehaviour;
    bool canClick = false;

protected:
    void SelfOpen() override;
    void SelfClose() override;
};

}  // namespace Tarvex::Client
