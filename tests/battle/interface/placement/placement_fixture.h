#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/interface/placement/battle_card_titles.h"
#include "battle/interface/placement/squad_unit.h"
#include "battle/presentation/units/object_pools.h"
#include "client/net/server_components.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {

/// A unit object that records what its squad asks of it.
class ProbeUnit : public Engine::Behaviour, public SquadUnit {
public:
    bool IsEnemy() const override { return enemy; }
    uint16_t CardIndex() const override { return card; }
    uint8_t Level() const override { return 3; }
    void SetHiddenAfterSpawn(bool hidden) override { hiddenAfterSpawn = hidden; }
    void DoMinionInvisible() override { visible = false; }
    void DoMinionVisible(bool) override { visible = true; }
    void SetHighlighted(bool on) override { highlighted = on; }
    void SetPanelVisible(bool on) override { panel = on; }
    Engine::Transform* PanelPosition() override { return &transform(); }
    Engine::Transform& UnitTransform() override { return transform(); }

    bool enemy = false;
    uint16_t card = 0;
    bool hiddenAfterSpawn = false;
    bool visible = true;
    bool highlighted = false;
    bool panel = true;
};

/// The preparation phase without a battle scene: a profile mirror, a battle camera over the own half, the pointer
/// fed through the input as the game feeds it, a unit pool, and squads built in code.
class PlacementFixture : public ClientFixture {
protected:
    PlacementFixture();
    ~PlacementFixture() override;

    /// One frame: the input pushed since the last frame, then a logic step.
    void Frame();
    void Frames(int count);
    void Seconds(float seconds);

    /// A squad of `card` (its units in the pool) at `start`, or in the row for the lowest x.
    BattleCardMinionsDragBehaviour& AddSquad(uint8_t slot, uint16_t card, Database::BattleMinionStartPosition start,
                                             Engine::Ref<BattleCardTitleBehaviour> title = {});
    /// Hands every squad the list, as the deck does.
    void LinkSquads();
    /// The screen point of a field point.
    Vec2 Screen(Vec3 field) const;
    /// Presses at a field point, moves there over `frames` frames and lets go.
    void Drag(Vec3 from, Vec3 to, int frames = 12);

    /// The game-server messages posted since the last call, as bytes; each is taken off the world.
    std::vector<std::vector<uint8_t>> TakeGameMessages();
    /// The card's cost from the design tables.
    static int Cost(uint16_t card);

    /// Offscreen: cameras measure the screen by it.
    Engine::Display display{Engine::DisplaySettings{.size = {1920, 1080}, .vsync = false}};
    Engine::Runtime runtime{clock};
    Engine::Input input;
    std::unique_ptr<Engine::UiSystem> ui;
    Engine::Scene& scene = runtime.CreateScene("Battle");
    Engine::Camera* camera = nullptr;
    ObjectPooler* pooler = nullptr;
    std::vector<BattleCardMinionsDragBehaviour*> squads;
};

/// The bytes of a little-endian float.
std::vector<uint8_t> FloatBytes(float value);

}  // namespace Tarvex::Client
