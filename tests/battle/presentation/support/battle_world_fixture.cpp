/*
 * Builds a client world for the battle view and drives it frame by frame on a virtual clock. The
 * constructor adds the sync and unit systems, then turns on the three battle groups. Tests put
 * battles and snapshots in as plain entities, call FrameAt to let the systems work on them, and
 * read the outcome back through MinionsOf and EffectsOf.
 */
#include "tests/battle/presentation/support/battle_world_fixture.h"

#include "battle/presentation/sync/register_sync.h"
#include "battle/presentation/units/register_units.h"
#include "client/app/system_groups.h"
#include "engine/core/content_node.h"
#include "tests/harness/test_client_world.h"

namespace Tarvex::Testing {

BattleWorldFixture::BattleWorldFixture() {
    world = MakeTestClientWorld(content, platform, clock);
    Client::SystemTypeList types;
    Client::RegisterSyncSystems(types);
    Client::RegisterUnitSystems(types);
    world->AddSystems(types);
    Client::BattleSystems& battle = world->Battle();
    // Does not stop on failure: ASSERT_EQ returns early and so cannot be used in a constructor.
    EXPECT_EQ(battle.versionResult(), 0);
    battle.Initialization(true);
    battle.Simulation(true);
    battle.Presentation(true);
}

// Runs before the members are destroyed, so the world is still whole here.
BattleWorldFixture::~BattleWorldFixture() { ForgetTestClientWorld(world); }

int64_t BattleWorldFixture::Now() const { return world->Battle().CurrentTime(); }

// The step is the distance from the battle clock's present time, so asking for the same `now`
// twice runs a second frame in which no time passes.
void BattleWorldFixture::FrameAt(int64_t now) {
    clock.Advance(std::chrono::milliseconds(now - Now()));
    world->Update();
}

Engine::Entity BattleWorldFixture::AddBattle(Database::BattleInstance battle) { return world->Create(battle); }

void BattleWorldFixture::SetTimer(int32_t timer) {
    world->With<Database::BattleInstance>().Each([&](Database::BattleInstance& battle) { battle.timer = timer; });
}

Engine::Entity BattleWorldFixture::AddMinionSnapshot(uint8_t index, int64_t time, Database::MinionData minion,
                                                     uint16_t db) {
    return world->Create(Database::MinionSnapshot{.minion = minion, .repl = {.index = index, .db = db}, .time = time});
}

Engine::Entity BattleWorldFixture::AddEffectSnapshot(uint8_t index, int64_t time, Database::EffectData effect,
                                                     uint16_t db) {
    return world->Create(
        Database::EffectSnapshot{.effect = effect, .database = {.index = index, .db = db}, .time = time});
}

// Snapshots keep their index inside their own record and carry no MinionData component, so
// buffered ones are not counted here.
std::vector<Engine::Entity> BattleWorldFixture::MinionsOf(uint8_t index) {
    std::vector<Engine::Entity> found;
    world->With<Database::MinionData, Database::EntityDatabase>().Each(
        [&](Engine::Entity entity, Database::MinionData&, Database::EntityDatabase& repl) {
            if (repl.index == index) found.push_back(entity);
        });
    return found;
}

std::vector<Engine::Entity> BattleWorldFixture::EffectsOf(uint8_t index) {
    std::vector<Engine::Entity> found;
    world->With<Database::EffectData, Database::EntityDatabase>().Each(
        [&](Engine::Entity entity, Database::EffectData&, Database::EntityDatabase& repl) {
            if (repl.index == index) found.push_back(entity);
        });
    return found;
}

}  // namespace Tarvex::Testing
