#pragma once

#include <cstdint>
#include <map>

#include "data/database/arena_tables.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "menu/main/main_background.h"

namespace Tarvex::Client {

/// One arena's model in the menu, with the background look that goes with it.
class MenuArenaBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MenuArenaBehaviour>& s) {
        s.Field("BackgroundSettings", &MenuArenaBehaviour::BackgroundSettings);
    }
    /// Shown, it first switches the menu background to its look.
    void Enable(bool toggle);

    BGSettings BackgroundSettings;
};

/// The model of the player's current arena in the menu: each made from the arena's menu template on first use
/// and kept, one shown at a time. The container stays in the world behind the centre of `anchorRect`, a canvas
/// rectangle, `depth` along the camera's ray through it and turned as the camera, so the model sits beside the
/// arena button on every screen; `backdrop`, when set, stands `backdropDistance` further along that ray.
class MenuArenasBehaviour : public Engine::SceneSingleton<MenuArenasBehaviour> {
public:
    static constexpr uint16_t TUTORIAL_ARENA_ID = 14;

    static void Describe(Engine::Schema<MenuArenasBehaviour>& s);

    /// Shows the arena of the profile's current rating, and names it on the arena panel.
    void Enable();
    void ShowArena(uint16_t index);
    /// Makes the arena's model under the container; registered when `addedToList`. Null when it cannot be made.
    MenuArenaBehaviour* CreateArenaModel(uint16_t index, bool addedToList);
    void HideArena();
    MenuArenaBehaviour* GetActiveArena() const { return activeArena.Get(); }
    const Database::BattlefieldInfo& GetActiveArenaInfo() const { return activeArenaInfo; }

    Engine::Ref<Engine::Object> ArenaContainer;
    Engine::Ref<Engine::Object> anchorRect;
    float depth = 16;
    Engine::Ref<Engine::Object> backdrop;
    float backdropDistance = 1.2f;
    /// The arena panel's name of the arena shown and its number ("Arena %s"), when the scene has them.
    Engine::Ref<Engine::Text> arenaTitle, arenaNumber;

protected:
    void LateUpdate() override;

private:
    std::map<uint16_t, Engine::Ref<MenuArenaBehaviour>> InstantiatedArenas;
    Engine::Ref<MenuArenaBehaviour> activeArena;
    Database::BattlefieldInfo activeArenaInfo;
};

}  // namespace Tarvex::Client
