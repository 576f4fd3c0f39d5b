/*
 * Checks the order of systems inside the battle groups by comparing their positions in the group's
 * list. No frame is run: PlaceOf looks up a system and the tests compare two places, so a changed
 * registration order shows here directly.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "battle/presentation/field/health_update_system.h"
#include "battle/presentation/field/register_field.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/sync/replicated_lifetime_systems.h"
#include "battle/presentation/sync/snapshot_battle_system.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "client/app/system_groups.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using GroupOrderTest = BattleWorldFixture;

/// Where `T` runs within a battle group.
template <class T, class Group>
std::ptrdiff_t PlaceOf(Engine::World& world, Group& group) {
    // The search is by address. A system outside the group fails the expectation but still yields
    // a place, the one past the end, so a comparison using it may hold although the test has
    // failed.
    const auto systems = group.Systems();
    const Engine::System* system = world.GetExistingSystem<T>();
    const auto found = std::find(systems.begin(), systems.end(), system);
    EXPECT_NE(found, systems.end()) << "not in the group";
    return found - systems.begin();
}

TEST_F(GroupOrderTest, EffectsSpawnAfterTheirSnapshotsAndTheBucketRebuild) {
    auto& group = world->GetOrCreateSystem<Client::BattleInitialization>();
    EXPECT_LT(PlaceOf<Client::BattleBucketsSystem>(*world, group), PlaceOf<Client::SpawnEffectsSystem>(*world, group));
    EXPECT_LT(PlaceOf<Client::SnapshotEffectsSystem>(*world, group),
              PlaceOf<Client::SpawnEffectsSystem>(*world, group));
}

TEST_F(GroupOrderTest, AUnitsHealthIsShownAfterItMovedAndBeforeItsDeathTakesThePanel) {
    // The fixture registers only the sync and unit systems, so the field systems are added before
    // the places are read.
    Client::SystemTypeList field;
    Client::RegisterFieldSystems(field);
    world->AddSystems(field);
    auto& group = world->GetOrCreateSystem<Client::BattlePresentation>();
    EXPECT_LT(PlaceOf<Client::MinionTransformSystem>(*world, group),
              PlaceOf<Client::HealthUpdateSystem>(*world, group));
    EXPECT_LT(PlaceOf<Client::HealthUpdateSystem>(*world, group), PlaceOf<Client::MinionDeathSystem>(*world, group));
}

}  // namespace
}  // namespace Tarvex::Testing
