#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/audio/sound_source.h"
#include "client/ui/window_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Client {

/// One hero's menu model: it greets once, then plays idle variations at random intervals with their voice clips,
/// turns under a drag and eases back to its rest rotation when let go.
///
/// It sits on the model's root beside the animator, whose controller has the triggers "Hello" and "Idle" and the
/// clip slots "Breathe", "Idle" and "Hello"; the clips call HelloPlayed, ResetTriggers and PlayCustomClip.
class MenuHeroModelBehaviour : public Engine::Behaviour {
public:
    /// The share of the way back to the rest rotation taken each frame.
    static constexpr float kSpringBack = 0.1f;

    static void Describe(Engine::Schema<MenuHeroModelBehaviour>& s);

    /// Shows or hides the model.
    void Enable(bool on) { object().SetActive(on); }
    void SetRotating(bool on) { rotating = on; }
    /// Turns ModelTransform by `offset` degrees about its own up axis, only while rotating.
    void Rotate(float offset);
    void PlayHelloIdle();
    void PlayIdle(float duration);
    void ResetTimer();

    // Marks of the clips.
    void HelloPlayed() { startPlayed = true; }
    void ResetTriggers();
    void PlayCustomClip();

    Engine::Ref<Engine::Transform> ModelTransform;
    Engine::Ref<Engine::Animator> animator;
    std::vector<std::string> idle_clips, hello_clips;
    std::string main_breathe_clip;
    Engine::Ref<SoundSource> source;
    std::vector<std::string> idles, helloes;
    std::string currentIdle, currentHello;
    float MinIdleDelay = 5, MaxIdleDelay = 5;
    float BeforeStartAnimationDelay = 0;
    float ElapsedTime = 0;
    float CurrentIdleDelay = 0;
    bool startPlayed = false;
    Quat DefaultRotation = kNoRotation;
    bool rotating = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OverrideClips();
    /// Maps "Idle" to a random idle clip and takes its voice clip when it has one.
    void ChooseIdle();
    void ClearTriggers();
    void UseClip(const std::string& clip);

    Engine::Random random_;
};

/// The menu hero stage: the selected hero's model, made from its template on first use and kept, shown alone.
/// It is the window manager's MenuStage: full windows switch its render with their Need3DHero.
class MenuHeroesBehaviour : public Engine::SceneSingleton<MenuHeroesBehaviour>, public MenuStage {
public:
    static constexpr float kFirstShowDelay = 2;

    static void Describe(Engine::Schema<MenuHeroesBehaviour>& s);

    /// Makes the hero's model the visible one; nothing when it is already, or has no model component.
    void ShowHero(uint16_t hero);
    /// Shows or hides the stage; shown, it shows the deck's selected hero.
    void EnableRender(bool on);
    void RotateHeroStart() {
        ForActive([](MenuHeroModelBehaviour& model) { model.SetRotating(true); });
    }
    void RotateHeroEnd() {
        ForActive([](MenuHeroModelBehaviour& model) { model.SetRotating(false); });
    }
    void RotateHero(float offset) {
        ForActive([offset](MenuHeroModelBehaviour& model) { model.Rotate(offset); });
    }
    /// Forwarded to the hero's model when it has been made; nothing otherwise.
    void PlayIdle(uint16_t hero, float duration);
    void PlayHelloIdle(uint16_t hero);
    Engine::Object* GetHeroContainer() const { return HeroContainer.Get(); }
    Engine::Object* Get3DRenderCamera() const { return RenderCamera.Get(); }
    MenuHeroModelBehaviour* activeModel() const { return activeHero.Get(); }
    size_t modelCount() const { return InstantiatedModels.size(); }

    // MenuStage.
    void EnableHeroRender(bool on) override { EnableRender(on); }
    void ResetBackground() override;

    Engine::Ref<Engine::Object> ShadowTransform;
    Engine::Ref<Engine::Object> RenderCamera;
    Engine::Ref<Engine::Object> HeroContainer;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class F>
    void ForActive(F&& f) {
        if (MenuHeroModelBehaviour* model = activeHero.Get()) f(*model);
    }
    MenuHeroModelBehaviour* Model(uint16_t hero);
    static uint16_t SelectedHero();

    std::map<uint16_t, Engine::Ref<MenuHeroModelBehaviour>> InstantiatedModels;
    Engine::Ref<MenuHeroModelBehaviour> activeHero;
};

/// The area of a window that turns the hero: `rotateIntensity` degrees a pixel of horizontal drag.
class RotateHeroBehaviour : public Engine::Behaviour, public Engine::DragHandler {
public:
    static void Describe(Engine::Schema<RotateHeroBehaviour>& s) {
        s.Field("rotateIntensity", &RotateHeroBehaviour::rotateIntensity);
    }
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    float rotateIntensity = 1;
};

/// The sparkles of one hero's menu model, switched by a mark of its clips.
class RirudavaMenuBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RirudavaMenuBehaviour>& s) {
        s.Field("Sparkles", &RirudavaMenuBehaviour::Sparkles);
        s.Operation("SetSparkles", &RirudavaMenuBehaviour::SetSparkles);
    }
    void SetSparkles(int value);

    Engine::Ref<Engine::Object> Sparkles;

protected:
    void OnDisable() override;
};

}  // namespace Tarvex::Client
