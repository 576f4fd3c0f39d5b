/*
 * Feeds TutorialSnapshotSystem snapshots of a tutorial's progress and checks which events it
 * raises and which captures it leaves in the world. A test reads a record, creates snapshots and
 * calls Frame; raised events arrive through TutorialStepEvent, while captures are entities in the
 * world. A trigger moving from n to n+1 raises event n and captures event n+1, so the two run one
 * apart. The last tests turn to the systems that clear a finished tutorial and consume the
 * blocking captures.
 */
#include <gmock/gmock.h>

#include <vector>

#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/world.h"
#include "tutorial/battle/tutorial_snapshot_system.h"

namespace Tarvex::Testing {
namespace {

using Client::BlockCardsAndSkillsSystem;
using Client::TutorialResultSystem;
using Client::TutorialSnapshotSystem;
using Client::WhatToDo;
using Database::BattleInstance;
using Database::BinaryTutorial;
using Database::BinaryTutorialEvent;
using Database::EventCaptureInstance;
using Database::TutorialEvent;
using Database::TutorialInstance;
using Database::TutorialSnapshot;

constexpr uint16_t kTutorial = 41;

/// A tutorial record whose events are of the given kinds; event i carries the message "m<i>".
void ReadTutorial(std::vector<TutorialEvent> kinds, uint16_t index = kTutorial) {
    BinaryTutorial tutorial;
    tutorial.index = index;
    for (size_t i = 0; i < kinds.size(); ++i) {
        BinaryTutorialEvent event;
        event.type = kinds[i];
        event.message = "m" + std::to_string(i);
        tutorial.events.push_back(event);
    }
    Database::Tutorial::Instance().Read(tutorial);
}

class TutorialSnapshotTest : public testing::Test {
protected:
    TutorialSnapshotTest() : system(world.GetOrCreateSystem<TutorialSnapshotSystem>()) {
        // The tutorial table is shared by the process, so records left by an earlier test are
        // dropped here, and this test's own in the destructor.
        Database::Tutorial::Instance().Dispose();
        // The system needs a battle record: without one, snapshots are left waiting.
        world.Create(BattleInstance{});
        system.TutorialStepEvent().Add(owner, [this](BinaryTutorialEvent event) { raised.push_back(event.message); });
    }

    void Snapshot(uint8_t trigger, uint16_t index = kTutorial) {
        world.Create(TutorialSnapshot{.instance = {.index = index, .currentTrigger = trigger}});
    }
    uint8_t Trigger() { return world.GetSingleton<TutorialInstance>().currentTrigger; }
    std::vector<TutorialEvent> Captures() {
        std::vector<TutorialEvent> kinds;
        world.With<EventCaptureInstance>().Each(
            [&](EventCaptureInstance& capture) { kinds.push_back(capture._event); });
        return kinds;
    }
    std::vector<std::string> Frame() {
        // Clearing first makes the result the events of this one update, so a dropped repeat shows
        // as an empty list.
        raised.clear();
        system.Update();
        return raised;
    }

    ~TutorialSnapshotTest() override { Database::Tutorial::Instance().Dispose(); }

    // `system` is a reference into `world`, so the world has to be declared first.
    Engine::World world;
    TutorialSnapshotSystem& system;
    Engine::Tracked owner;
    std::vector<std::string> raised;
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(TutorialSnapshotTest, EachAdvanceRaisesTheEventItPassedOnceAndRepeatsAreDropped) {
    ReadTutorial({TutorialEvent::Message, TutorialEvent::Pause, TutorialEvent::Message, TutorialEvent::Message});
    Snapshot(0);
    EXPECT_THAT(Frame(), IsEmpty()) << "the first snapshot only makes the instance";
    EXPECT_EQ(Trigger(), 0);
    EXPECT_THAT(Captures(), ElementsAre(TutorialEvent::Message));

    Snapshot(1);
    EXPECT_THAT(Frame(), ElementsAre("m0"));
    EXPECT_EQ(Trigger(), 1);
    EXPECT_EQ(world.With<TutorialSnapshot>().Count(), 0u) << "the first snapshot went as a repeat, the second as used";

    Snapshot(1);
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_EQ(world.With<TutorialSnapshot>().Count(), 0u);

    // Early snapshots wait for the missing step.
    Snapshot(3);
    EXPECT_THAT(Frame(), IsEmpty());
    // The trigger stands at 1, so 3 is held back. Once 2 arrives, one update raises m1 and the
    // next raises m2 from the held snapshot: one step per frame.
    Snapshot(2);
    EXPECT_THAT(Frame(), ElementsAre("m1"));
    EXPECT_THAT(Frame(), ElementsAre("m2"));
    EXPECT_EQ(Trigger(), 3);
    EXPECT_THAT(Captures(), UnorderedElementsAre(TutorialEvent::Message, TutorialEvent::Message, TutorialEvent::Pause,
                                                 TutorialEvent::Message));
}

TEST_F(TutorialSnapshotTest, TwoAdvancesInOneFrameRaiseTheEventOnce) {
    ReadTutorial({TutorialEvent::Message, TutorialEvent::Message, TutorialEvent::Message});
    Snapshot(0);
    Frame();
    // Both snapshots ask for the same step from 0 to 1; one is used, and the other goes in the
    // same update instead of raising m0 again.
    Snapshot(1);
    Snapshot(1);
    EXPECT_THAT(Frame(), ElementsAre("m0"));
    EXPECT_EQ(world.With<TutorialSnapshot>().Count(), 0u);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(TutorialSnapshotTest, AReconnectionReplaysTheLastFiredEventAndTheLatestBlocking) {
    ReadTutorial({TutorialEvent::ResumeGame, TutorialEvent::BlockCards, TutorialEvent::UnblockCards,
                  TutorialEvent::BlockCards, TutorialEvent::Message, TutorialEvent::SetMana, TutorialEvent::Message});
    // No instance exists yet, so a first trigger of 5 counts as a reconnection. Event 5 is
    // SetMana, and of the card blocks and unblocks at 1, 2 and 3 only the last, BlockCards at 3,
    // is captured. Event 4 is raised one update later from the same snapshot.
    Snapshot(5);
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Captures(), UnorderedElementsAre(TutorialEvent::SetMana, TutorialEvent::BlockCards));
    EXPECT_THAT(Frame(), ElementsAre("m4"));
}

TEST_F(TutorialSnapshotTest, AReconnectionReplaysTheSkillUnblocksAfterTheLastBlock) {
    ReadTutorial({TutorialEvent::UnblockSkills, TutorialEvent::BlockSkills, TutorialEvent::UnblockSkill_1,
                  TutorialEvent::UnblockSkill_2, TutorialEvent::Message, TutorialEvent::Message});
    // Event 5 gives the Message. Of the skill events, the unblocks at 2 and 3 are captured, while
    // BlockSkills at 1 and UnblockSkills at 0 are not.
    Snapshot(5);
    Frame();
    EXPECT_THAT(Captures(), UnorderedElementsAre(TutorialEvent::Message, TutorialEvent::UnblockSkill_1,
                                                 TutorialEvent::UnblockSkill_2));
}

TEST_F(TutorialSnapshotTest, NothingIsReplayedPastTheEndOrForAMissingRecord) {
    ReadTutorial({TutorialEvent::BlockCards, TutorialEvent::Pause});
    // With two events the last index is 1, so 2 points past the end. BlockCards isn't replayed,
    // and the second update raises nothing, unlike a reconnection inside the record.
    Snapshot(2);
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Captures(), ElementsAre(TutorialEvent::Message));

    Engine::World other;
    auto& missing = other.GetOrCreateSystem<TutorialSnapshotSystem>();
    other.Create(BattleInstance{});
    other.Create(TutorialSnapshot{.instance = {.index = 999, .currentTrigger = 1}});
    // The handler is added only after this update, so the single event counted below comes from
    // the step from 1 to 2.
    missing.Update();
    other.Create(TutorialSnapshot{.instance = {.index = 999, .currentTrigger = 2}});
    std::vector<BinaryTutorialEvent> events;
    missing.TutorialStepEvent().Add(owner, [&](BinaryTutorialEvent event) { events.push_back(event); });
    missing.Update();
    ASSERT_EQ(events.size(), 1u) << "a missing record still advances, with the all-zero event";
    EXPECT_TRUE(events[0].message.empty());
}

TEST_F(TutorialSnapshotTest, ATutorialBattleAtItsResultLosesItsInstanceAndRecord) {
    auto& result = world.GetOrCreateSystem<TutorialResultSystem>();
    world.Create(TutorialInstance{.index = kTutorial});
    // While the battle isn't at its result, the instance must survive the update.
    result.Update();
    EXPECT_EQ(world.With<TutorialInstance>().Count(), 1u);
    world.With<BattleInstance>().Each(
        [](BattleInstance& battle) { battle.status = Database::BattleInstanceStatus::Result; });
    result.Update();
    EXPECT_EQ(world.With<TutorialInstance>().Count(), 0u);
    EXPECT_EQ(world.With<BattleInstance>().Count(), 0u);
    EXPECT_THAT(Frame(), IsEmpty()) << "without a battle record the snapshots wait";
}

TEST_F(TutorialSnapshotTest, BlockingCapturesAreConsumedAndTheOthersStay) {
    auto& blocking = world.GetOrCreateSystem<BlockCardsAndSkillsSystem>();
    world.Create(TutorialInstance{.index = kTutorial});
    for (const auto kind : {TutorialEvent::BlockCards, TutorialEvent::SetMana, TutorialEvent::UnblockSkill_2,
                            TutorialEvent::Pause, TutorialEvent::BlockSkills}) {
        world.Create(EventCaptureInstance{._event = kind});
    }
    // Three of the five captures concern blocking and turn into actions. The update removes them,
    // so the next one finds none to act on.
    blocking.Update();
    EXPECT_THAT(blocking.TakenActions(),
                UnorderedElementsAre(WhatToDo::BlockCards, WhatToDo::UnblockSkill_2, WhatToDo::BlockSkills));
    EXPECT_THAT(Captures(), UnorderedElementsAre(TutorialEvent::SetMana, TutorialEvent::Pause));
    blocking.Update();
    EXPECT_THAT(blocking.TakenActions(), IsEmpty()) << "the values of a frame are not kept";
}

}  // namespace
}  // namespace Tarvex::Testing
