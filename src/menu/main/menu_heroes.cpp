/*
 * Runs the hero models of the menu: which one is visible, how it greets and idles, and how a drag
 * turns it. MenuHeroesBehaviour makes models on demand, keeps them by hero id and forwards drags
 * from RotateHeroBehaviour to the active one. Each model runs a timer in Update that sets animator
 * triggers, and the clips answer through HelloPlayed and ResetTriggers, which move it from
 * greeting to idling and start the next wait. A model's voices share one sound source, so the clip
 * set last is the one PlayCustomClip plays.
 */
#include "menu/main/menu_heroes.h"

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "menu/main/main_background.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- MenuHeroModelBehaviour ----

void MenuHeroModelBehaviour::Describe(Schema<MenuHeroModelBehaviour>& s) {
    s.Field("ModelTransform", &MenuHeroModelBehaviour::ModelTransform);
    s.Field("animator", &MenuHeroModelBehaviour::animator, UsesAnimator({.triggers = {"Hello", "Idle"}}));
    s.Field("idle_clips", &MenuHeroModelBehaviour::idle_clips);
    s.Field("hello_clips", &MenuHeroModelBehaviour::hello_clips);
    s.Field("main_breathe_clip", &MenuHeroModelBehaviour::main_breathe_clip);
    s.Field("source", &MenuHeroModelBehaviour::source);
    s.Field("idles", &MenuHeroModelBehaviour::idles, Engine::NameKind::Sound);
    s.Field("helloes", &MenuHeroModelBehaviour::helloes, Engine::NameKind::Sound);
    s.Field("MinIdleDelay", &MenuHeroModelBehaviour::MinIdleDelay);
    s.Field("MaxIdleDelay", &MenuHeroModelBehaviour::MaxIdleDelay);
    s.Field("BeforeStartAnimationDelay", &MenuHeroModelBehaviour::BeforeStartAnimationDelay);
    s.Operation("HelloPlayed", &MenuHeroModelBehaviour::HelloPlayed);
    s.Operation("ResetTriggers", &MenuHeroModelBehaviour::ResetTriggers);
    s.Operation("PlayCustomClip", &MenuHeroModelBehaviour::PlayCustomClip);
}

void MenuHeroModelBehaviour::Awake() {
    // Each model draws its own variations.
    random_ = Random(static_cast<uint64_t>(serial()) * 7919 + 17);
}

void MenuHeroModelBehaviour::Start() {
    // The rest rotation is read once, here, and Update eases back to it after each drag.
    DefaultRotation = transform().localRotation();
    OverrideClips();
}

void MenuHeroModelBehaviour::OverrideClips() {
    if (!animator) return;
    animator->ClearOverrides();
    if (!main_breathe_clip.empty()) animator->OverrideClip("Breathe", main_breathe_clip);
    // The idle is chosen before the greeting because both set the source's clip: the greeting
    // comes first on screen, so its voice must be set last.
    ChooseIdle();
    if (!hello_clips.empty()) {
        const int m = random_.Range(0, static_cast<int>(hello_clips.size()));
        animator->OverrideClip("Hello", hello_clips[m]);
        // The voice goes by the clip's index. With three hello clips and two voices, drawing 2
        // maps the clip but leaves currentHello and the source alone.
        if (static_cast<size_t>(m) < helloes.size()) {
            currentHello = helloes[m];
            UseClip(currentHello);
        }
    }
}

void MenuHeroModelBehaviour::ChooseIdle() {
    if (!animator || idle_clips.empty()) return;
    const int k = random_.Range(0, static_cast<int>(idle_clips.size()));
    animator->OverrideClip("Idle", idle_clips[k]);
    // A model with fewer voices than idles keeps the voice it had.
    if (static_cast<size_t>(k) < idles.size()) {
        currentIdle = idles[k];
        UseClip(currentIdle);
    }
}

void MenuHeroModelBehaviour::UseClip(const std::string& clip) {
    if (source) source->SetClip(clip);
}

void MenuHeroModelBehaviour::Update() {
    // A tenth of the remaining angle goes each frame, so 90 degrees off becomes 81, then 72.9. The
    // step ignores the frame time, so a higher frame rate returns the model faster.
    if (!rotating) transform().SetLocalRotation(Slerp(transform().localRotation(), DefaultRotation, kSpringBack));
    ElapsedTime += time().delta;
    if (!animator) return;
    if (!startPlayed) {
        // The trigger is set again each frame until the clip's HelloPlayed mark sets startPlayed.
        // The idle trigger below repeats likewise until ResetTriggers zeroes the timer.
        if (ElapsedTime > BeforeStartAnimationDelay) animator->SetTrigger("Hello");
    } else if (ElapsedTime > CurrentIdleDelay) {
        animator->SetTrigger("Idle");
    }
}

void MenuHeroModelBehaviour::Rotate(float offset) {
    if (!rotating || !ModelTransform) return;
    ModelTransform->SetLocalRotation(ModelTransform->localRotation() * AngleAxis(offset, kUp));
}

void MenuHeroModelBehaviour::ClearTriggers() {
    if (!animator) return;
    animator->ResetTrigger("Hello");
    animator->ResetTrigger("Idle");
}

// Called by a clip's mark: it drops triggers left over from the repeated setting in Update, which
// would otherwise start another clip at once, then draws a new wait and the next idle.
void MenuHeroModelBehaviour::ResetTriggers() {
    ClearTriggers();
    ResetTimer();
    ChooseIdle();
}

void MenuHeroModelBehaviour::ResetTimer() {
    ElapsedTime = 0;
    CurrentIdleDelay = random_.Range(MinIdleDelay, MaxIdleDelay);
}

void MenuHeroModelBehaviour::PlayCustomClip() {
    if (source) source->Play();
}

// The timer and startPlayed stay untouched, so the idle schedule runs on through a greeting asked
// for this way.
void MenuHeroModelBehaviour::PlayHelloIdle() {
    ClearTriggers();
    if (animator) animator->SetTrigger("Hello");
    if (!currentHello.empty()) UseClip(currentHello);
}

void MenuHeroModelBehaviour::PlayIdle(float duration) {
    // Counts the greeting as done, so Update won't start it over this idle.
    startPlayed = true;
    ElapsedTime = 0;
    // With a duration of 3, Update asks for the next idle once more than 3 seconds have passed,
    // unless ResetTriggers draws a new wait first.
    CurrentIdleDelay = duration;
    ClearTriggers();
    if (animator) animator->SetTrigger("Idle");
    if (!currentHello.empty()) UseClip(currentHello);
}

// ---- MenuHeroesBehaviour ----

void MenuHeroesBehaviour::Describe(Schema<MenuHeroesBehaviour>& s) {
    s.Field("ShadowTransform", &MenuHeroesBehaviour::ShadowTransform);
    s.Field("RenderCamera", &MenuHeroesBehaviour::RenderCamera);
    s.Field("HeroContainer", &MenuHeroesBehaviour::HeroContainer);
}

void MenuHeroesBehaviour::Awake() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->SetStage(this);
}

void MenuHeroesBehaviour::OnDestroy() {
    // The manager was given a pointer to this stage, so it is cleared before the stage goes away.
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->SetStage(nullptr);
}

void MenuHeroesBehaviour::Start() {
    if (ClientWorld* world = ClientWorld::Instance()) {
        Listen(world->Profile().HeroSelectEvent, [this](uint16_t hero) { ShowHero(hero); });
    }
    // EnableRender may show the hero before this delay ends; ShowHero then finds the model already
    // active and does nothing.
    Invoke(kFirstShowDelay, [this] { ShowHero(SelectedHero()); });
}

uint16_t MenuHeroesBehaviour::SelectedHero() {
    ClientWorld* world = ClientWorld::Instance();
    // Without a client world the hero id falls back to 0.
    return world ? world->Profile().SelectedHero() : 0;
}

MenuHeroModelBehaviour* MenuHeroesBehaviour::Model(uint16_t hero) {
    // A stored null is returned as it is, which keeps a broken template from being made again.
    if (auto found = InstantiatedModels.find(hero); found != InstantiatedModels.end()) return found->second.Get();
    const VisualContent* visuals = VisualContent::Instance();
    if (!visuals || !HeroContainer) return nullptr;
    const std::string& address = visuals->GetHeroVisualData(hero).MenuModelPrefab;
    if (address.empty()) {
        Log::Error("the hero {} has no menu model", hero);
        return nullptr;
    }
    Ref<Object> made = runtime().templates().Instantiate(address, HeroContainer.Get());
    Ref<MenuHeroModelBehaviour> model = made ? made->Get<MenuHeroModelBehaviour>() : Ref<MenuHeroModelBehaviour>{};
    if (!model) Log::Error("the menu model '{}' has no MenuHeroModelBehaviour", address);
    // Kept even without the component, so that a broken template is made once.
    InstantiatedModels[hero] = model;
    if (made && !model) made->SetActive(false);
    return model.Get();
}

void MenuHeroesBehaviour::ShowHero(uint16_t hero) {
    MenuHeroModelBehaviour* model = Model(hero);
    // A hero whose model can't be made leaves the previous hero standing instead of an empty
    // stage.
    if (!model || model == activeHero.Get()) return;
    if (MenuHeroModelBehaviour* previous = activeHero.Get()) previous->Enable(false);
    activeHero = Ref<MenuHeroModelBehaviour>(model);
    model->Enable(true);
}

void MenuHeroesBehaviour::EnableRender(bool on) {
    if (RenderCamera) RenderCamera->SetActive(on);
    if (HeroContainer) HeroContainer->SetActive(on);
    // The selection is read afresh each time the stage is shown.
    if (on) ShowHero(SelectedHero());
}

void MenuHeroesBehaviour::PlayIdle(uint16_t hero, float duration) {
    // Looks only among models already made and never creates one; the second test skips entries
    // stored as null.
    if (auto found = InstantiatedModels.find(hero); found != InstantiatedModels.end() && found->second) {
        found->second->PlayIdle(duration);
    }
}

void MenuHeroesBehaviour::PlayHelloIdle(uint16_t hero) {
    if (auto found = InstantiatedModels.find(hero); found != InstantiatedModels.end() && found->second) {
        found->second->PlayHelloIdle();
    }
}

void MenuHeroesBehaviour::ResetBackground() {
    if (Ref<MainBGBehaviour> background = MainBGBehaviour::Instance()) background->ResetToDefault();
}

// ---- RotateHeroBehaviour ----

void RotateHeroBehaviour::OnBeginDrag(const PointerEventData&) {
    // The drag must begin here: Rotate ignores offsets until the model is marked as rotating, and
    // the mark also stops the easing back in Update.
    if (Ref<MenuHeroesBehaviour> stage = MenuHeroesBehaviour::Instance()) stage->RotateHeroStart();
}

void RotateHeroBehaviour::OnDrag(const PointerEventData& data) {
    // Only horizontal movement counts: 12 pixels at an intensity of 0.5 turn the model by 6
    // degrees.
    if (Ref<MenuHeroesBehaviour> stage = MenuHeroesBehaviour::Instance())
        stage->RotateHero(rotateIntensity * data.delta.x);
}

void RotateHeroBehaviour::OnEndDrag(const PointerEventData&) {
    // Clearing the mark lets Update ease the model back to rest.
    if (Ref<MenuHeroesBehaviour> stage = MenuHeroesBehaviour::Instance()) stage->RotateHeroEnd();
}

// ---- RirudavaMenuBehaviour ----

void RirudavaMenuBehaviour::SetSparkles(int value) {
    // The clip's mark passes a number: 1 switches the sparkles on, 0 or less switches them off.
    if (Sparkles) Sparkles->SetActive(value > 0);
}

void RirudavaMenuBehaviour::OnDisable() {
    // Hiding the model can cut a clip short before its mark that ends the sparkles, and they would
    // still be on when the model is shown again.
    if (Sparkles) Sparkles->SetActive(false);
}

}  // namespace Tarvex::Client
