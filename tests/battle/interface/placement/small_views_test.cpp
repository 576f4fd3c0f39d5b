/*
 * Checks a handful of small battle views one at a time: the skill charge, mana pips and bottles,
 * the touch wobble, the rays and the squad label. Each test builds bare objects in an otherwise
 * empty scene, wires the view's references by hand and then calls the view directly or steps the
 * runtime. Time moves only when a test steps it, so the intermediate values of an animation can be
 * checked. The pure functions, such as FrameAt and LiftAt, are called with plain numbers and need
 * no scene.
 */
#include <gtest/gtest.h>

#include "battle/interface/placement/battle_card_titles.h"
#include "battle/interface/placement/hand_leftovers.h"
#include "battle/interface/placement/interface_effects.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/placement/older_mana_widgets.h"
#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {
namespace {

class SmallViewsTest : public testing::Test {
protected:
    Engine::Object& Make(const char* name) { return scene.CreateObject(name); }

    // The order of these members matters: the runtime is built on the clock and the scene comes
    // from the runtime, and members are initialised in the order they are declared.
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Views");
};

TEST_F(SmallViewsTest, TheSkillChargeFollowsTheBridgesAndHidesWhenTheSkillIsReady) {
    Engine::Object& button = Make("Charge");
    Engine::Object& one = Make("One");
    Engine::Object& two = Make("Two");
    Engine::Object& extra = Make("Extra");
    auto& charge = button.Add<SkillChargeEffectBehaviour>();
    charge.effect_1 = Engine::Ref<Engine::Object>(one);
    charge.effect_2 = Engine::Ref<Engine::Object>(two);
    charge.effect_2_2 = Engine::Ref<Engine::Object>(extra);

    // The effects depend on the bridge count: one bridge lights effect_1 alone, while two light
    // effect_2 and, with the skill still charging, effect_2_2 as well.
    charge.UpdateChargeEffect(false, 1);
    EXPECT_TRUE(one.activeSelf());
    EXPECT_FALSE(two.activeSelf());
    EXPECT_FALSE(extra.activeSelf());
    charge.UpdateChargeEffect(false, 2);
    EXPECT_TRUE(two.activeSelf());
    EXPECT_TRUE(extra.activeSelf()) << "two bridges while charging";

    charge.UpdateChargeEffect(true, 2);
    EXPECT_FALSE(button.activeSelf()) << "a ready skill hides its charge";
    EXPECT_FALSE(extra.activeSelf());
    // The count was already 2 in the call before, so the effects are left as they are and the
    // extra one stays dark. Only the button's own visibility is worked out again.
    charge.UpdateChargeEffect(false, 2);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(extra.activeSelf()) << "the same bridge count changes nothing, whatever the charging";
}

TEST_F(SmallViewsTest, APipShowsOneStateAndTheOlderBottleCountsItsFrames) {
    Engine::Object& pip = Make("Pip");
    auto& mana = pip.Add<OneManaBehaviour>();
    Engine::Object* parts[] = {&pip.CreateChild("Filled"), &pip.CreateChild("Empty"), &pip.CreateChild("Selected")};
    mana.Filled = Engine::Ref<Engine::Object>(*parts[0]);
    mana.Empty = Engine::Ref<Engine::Object>(*parts[1]);
    mana.Selected = Engine::Ref<Engine::Object>(*parts[2]);
    // Selection wins over filling: with both flags set the Selected part shows alone, not on top
    // of Filled.
    mana.SetFilled(true, true);
    EXPECT_FALSE(parts[0]->activeSelf());
    EXPECT_FALSE(parts[1]->activeSelf());
    EXPECT_TRUE(parts[2]->activeSelf());
    mana.SetFilled(false, false);
    EXPECT_TRUE(parts[1]->activeSelf());
    EXPECT_FALSE(parts[2]->activeSelf());

    EXPECT_EQ(BottleBlickBehaviour::FrameAt(0, 45, 1.18f), 0);
    EXPECT_EQ(BottleBlickBehaviour::FrameAt(0.5f, 45, 1.18f), 25);
    // The count is itself a frame that can be reached: a time far past the end gives 45, not 44.
    EXPECT_EQ(BottleBlickBehaviour::FrameAt(10, 45, 1.18f), 45) << "held at the last frame";
    EXPECT_FLOAT_EQ(SpendManaBehaviour::LiftAt(0), 90);
    EXPECT_FLOAT_EQ(SpendManaBehaviour::LiftAt(1.3f), 160);
}

TEST_F(SmallViewsTest, TheWobbleDiesDownWhenFadedAndTheRaysBumpTwiceToRest) {
    Engine::Object& target = Make("Target");
    TouchShake shake(target.transform());
    // Sixty steps of 1/60 make one second. Without Fade the wobble keeps going, so it is still not
    // zero while the scale stays within 0.01 of 1.05.
    for (int step = 0; step < 60; ++step) shake.Update(1 / 60.f);
    EXPECT_FALSE(shake.IsZero());
    EXPECT_NEAR(target.transform().localScale().x, 1.05f, 0.01f);
    shake.Fade = true;
    for (int step = 0; step < 120; ++step) shake.Update(1 / 60.f);
    EXPECT_TRUE(shake.IsZero());

    Engine::Object& burst = Make("Burst");
    Engine::Object& rays = burst.CreateChild("Rays");
    auto& effect = burst.Add<RaysActivateEffect>();
    effect.raysContainer = Engine::Ref<Engine::Transform>(rays.transform());
    // The container is assigned after the effect was added, so the object is switched off and on
    // to give the effect an activation that finds its container in place.
    burst.SetActive(false);
    burst.SetActive(true);
    runtime.RunSteps(1);
    EXPECT_GT(rays.transform().localScale().x, 1.5f) << "starts near twice its size";
    runtime.RunSteps(40);
    EXPECT_FLOAT_EQ(rays.transform().localScale().x, 1) << "at rest within 0.5 s";
}

TEST_F(SmallViewsTest, TheRefusedBottleTintsItsNumberForOneBlickTimeAndBack) {
    Engine::Object& bottle = Make("Bottle");
    auto& mana = bottle.Add<BattleManaLeftBehaviour>();
    runtime.RunSteps(1);  // the first redraw, before there is a number to draw
    mana.manaText = bottle.CreateChild("Number").Add<Engine::Text>();
    mana.blickColor = Engine::Color{1, 0, 0, 1};

    // Green is the channel to watch: it runs from 1 in white to 0 in the red warning colour, while
    // red stays 1 in both. One blick time is 60 steps here. After 30 of them the tint is half way
    // in time, and the cubic ease-in gives 0.5 * 0.5 * 0.5 = 0.125 of the change.
    mana.NotEnoughMana();
    runtime.RunSteps(30);
    EXPECT_NEAR(mana.manaText->color.g, 1 - 0.125f, 0.03f) << "half way through the first half, eased in";
    runtime.RunSteps(30);
    EXPECT_NEAR(mana.manaText->color.g, 0, 0.02f) << "the warning colour after one blick time";
    runtime.RunSteps(60);
    EXPECT_NEAR(mana.manaText->color.g, 1, 0.02f) << "white again after two";
}

TEST_F(SmallViewsTest, ASquadLabelKeepsItsTopBelowTheTopInset) {
    Engine::Object& object = Make("ManaTitle");
    Engine::RectTransform& rect = object.transform().MakeRect();
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {118, 52};
    auto& label = object.Add<BattleCardManaTitleBehaviour>();
    label.topInset = 150;
    struct Case {
        Vec2 placed;
        Vec2 kept;
    };
    // With the pivot at the bottom the top edge lies 52 above the placed point, so the highest
    // allowed y is -150 - 52 = -202. A label placed at -120 would reach -68 and is moved down to
    // -202, one at -202 just fits, and x is never changed.
    for (const Case& c : {Case{{-400, -600}, {-400, -600}}, Case{{-400, -202}, {-400, -202}},
                          Case{{-400, -120}, {-400, -202}}, Case{{-900, 40}, {-900, -202}}}) {
        EXPECT_EQ(label.KeepBelowTop(c.placed), c.kept) << c.placed.x << ", " << c.placed.y;
    }
    // Now the placed point is the top edge itself, so the height no longer counts and the limit is
    // the inset alone.
    rect.pivot = {0.5f, 1.f};
    EXPECT_EQ(label.KeepBelowTop({0, -100}), Vec2(0, -150)) << "a pivot at the top";
}

}  // namespace
}  // namespace Tarvex::Client
