/*
 * Plays a hero's cutscenes in a loop and runs a pop-up that scales in and out. Awake turns the
 * config into two tables, hero to play set and cutscene name to template. PlayCutsceneSetManager
 * starts a routine that walks the set through PlayCutscene, which reuses or makes an instance and
 * starts a second routine to hide it when its timeline has run. The routine handles and the
 * instance last shown are shared state, and StopCutSceneRoutines uses them to end playback.
 */
#include "menu/heroes/cutscene_window.h"

#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "engine/animation/timeline.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- CutsceneWindowBehaviour ----

void CutsceneWindowBehaviour::Describe(Schema<CutsceneWindowBehaviour>& s) {
    s.Field("cutsceneConfig", &CutsceneWindowBehaviour::cutsceneConfig);
}

void CutsceneWindowBehaviour::Awake() {
    if (cutsceneConfig.empty()) return;
    const std::shared_ptr<SettingObject> read =
        SettingObject::Read(runtime().templates().source().Read(cutsceneConfig));
    // A failed read or an asset of another type casts to null and leaves both tables empty, so
    // heroes then have no play set.
    if (const auto* config = dynamic_cast<const CutsceneConfig*>(read.get())) InitCutscenesDicts(*config);
}

void CutsceneWindowBehaviour::InitCutscenesDicts(const CutsceneConfig& config) {
    // Emplace keeps the first entry for a key: of two sets for one hero, the earlier in the config
    // wins, and the same holds for cutscene names below.
    for (const CutsceneConfig::CutscenesPlaySet& set : config.cutscenesSetsHolder) sets_.emplace(set.heroId, set);
    for (const CutsceneConfig::CutsceneNode& node : config.cutscenesHolder) {
        templates_.emplace(node.name, node.cutscenePrefab);
    }
}

void CutsceneWindowBehaviour::OpenCutsceneWindow(uint16_t, Vec3 position) {
    PopupAlertBehaviour::ShowHomePopupAlert(runtime(), position.x, position.y + kNoticeRise,
                                            Database::Locales::Get("locale:1291"));
}

void CutsceneWindowBehaviour::PlayCutsceneSetManager(uint16_t heroId) {
    const auto found = sets_.find(heroId);
    // An empty set must not start: PlaySet's outer loop would spin without reaching a co_await.
    if (found == sets_.end() || found->second.cutscenesNames.empty()) return;
    setRoutine_ = StartRoutine(PlaySet(found->second));
}

// The set is taken by value, so the coroutine owns its list for as long as it is suspended.
Routine CutsceneWindowBehaviour::PlaySet(CutsceneConfig::CutscenesPlaySet set) {
    for (;;) {
        for (const int32_t name : set.cutscenesNames) {
            const float lasting = PlayCutscene(name);
            if (lasting > 0) {
                co_await Seconds(lasting);
            } else {
                // A cutscene of length 0 still gives up a frame; a set made up of such names would
                // otherwise loop without yielding.
                co_await NextFrame();
            }
        }
    }
}

float CutsceneWindowBehaviour::PlayCutscene(int32_t name) {
    Ref<Object> instance;
    if (const auto pooled = pool_.find(name); pooled != pool_.end() && pooled->second) {
        instance = pooled->second;
        instance->SetActive(true);
    } else {
        const auto found = templates_.find(name);
        if (found == templates_.end()) {
            Log::Info("Cutscene {} is not set up!", name);
            return 0;
        }
        instance = runtime().templates().Instantiate(found->second);
        if (!instance) return 0;
        instance->transform().SetLocalPosition(kStagePlace);
        pool_[name] = instance;
    }
    const Ref<TimelinePlayer> player = instance->GetInChildren<TimelinePlayer>();
    const float lasting = player ? player->duration() : 0;
    deactivateRoutine_ = StartRoutine(Deactivate(instance, lasting));
    return lasting;
}

Routine CutsceneWindowBehaviour::Deactivate(Ref<Object> instance, float after) {
    // Noted before the wait, so that StopCutSceneRoutines can hide the instance whose hiding it
    // has cancelled.
    active_ = instance;
    co_await Seconds(after);
    if (instance) instance->SetActive(false);
}

void CutsceneWindowBehaviour::StopCutSceneRoutines() {
    deactivateRoutine_.Stop();
    if (setRoutine_.IsRunning()) {
        setRoutine_.Stop();
        if (active_) active_->SetActive(false);
    }
}

// ---- CutsceneWindow ----

void CutsceneWindow::Describe(Schema<CutsceneWindow>& s) {
    s.Field("showUpLasting", &CutsceneWindow::showUpLasting);
    s.Field("screenBlureImage", &CutsceneWindow::screenBlureImage);
    s.Field("textHeader", &CutsceneWindow::textHeader);
    s.Field("heroSprote", &CutsceneWindow::heroSprote);
    s.Operation("CloseWindow", &CutsceneWindow::CloseWindow);
}

void CutsceneWindow::Start() {
    if (screenBlureImage) screenBlureImage->SetEnabled(true);
    // The laid-out scale is the tween's target, so it is read before the zero overwrites it.
    const Vec3 scale = transform().localScale();
    transform().SetLocalScale(Vec3(0));
    Tween::Scale(transform(), scale, showUpLasting).Ease(Ease::OutQuart);
}

void CutsceneWindow::CloseWindow() {
    if (screenBlureImage) screenBlureImage->SetEnabled(false);
    // Listeners hear of the closing while the object still exists; it is destroyed when the
    // shrinking ends.
    windowClosedEvent.Invoke();
    Tween::Scale(transform(), 0.f, showUpLasting).Ease(Ease::InQuart).OnComplete([this] { Destroy(object()); });
}

void CutsceneWindow::SetHeroSprite(const std::string& sprite) {
    if (heroSprote) ShowPicture(*heroSprote, sprite);
}

void CutsceneWindow::SetTextParams(const std::string& locale, uint16_t heroId) {
    if (!textHeader) return;
    // An unknown hero or an unreadable colour leaves the header's colour as it was, and the text
    // is set anyway.
    if (const Database::BinaryHero* hero = Database::Heroes::Instance().Find(heroId)) {
        if (const auto colour = Color::Parse(hero->color)) textHeader->color = *colour;
    }
    textHeader->SetText(locale);
}

}  // namespace Tarvex::Client
