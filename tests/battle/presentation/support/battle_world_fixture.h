#pragma once

#include <gmock/gmock.h>
#include "tests/support/memory_content.h"

#include <map>
#include <memory>
#include <string>

#include "client/app/client_world.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/core/clock.h"
#include "engine/platform/fake_platform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

namespace Tarvex::Testing {

/// Content files held in memory under their names.
/// A client world with the battle view's systems and the battle groups on, over the stand-in's design files, on a
/// virtual clock; plus a scene for unit objects. Times are the battle clock's milliseconds.
class BattleWorldFixture : public testing::Test {
protected:
    BattleWorldFixture();
    ~BattleWorldFixture() override;

    int64_t Now() const;
    /// Moves the clock to `now` and runs one frame.
    void FrameAt(int64_t now);

    Engine::Entity AddBattle(Database::BattleInstance battle = {});
    void SetTimer(int32_t timer);
    Engine::Entity AddMinionSnapshot(uint8_t index, int64_t time, Database::MinionData minion = {}, uint16_t db = 1);
    Engine::Entity AddEffectSnapshot(uint8_t index, int64_t time, Database::EffectData effect = {}, uint16_t db = 1);
    /// The live minion entities of a replication index.
    std::vector<Engine::Entity> MinionsOf(uint8_t index);
    std::vector<Engine::Entity> EffectsOf(uint8_t index);

    MemoryContent content;
    Engine::FakePlatform platform;
    Engine::VirtualClock clock;
    std::unique_ptr<Client::ClientWorld> world;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
};

}  // namespace Tarvex::Testing
