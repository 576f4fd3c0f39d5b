/*
 * Drives the HUD's behaviours one at a time in a small runtime on a virtual clock. Each test
 * builds just the objects its behaviour needs, links the references by hand, calls it, and steps
 * time where the result depends on it. The flags test goes through shared state: StarsSingleton
 * takes the report of a lost stage, and the flag rows set on StaticColliders show it.
 */
#include <gmock/gmock.h>

#include "battle/interface/hud/alerts_behaviour.h"
#include "battle/interface/hud/battle_flags_behaviour.h"
#include "battle/interface/hud/blick_control.h"
#include "battle/interface/hud/multiplier_behaviour.h"
#include "battle/interface/hud/simple_timer_behaviour.h"
#include "battle/interface/hud/stars_singleton.h"
#include "battle/interface/hud/unit_timer_behaviour.h"
#include "battle/presentation/field/static_colliders.h"
#include "client/ui/layout_widgets.h"
#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Testing {
namespace {

using Database::BattleInstanceStatus;

class HudTest : public testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest step: 1.05 s is 63 steps, where plain
    // truncation could lose one to float error.
    void Seconds(float seconds) { runtime.RunSteps(static_cast<int>(seconds * 60 + 0.5f)); }

    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
};

TEST_F(HudTest, TheClockShowsTheWholeSecondsLeftPlusOne) {
    Engine::Object& object = scene.CreateObject("Clock");
    auto& timer = object.Add<Client::SimpleTimerBehaviour>();
    timer.timer_text = object.CreateChild("Time").Add<Engine::Text>();
    // The values lie on both sides of a second's edge: 999 ms holds 0 whole seconds and shows 1,
    // 1000 ms holds 1 and shows 2. Even at 0 ms the clock reads 1.
    for (const auto& [ms, shown] :
         {std::pair{0, "1"}, std::pair{999, "1"}, std::pair{1000, "2"}, std::pair{23500, "24"}}) {
        timer.SetTime(ms);
        EXPECT_EQ(timer.timer_text->text, shown) << ms;
    }
}

TEST_F(HudTest, TheMultiplierClimbsByFiveAPercentAndNeverFallsBelowOne) {
    Engine::Object& object = scene.CreateObject("Multiplier");
    auto& label = object.Add<Client::MultiplierBehaviour>();
    label.label = object.Add<Engine::Text>();
    // The multiplier is kept in percent, so 100 is x1. This call comes at the starting value and
    // must leave it there.
    label.Set(false);
    EXPECT_EQ(label.multiplier, 100);
    EXPECT_EQ(label.label->text, "x1");
    EXPECT_EQ(label.label->color, label.regularColor);
    label.Set(true);
    EXPECT_EQ(label.label->text, "x1.05");
    EXPECT_EQ(label.label->color, label.multipliedColor);
    label.Set(true);
    // Two rises of 5 give 110, written without a trailing zero. The two calls with false that
    // follow must bring it back to x1.
    EXPECT_EQ(label.label->text, "x1.1");
    label.Set(false);
    label.Set(false);
    EXPECT_EQ(label.label->text, "x1");
    // Moves the value off 100, so that the reset has something to undo.
    label.Set(true);
    label.ResetMultiplier();
    EXPECT_EQ(label.multiplier, 100);
}

Database::BattleInstance Fighting(BattleInstanceStatus status = BattleInstanceStatus::Playing) {
    Database::BattleInstance battle;
    battle.status = status;
    return battle;
}

TEST_F(HudTest, TheLastSecondsRepeatAMessageThenCountDownAndStopAtZero) {
    auto& alerts = scene.CreateObject("Alerts").Add<Client::AlertsBehaviour>();
    alerts.GetBattle(Fighting(BattleInstanceStatus::Prepare));
    alerts.ShowAlert("12", Fighting(BattleInstanceStatus::Prepare));
    EXPECT_EQ(alerts.str, "") << "nothing outside the fight";

    alerts.ShowAlert("12", Fighting());
    EXPECT_EQ(alerts.str, "locale:1117");
    alerts.ShowAlert("8", Fighting());
    EXPECT_EQ(alerts.str, "9") << "the count's first popup reads 9";
    // Slightly more than a second, so the count has ticked once, from 9 to 8.
    Seconds(1.05f);
    EXPECT_EQ(alerts.timeToCountSeconds, 8);
    alerts.ShowAlert("0", Fighting());
    // Only the absence of further ticks matters, so the value is noted here instead of being fixed
    // in the test.
    const int stoppedAt = alerts.timeToCountSeconds;
    Seconds(3);
    EXPECT_EQ(alerts.timeToCountSeconds, stoppedAt) << "the last report stops the count and starts none";
}

/// A row of three flags under `parent`, each with geometry and a burn marker.
Client::BattleFlagsBehaviour& FlagRow(Engine::Scene& scene, std::string name) {
    Engine::Object& row = scene.CreateObject(std::move(name));
    for (int i = 1; i <= 3; ++i) {
        Engine::Object& flag = row.CreateChild("Flag" + std::to_string(i));
        Engine::Object& geometry = flag.CreateChild("Geometry");
        flag.CreateChild("Burn").Add<Client::EmptyParticleFlagComponent>();
        flag.Add<Client::BattleFlagAnimationController>().geometry = geometry;
    }
    // Added after the three flags exist, because the test reads flags straight away, before any
    // step has run.
    return row.Add<Client::BattleFlagsBehaviour>();
}

TEST_F(HudTest, EachLostStageBurnsThatFlagOfTheLosingSideOnce) {
    auto& colliders = scene.CreateObject("Colliders").Add<Client::StaticColliders>();
    Client::BattleFlagsBehaviour& ally = FlagRow(scene, "AllyFlags");
    Client::BattleFlagsBehaviour& enemy = FlagRow(scene, "EnemyFlags");
    colliders.AllyFlagsBehaviour = ally;
    colliders.EnemyFlagsBehaviour = enemy;
    ASSERT_EQ(ally.flags.size(), 3u);
    Client::BattleFlagAnimationController& first = *ally.flags[0];
    EXPECT_FALSE(first.object().Find("Burn")->activeSelf()) << "the burn is hidden until it is needed";

    // The instance is shared by the whole process, so its counts are not tied to this runtime.
    // With false the number goes to the player's stars, with true to the opponent's.
    auto& stars = Client::StarsSingleton::Instance();
    stars.SetStarsAndFlags(0, false);
    EXPECT_EQ(stars.PlayerStarsCount(), 0);
    stars.SetStarsAndFlags(1, true);  // the player's hero lost a stage: the opponent's star, the player's flag
    EXPECT_EQ(stars.EnemyStarsCount(), 1);
    EXPECT_TRUE(first.isDestroyed());
    EXPECT_FALSE(enemy.flags[0]->isDestroyed());
    EXPECT_TRUE(first.object().Find("Burn")->activeSelf());
    stars.SetStarsAndFlags(1, true);  // every frame the same report
    Seconds(0.25f);
    EXPECT_FALSE(first.geometry->activeSelf()) << "the flag gives way to the burnt one";
    // Now 3.65 s after the report: the flag's object as a whole is off, while its geometry is on
    // again for the time the flag is restored.
    Seconds(3.4f);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_TRUE(first.geometry->activeSelf());

    // Goes from 1 straight to 3. A report of n burns flags[n - 1], here flags[2], and does not
    // catch up on the one it jumped over.
    stars.SetStarsAndFlags(3, true);
    EXPECT_FALSE(ally.flags[1]->isDestroyed()) << "only the flag of the stage reported burns";
    EXPECT_TRUE(ally.flags[2]->isDestroyed());
    // A negative number counts as none: the stars read 0, not -2.
    stars.SetStarsAndFlags(-2, true);
    EXPECT_EQ(stars.EnemyStarsCount(), 0);

    ally.RestoreFlags();
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_FALSE(first.isDestroyed());
    EXPECT_FALSE(first.object().Find("Burn")->activeSelf());
}

TEST_F(HudTest, EnablingTheShineAgainStartsNoSecondBump) {
    Engine::Object& button = scene.CreateObject("Button");
    auto& shine = button.Add<Client::BlickControl>();
    shine.isBump = true;
    shine.step = 0.25f;
    shine.Enable();
    runtime.RunSteps(1);
    // Kept to tell tweens apart: an equal core after the second Enable means the same bump is
    // still running.
    const auto first = shine.bump().core();
    ASSERT_TRUE(shine.bump().IsActive());
    shine.Disable();
    shine.Enable();
    runtime.RunSteps(1);
    EXPECT_EQ(shine.bump().core(), first) << "the bump outlives Disable, and Enable keeps it rather than adding one";
    EXPECT_TRUE(shine.active());
    runtime.RunSteps(3);
    EXPECT_LE(shine.currentAlpha(), shine.max);
    shine.Disable();
    EXPECT_FALSE(shine.active());
}

TEST_F(HudTest, AUnitRingFillsOverItsDurationHidesThenGoes) {
    Engine::Object& ring = scene.CreateObject("Ring");
    auto& timer = ring.Add<Client::UnitTimerBehaviour>();
    timer.fill = ring.CreateChild("Fill").Add<Engine::UiImage>();
    timer.arrow = ring.CreateChild("Arrow").transform();
    timer.InitTimer({0, 0, 0}, 3, true, false);
    Seconds(1.5f);
    // Half of the 3 s has passed, so the ring is half full and the arrow has made half a turn. One
    // step is 1/180 of the ring, or 2 degrees, so the tolerances allow for a step or two.
    EXPECT_NEAR(timer.fill->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(timer.arrow->localEuler().z, -180, 4);
    // 3.1 s in all, just past the end: the arrow and the fill are hidden, but the ring's object
    // still exists.
    Seconds(1.6f);
    EXPECT_TRUE(timer.finished());
    EXPECT_FALSE(timer.arrow->object().activeSelf());
    EXPECT_FALSE(timer.fill->enabled());
    // The ring itself is gone about 6.2 s after the start, so timer must not be used from here on.
    Seconds(3.1f);
    EXPECT_FALSE(static_cast<bool>(scene.Find("Ring")));
}

}  // namespace
}  // namespace Tarvex::Testing
