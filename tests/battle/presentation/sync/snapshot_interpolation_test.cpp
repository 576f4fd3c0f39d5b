/*
 * Checks how buffered snapshots become the values that are drawn. The records encode their own
 * time, so an expected position or health tells which snapshots were used and at what moment.
 * Minions are drawn 300 ms behind the battle clock and effects 150 ms behind; a snapshot is kept
 * until it is older than the two together, 450 ms. Battles and effects need three buffered
 * snapshots before they change, minions two.
 */
#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "battle/presentation/sync/snapshot_pair.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::BattleInstance;
using Database::BattleInstanceStatus;
using Database::EffectData;
using Database::EffectState;
using Database::MinionData;
using Database::MinionSnapshot;
using Database::MinionState;
using Database::StateDeath;

constexpr uint8_t kIndex = 7;
// No snapshot time gives this x, so finding it afterwards proves that the minion was not written.
constexpr float kUntouched = -99;

/// A minion record whose x is its time in tenths of a second, and whose health tells the snapshot apart.
MinionData At(int64_t time, MinionState state = MinionState::Move) {
    MinionData minion;
    minion.state = state;
    // Float holds these small whole numbers exactly, which lets the tests compare health without a
    // tolerance.
    minion.health = static_cast<float>(time);
    minion.mposition = {static_cast<float>(time) / 100.f, 1.f};
    return minion;
}

// When `x` is none the test returns before looking at health, so `healthFrom` has no effect in
// those cases.
struct PairCase {
    const char* name;
    std::vector<int64_t> times;
    int64_t now;
    std::optional<float> x;  // none: the minion keeps its values
    float healthFrom = 0;    // the snapshot whose discrete fields it takes
};

class SnapshotMinionsTest : public BattleWorldFixture, public testing::WithParamInterface<PairCase> {};

TEST_P(SnapshotMinionsTest, BlendsThePairAroundTheInterpolationTime) {
    const PairCase& test = GetParam();
    MinionData start;
    start.mposition = {kUntouched, kUntouched};
    // Made by hand so that it starts from the untouched position instead of from a snapshot.
    const Engine::Entity minion = world->Create(start, Database::EntityDatabase{.index = kIndex, .db = 1});
    for (const int64_t time : test.times) AddMinionSnapshot(kIndex, time, At(time));
    FrameAt(test.now);

    const MinionData& drawn = world->Get<MinionData>(minion);
    if (!test.x) {
        EXPECT_EQ(drawn.mposition.x, kUntouched);
        return;
    }
    EXPECT_FLOAT_EQ(drawn.mposition.x, *test.x);
    EXPECT_EQ(drawn.health, test.healthFrom);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotMinionsTest,
                         testing::Values(PairCase{"Halfway", {1000, 1100}, 1350, 10.5f, 1000},
                                         PairCase{"ExtrapolatesPastTheNewest", {1000, 1100}, 1450, 11.5f, 1000},
                                         PairCase{"NewerNeighbourUnused", {1000, 1100, 1200}, 1350, 10.5f, 1000},
                                         PairCase{"SnapshotAtInterpIsNotOlder", {1050, 1100}, 1350, std::nullopt},
                                         PairCase{"OneSnapshotIsNotEnough", {1000}, 1350, std::nullopt},
                                         PairCase{"EqualTimesSkipTheFrame", {1000, 1000}, 1350, std::nullopt}),
                         [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

using SnapshotExpiryTest = BattleWorldFixture;

// At 1450 the first snapshot is exactly 450 ms old and stays; the other is 451 and goes.
TEST_F(SnapshotExpiryTest, ASnapshotAsOldAsBothDelaysIsKeptAndAnOlderOneGoes) {
    AddMinionSnapshot(kIndex, 1000, At(1000));
    const Engine::Entity older = AddMinionSnapshot(kIndex, 999, At(999));
    FrameAt(1450);
    EXPECT_FALSE(world->IsAlive(older));
    EXPECT_EQ(world->With<MinionSnapshot>().Count(), 1u);
}

TEST_F(SnapshotExpiryTest, AStalledStreamExtrapolatesThenHolds) {
    for (const int64_t time : {1000, 1050, 1100}) AddMinionSnapshot(kIndex, time, At(time));
    FrameAt(1000);  // the minion is made from the first snapshot
    ASSERT_EQ(MinionsOf(kIndex).size(), 1u);
    const Engine::Entity minion = MinionsOf(kIndex).front();
    FrameAt(1500);  // interp 1200: past the newest
    EXPECT_FLOAT_EQ(world->Get<MinionData>(minion).mposition.x, 12.f);
    FrameAt(1560);  // 1050 has expired, leaving one snapshot: no further extrapolation to 12.6
    EXPECT_FLOAT_EQ(world->Get<MinionData>(minion).mposition.x, 12.f);
}

// The marker counts from the drawn time, 1350 - 300 = 1050, not from the clock or the snapshot. At
// 1360 a fresh marker would end at 1560, so the unchanged 1550 shows that the first one is kept.
TEST_F(SnapshotExpiryTest, ADeathIsMarkedOnceFromTheInterpolationTime) {
    const Engine::Entity minion = world->Create(At(0), Database::EntityDatabase{.index = kIndex, .db = 1});
    AddMinionSnapshot(kIndex, 1000, At(1000, MinionState::Death));
    AddMinionSnapshot(kIndex, 1100, At(1100, MinionState::Death));
    FrameAt(1350);
    ASSERT_TRUE(world->Has<StateDeath>(minion));
    EXPECT_EQ(world->Get<StateDeath>(minion).expire, 1050 + 500);
    EXPECT_FALSE(world->Get<StateDeath>(minion).isExpired);
    FrameAt(1360);
    EXPECT_EQ(world->Get<StateDeath>(minion).expire, 1050 + 500);
}

using SnapshotBattleTest = BattleWorldFixture;

// Only the snapshot at 1000 has the Prepare status, and the enemy's mana is negative, so neither a
// wrong snapshot nor swapped sides can pass unnoticed.
Database::BattleSnapshot BattleAt(int64_t time) {
    Database::BattleSnapshot snapshot;
    snapshot.time = time;
    snapshot.instance.timer = static_cast<int32_t>(time);
    snapshot.instance.status = time == 1000 ? BattleInstanceStatus::Prepare : BattleInstanceStatus::Playing;
    snapshot.player.mana = static_cast<float>(time);
    snapshot.enemy.mana = static_cast<float>(-time);
    return snapshot;
}

TEST_F(SnapshotBattleTest, TakesTheOlderSnapshotOnceThreeAreBuffered) {
    BattleInstance start;
    start.battlefield = 3;
    const Engine::Entity battle = AddBattle(start);
    world->Create(BattleAt(1000));
    world->Create(BattleAt(1100));
    FrameAt(1350);
    EXPECT_EQ(world->Get<BattleInstance>(battle).timer, 0) << "two snapshots change nothing";

    world->Create(BattleAt(1200));
    // No time passes since the last frame, so the third snapshot alone makes the difference.
    // Values are taken whole from 1000, not blended, and the battlefield set at the start
    // survives.
    FrameAt(1350);
    const BattleInstance& drawn = world->Get<BattleInstance>(battle);
    EXPECT_EQ(drawn.timer, 1000);
    EXPECT_EQ(drawn.status, BattleInstanceStatus::Prepare);
    EXPECT_EQ(drawn.battlefield, 3);
    EXPECT_EQ(drawn.players.Get(0).mana, 1000.f);
    EXPECT_EQ(drawn.players.Get(1).mana, -1000.f);
}

using SnapshotEffectsTest = BattleWorldFixture;

EffectData EffectAt(int64_t time, EffectState state = EffectState::Active) {
    EffectData effect;
    effect.state = state;
    effect.position = {static_cast<float>(time) / 100.f, 0};
    return effect;
}

// 1200 - 150 = 1050 gives x 10.5; the minions' delay of 300 would give 900, before the first
// snapshot.
TEST_F(SnapshotEffectsTest, DrawsEffectsAtTheShorterDelayWithThreeSnapshots) {
    const Engine::Entity effect = world->Create(EffectAt(0), Database::EntityDatabase{.index = kIndex, .db = 1});
    AddEffectSnapshot(kIndex, 1000, EffectAt(1000));
    AddEffectSnapshot(kIndex, 1100, EffectAt(1100));
    FrameAt(1200);
    EXPECT_EQ(world->Get<EffectData>(effect).position.x, 0.f) << "two snapshots change nothing";
    AddEffectSnapshot(kIndex, 1200, EffectAt(1200));
    FrameAt(1200);
    EXPECT_FLOAT_EQ(world->Get<EffectData>(effect).position.x, 10.5f);
}

// An effect's marker lasts 3200 ms from the drawn time 1050. The frame at 1210 draws 1060 and must
// not push the end on by 10.
TEST_F(SnapshotEffectsTest, AnExpiredEffectIsMarkedOnce) {
    const Engine::Entity effect = world->Create(EffectAt(0), Database::EntityDatabase{.index = kIndex, .db = 1});
    for (const int64_t time : {1000, 1100, 1200}) AddEffectSnapshot(kIndex, time, EffectAt(time, EffectState::Expire));
    FrameAt(1200);
    ASSERT_TRUE(world->Has<StateDeath>(effect));
    EXPECT_EQ(world->Get<StateDeath>(effect).expire, 1050 + 3200);
    FrameAt(1210);
    EXPECT_EQ(world->Get<StateDeath>(effect).expire, 1050 + 3200);
}

}  // namespace
}  // namespace Tarvex::Testing
