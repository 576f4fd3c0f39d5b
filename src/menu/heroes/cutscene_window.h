#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/app/settings_assets.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// The hero window's cutscene button and the per-hero cutscene player. The button only tells that the feature is
/// coming; the player loops a hero's cutscenes, each made once and kept, rendering into one texture.
class CutsceneWindowBehaviour : public Engine::Behaviour {
public:
    /// The notice stands this far above the button's anchor.
    static constexpr float kNoticeRise = 200;
    /// Cutscenes are made out of the menu's sight.
    static constexpr Vec3 kStagePlace{1000, 0, 0};
    static void Describe(Engine::Schema<CutsceneWindowBehaviour>& s);

    void OpenCutsceneWindow(uint16_t heroId, Vec3 position);
    /// Starts the hero's looping sequence; nothing for a hero without a play set.
    void PlayCutsceneSetManager(uint16_t heroId);
    /// Shows the named cutscene and returns its length; 0 for a name without a template.
    float PlayCutscene(int32_t name);
    void StopCutSceneRoutines();
    size_t PooledCount() const { return pool_.size(); }

    std::string cutsceneConfig;

protected:
    void Awake() override;

private:
    void InitCutscenesDicts(const CutsceneConfig& config);
    Engine::Routine PlaySet(CutsceneConfig::CutscenesPlaySet set);
    Engine::Routine Deactivate(Engine::Ref<Engine::Object> instance, float after);

    std::map<uint16_t, CutsceneConfig::CutscenesPlaySet> sets_;
    std::map<int32_t, std::string> templates_;
    std::map<int32_t, Engine::Ref<Engine::Object>> pool_;
    Engine::RoutineHandle setRoutine_, deactivateRoutine_;
    Engine::Ref<Engine::Object> active_;
};

/// The cutscene pop-up: it grows in over a blur and shrinks away when closed.
class CutsceneWindow : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CutsceneWindow>& s);
    void CloseWindow();
    void SetHeroSprite(const std::string& sprite);
    void SetTextParams(const std::string& locale, uint16_t heroId);

    float showUpLasting = 0.25f;
    Engine::Ref<Engine::UiImage> screenBlureImage, heroSprote;
    Engine::Ref<Engine::Text> textHeader;
    Engine::Event<> windowClosedEvent;

protected:
    void Start() override;
};

}  // namespace Tarvex::Client
