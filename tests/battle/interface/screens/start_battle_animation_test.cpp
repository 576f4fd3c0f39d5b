#include <gmock/gmock.h>

#include "battle/interface/screens/start_battle_animation.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::StartBattleAnimation;
using State = StartBattleAnimation::StartBattleStates;

/// The opening on its own, with a profile past the battle tutorial; the clock is fed as the battle clock feeds it.
class StartBattleAnimationTest : public BattleWorldFixture {
protected:
    StartBattleAnimationTest() {
        auto player = std::make_shared<Database::PlayerProfileInstance>();
        player->SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
        player->tutorial.hard_tutorial_state(5);
        world->Home().Simulation(true);  // makes the profile mirror
        EXPECT_TRUE(world->Profile().BuildFromObserverInstance(player, false));
        Engine::Object& holder = scene.CreateObject("Opening");
        opening = &holder.Add<StartBattleAnimation>();
    }

    /// One frame at `time` ms left on the clock.
    int StateAt(int32_t time, bool prepare = true) {
        opening->SetBattleTime(time, prepare);
        runtime.Step(false);
        return opening->currentState;
    }

    StartBattleAnimation* opening = nullptr;
};

TEST_F(StartBattleAnimationTest, APreparationFromTwentySecondsRunsEachStepAtItsTime) {
    opening->SetBattleTime(20000, true);
    opening->OnScreenVisible();
    EXPECT_EQ(StateAt(20000), 0) << "nothing before the opening sound's 0.2 s";
    runtime.RunSteps(12);
    ASSERT_TRUE(opening->started());
    EXPECT_EQ(StateAt(20000), 1) << "the banner at once";
    EXPECT_EQ(StateAt(19100), 1) << "its fade waits 1000 ms";
    EXPECT_EQ(StateAt(19000), 2);
    EXPECT_EQ(StateAt(18990), 3) << "the deck on the next frame";
    EXPECT_EQ(StateAt(18400), 3) << "the top panel 700 ms after the deck";
    EXPECT_EQ(StateAt(18290), 4);
    EXPECT_EQ(StateAt(17500), 4) << "the bars 800 ms after the top panel";
    EXPECT_EQ(StateAt(17490), 5);
    EXPECT_EQ(StateAt(5001), 5) << "the countdown at 5000";
    EXPECT_EQ(StateAt(5000), 6);
    EXPECT_EQ(StateAt(2001), 6) << "the end of the preparation at 2000";
    EXPECT_EQ(StateAt(2000), 7);
    EXPECT_EQ(StateAt(1990), 8) << "the texts on the next frame";
    EXPECT_FALSE(opening->InBattle());
    EXPECT_EQ(StateAt(1980), 9);
    EXPECT_TRUE(opening->InBattle());
    EXPECT_EQ(StateAt(2999, false), 9) << "the camera moves once the fight's clock shows 3000";
    EXPECT_EQ(StateAt(60000, false), 10);
    StateAt(59990, false);
    EXPECT_FALSE(opening->object().activeSelf()) << "it switches itself off after its last step";
}

TEST_F(StartBattleAnimationTest, AClockAtThreeSecondsOrLessRunsTheStepsFrameByFrame) {
    opening->OnScreenVisible();
    runtime.RunSteps(13);
    std::vector<int> states;
    for (int frame = 0; frame < 8; ++frame) states.push_back(StateAt(2500 - frame * 10));
    // Without the waits the steps go one a frame up to the 2000 ms threshold of the preparation's end.
    EXPECT_THAT(states, testing::ElementsAre(1, 2, 3, 4, 5, 6, 6, 6));
}

TEST_F(StartBattleAnimationTest, AFightThatBeganUnseenFinishesTheOpeningAfterItsTexts) {
    // The preparation's last snapshots were lost (a network gone dark): the clock jumps from the preparation time
    // last seen straight into the fight. Each case is the opening waiting in another step when that happens.
    struct Case {
        int32_t lastSeen;
        int waitingIn;
    };
    const Case cases[] = {
        {18400, static_cast<int>(State::ShowUpPanel)},          // its 700 ms after the deck
        {6000, static_cast<int>(State::ShowTimer)},             // the countdown at 5000
        {4000, static_cast<int>(State::HidePrepareInterface)},  // the end of the preparation at 2000
    };
    constexpr int32_t kFight = 178000;
    for (const Case& each : cases) {
        opening->ReserBattleAnimationWindow();
        opening->SetBattleTime(20000, true);
        opening->OnScreenVisible();
        runtime.RunSteps(13);
        int state = 0;
        for (int32_t time = 20000; time >= each.lastSeen; time -= 50) state = StateAt(time);
        ASSERT_EQ(state, each.waitingIn) << each.lastSeen;
        int32_t time = kFight;
        for (int frame = 0; frame < 6; ++frame, time -= 10) state = StateAt(time, false);
        EXPECT_EQ(state, static_cast<int>(State::PlayCameraZoom))
            << each.lastSeen << ": the remaining steps one a frame";
        EXPECT_EQ(StateAt(kFight - 1900, false), static_cast<int>(State::PlayCameraZoom))
            << each.lastSeen << ": the prepare and battle texts still show";
        EXPECT_EQ(StateAt(kFight - 2100, false), 10) << each.lastSeen << ": then the camera moves";
    }
}

TEST_F(StartBattleAnimationTest, ARestartedBattleBeginsAgainAsANextBattle) {
    opening->SetBattleTime(20000, true);
    opening->OnScreenVisible();
    runtime.RunSteps(13);
    StateAt(20000);
    opening->ReserBattleAnimationWindow();
    EXPECT_EQ(opening->currentState, static_cast<int>(State::ShowArenaInfo));
    EXPECT_FALSE(opening->started());
    EXPECT_EQ(opening->battleTime(), 0);
    EXPECT_TRUE(opening->nextBattle());
}

}  // namespace
}  // namespace Tarvex::Testing
