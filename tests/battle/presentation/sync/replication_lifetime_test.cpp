/*
 * Follows replicated units and effects from their first snapshot to their removal. Tests create
 * live entities or snapshots, run frames at chosen times, and check which entities exist and what
 * the systems asked of the bound FakeUnit. Two different measures of time matter: death markers
 * expire on the battle clock that FrameAt moves, while missing snapshots are counted on the battle
 * timer that SetTimer writes.
 */
#include <gmock/gmock.h>

#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/unit_links.h"
#include "data/database/records.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Database::BattleInstance;
using Database::BattleInstanceStatus;
using Database::EffectData;
using Database::EffectState;
using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionState;
using Database::StateDeath;

constexpr uint8_t kIndex = 9;
constexpr uint16_t kSplashEffect = 3;  // the stand-in's catapult splash: a damage and a radius component
// An id for which the design files yield no effect, so a snapshot carrying it must leave nothing
// behind.
constexpr uint16_t kMissingEffect = 65000;

MinionData InState(MinionState state) {
    MinionData minion;
    minion.state = state;
    minion.health = 100;
    return minion;
}

/// A unit object's driver, panel and death, writing down what the systems ask of them.
class FakeUnit : public Engine::Behaviour,
                 public Client::ForcedDisposal,
                 public Client::UnitHealthPanel,
                 public Client::UnitDeath {
public:
    // The three interfaces write to one list, so a test can check the order of calls across them
    // as well as their number.
    void MakeForceDisposing() override { calls.push_back("dispose"); }
    void Delete() override { calls.push_back("panel"); }
    bool PlayDeathAnimation() const override { return deathClip; }
    void Die() override { calls.push_back("die"); }

    bool deathClip = false;
    std::vector<std::string> calls;
};

class ReplicationTest : public BattleWorldFixture {
protected:
    Client::BattleBucketsSystem& buckets() { return world->GetOrCreateSystem<Client::BattleBucketsSystem>(); }

    // The object lives in the fixture's scene rather than in the client world, and the tests read
    // the returned unit's calls even after its minion is gone.
    FakeUnit& Bind(Engine::Entity entity) {
        Engine::Object& object = scene.CreateObject("Archer");
        FakeUnit& unit = object.Add<FakeUnit>();
        Client::LinkObject(*world, entity, object);
        return unit;
    }
};

// Three minions share two indices: 1 for the hero and 9 twice with different `db` values. The
// count of 2 shows that the index alone is the key.
TEST_F(ReplicationTest, BucketsHoldOneEntityAnIndexAndMarkHeroes) {
    AddBattle();
    const Engine::Entity hero = world->Create(InState(MinionState::Idle), EntityDatabase{.index = 1, .db = 1});
    world->Add(hero, Database::MinionHeroTag{});
    world->Create(InState(MinionState::Idle), EntityDatabase{.index = kIndex, .db = 1});
    world->Create(InState(MinionState::Idle), EntityDatabase{.index = kIndex, .db = 2});
    FrameAt(100);

    EXPECT_EQ(buckets().Minions().Count(), 2u);
    EXPECT_TRUE(buckets().Minions().Find(1)->state.isHero);
    EXPECT_TRUE(buckets().Minions().Find(kIndex)->state.isEnable);
    EXPECT_FALSE(buckets().Minions().Find(kIndex)->state.isHero);
    EXPECT_EQ(buckets().Effects().Count(), 0u);

    // With no unit left the tables are still rebuilt, so no index stays taken.
    world->Destroy(world->With<MinionData>());
    FrameAt(116);
    EXPECT_EQ(buckets().Minions().Count(), 0u);
}

// Index 9 has two living snapshots and gets one minion. Index 10 has only a dead one, and index 0
// gets nothing even from a moving one.
TEST_F(ReplicationTest, AMinionIsMadeOnceFromItsFirstLivingSnapshot) {
    AddBattle();
    AddMinionSnapshot(kIndex, 90, InState(MinionState::Move));
    AddMinionSnapshot(kIndex, 95, InState(MinionState::Move));
    AddMinionSnapshot(kIndex + 1, 95, InState(MinionState::Death));
    AddMinionSnapshot(0, 95, InState(MinionState::Move));
    FrameAt(100);
    EXPECT_EQ(MinionsOf(kIndex).size(), 1u);
    EXPECT_TRUE(MinionsOf(kIndex + 1).empty());
    EXPECT_TRUE(MinionsOf(0).empty());
}

TEST_F(ReplicationTest, AnEffectIsMadeWithItsDesignComponentsOrNotAtAll) {
    AddBattle();
    AddEffectSnapshot(kIndex, 95, {}, kSplashEffect);
    AddEffectSnapshot(kIndex, 96, {}, kSplashEffect);
    AddEffectSnapshot(kIndex + 1, 95, {}, kMissingEffect);
    // The state is cast from a bare 5 while the design id is the valid one, so it is the state
    // alone that keeps this effect from being made.
    AddEffectSnapshot(kIndex + 2, 95, EffectData{.state = static_cast<EffectState>(5)}, kSplashEffect);
    FrameAt(100);
    ASSERT_EQ(EffectsOf(kIndex).size(), 1u);
    EXPECT_TRUE(world->Has<Database::EffectRadius>(EffectsOf(kIndex).front()));
    EXPECT_TRUE(world->Has<Database::EffectDamage>(EffectsOf(kIndex).front()));
    EXPECT_TRUE(EffectsOf(kIndex + 1).empty());
    EXPECT_TRUE(EffectsOf(kIndex + 2).empty());
}

struct SilenceCase {
    const char* name;
    std::vector<int32_t> timers;  // the battle timer at each frame after the snapshots stop
    size_t removedAtFrame;        // 0: never
};

class MissingSnapshotsTest : public ReplicationTest, public testing::WithParamInterface<SilenceCase> {};

// Each frame moves the clock by just 16 ms, so four frames span 64 ms. A removal within them can
// only come from the drop in the battle timer, here over 1000.
TEST_P(MissingSnapshotsTest, AMinionWithoutSnapshotsGoesAfterASecondOfBattleTime) {
    AddBattle();
    const Engine::Entity minion = world->Create(InState(MinionState::Move), EntityDatabase{.index = kIndex, .db = 1});
    FakeUnit& unit = Bind(minion);
    const Engine::Entity unbound = world->Create(InState(MinionState::Move), EntityDatabase{.index = 2, .db = 1});
    int64_t now = 100;
    size_t removed = 0;
    for (size_t frame = 0; frame < GetParam().timers.size(); ++frame) {
        SetTimer(GetParam().timers[frame]);
        FrameAt(now += 16);
        // Frames are counted from 1, which leaves 0 free to mean that the minion stayed. Only the
        // first frame without it is recorded.
        if (!removed && !world->IsAlive(minion)) removed = frame + 1;
    }
    EXPECT_EQ(removed, GetParam().removedAtFrame);
    EXPECT_EQ(world->IsAlive(unbound), world->IsAlive(minion)) << "an unbound minion goes on the same timer";
    // The object is told to dispose before its panel is deleted, and each happens once.
    if (removed) EXPECT_THAT(unit.calls, testing::ElementsAre("dispose", "panel"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingSnapshotsTest,
    testing::Values(SilenceCase{"PastOneSecond", {50000, 49500, 49000, 48999}, 4},
                    SilenceCase{"TimerStandsStill", {50000, 50000, 50000, 50000}, 0},
                    // A new phase starts at a higher timer: the wait restarts there instead of going negative.
                    SilenceCase{"PhaseRestart", {500, 100, 60000, 59500, 58999}, 5}),
    [](const testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

// The marker's time is still inclusive: with `expire` at 300 the minion lives at 300 and goes at
// 301. Three frames give a single "die", and the list holds neither "dispose" nor "panel", so this
// way out does not pass through the forced removal.
TEST_F(ReplicationTest, ADyingMinionWithoutDeathClipDiesOnceAndGoesWhenItsMarkerExpires) {
    AddBattle();
    const Engine::Entity minion =
        world->Create(InState(MinionState::Death), EntityDatabase{.index = kIndex, .db = 1}, StateDeath{.expire = 300});
    AddMinionSnapshot(kIndex, 250, InState(MinionState::Death));  // keeps it from the missing-snapshot removal
    FakeUnit& unit = Bind(minion);
    FrameAt(200);
    FrameAt(300);
    EXPECT_TRUE(world->IsAlive(minion));
    FrameAt(301);
    EXPECT_FALSE(world->IsAlive(minion));
    EXPECT_THAT(unit.calls, testing::ElementsAre("die"));
}

// The marker ran out at 300, yet at 400 the pause holds back both the death call and the removal.
// The marker is not extended by the pause: the first frame after it removes the minion.
TEST_F(ReplicationTest, NoMinionFinishesDyingWhileThePauseLasts) {
    const Engine::Entity battle = AddBattle(BattleInstance{.status = BattleInstanceStatus::Pause});
    const Engine::Entity minion =
        world->Create(InState(MinionState::Death), EntityDatabase{.index = kIndex, .db = 1}, StateDeath{.expire = 300});
    AddMinionSnapshot(kIndex, 350, InState(MinionState::Death));
    FakeUnit& unit = Bind(minion);
    FrameAt(400);
    EXPECT_TRUE(world->IsAlive(minion));
    EXPECT_TRUE(unit.calls.empty());
    world->Get<BattleInstance>(battle).status = BattleInstanceStatus::Playing;
    FrameAt(416);
    EXPECT_FALSE(world->IsAlive(minion));
}

TEST_F(ReplicationTest, UnboundDeadMinionsAndEffectsFreeTheirIndexForTheNext) {
    AddBattle();
    world->Create(InState(MinionState::Death), EntityDatabase{.index = kIndex, .db = 1}, StateDeath{.expire = 300});
    world->Create(EffectData{.state = EffectState::Expire}, EntityDatabase{.index = kIndex, .db = kSplashEffect},
                  StateDeath{.expire = 300});
    // Still buffered at 301, but it shows a dead unit, so it does not bring the minion back on the
    // index just freed.
    AddMinionSnapshot(kIndex, 290, InState(MinionState::Death));
    FrameAt(301);
    EXPECT_TRUE(MinionsOf(kIndex).empty());
    EXPECT_TRUE(EffectsOf(kIndex).empty());

    // The index has rested: a new unit on it is made as any other.
    AddMinionSnapshot(kIndex, 2300, InState(MinionState::Spawn));
    FrameAt(2310);
    ASSERT_EQ(MinionsOf(kIndex).size(), 1u);
    EXPECT_EQ(world->Get<MinionData>(MinionsOf(kIndex).front()).state, MinionState::Spawn);
}

}  // namespace
}  // namespace Tarvex::Testing
