/*
 * Checks how the opening message finds the heroes on the field and lights each side's half. Units
 * are built in a pool with small controllers made from text, since the search goes by controller
 * and avatar names and not by the names of the objects. The message is then placed from content
 * and each side is shown by hand. The lit zones are attached to the pool and not to the message,
 * so their removal with the message is checked as well.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "tests/client/ui/client_ui_fixture.h"
#include "tutorial/messages/intro_hard_code.h"

namespace Tarvex::Client::Testing {
namespace {

/// A field's unit pool with the shipped opening message over it.
class IntroHardCodeTest : public ClientUiTest {
protected:
    // The pool's objects are created by the member initializers below, which run before this body.
    IntroHardCodeTest() { minions.Add<ObjectsPool>(); }

    /// A unit of the pool whose animator plays a controller of these names.
    Engine::Object& Unit(const char* name, std::string_view controller, std::string_view avatar, Vec3 at = {}) {
        Engine::Object& unit = minions.CreateChild(name);
        unit.Add<MinionInitBehaviour>();
        unit.transform().SetPosition(at);
        // Doubled braces are fmt's escape for single ones, so the last line reads `states: {Stand:
        // {}}`.
        const std::string text = fmt::format("name: {}\navatar: \"{}\"\nstates: {{Stand: {{}}}}\n", controller, avatar);
        // The animator sits on a child, so the search has to look below the unit's root to read
        // the names.
        unit.CreateChild("Geometry")
            .Add<Engine::Animator>()
            .SetController(Engine::AnimatorController::Read("test", Engine::ContentNode::Parse(text, "controller.yaml"),
                                                            [](const Engine::ContentNode&) { return nullptr; }));
        return unit;
    }
    IntroHardCode& Intro() {
        Engine::Object& message = Place("tutorial/IntroAlly");
        Run(0.1f);
        return *message.Get<IntroHardCode>();
    }

    Engine::Object& field = scene.CreateObject("ObjectPooler");
    Engine::Object& minions = field.CreateChild("Minions");
};

// The flag chooses the name compared: false takes the avatar, true the controller. Part of a name
// is enough, as "Rirudava" finds "RirudavaBody" and "ZuvAdu" finds "ZuvAduHero". Two units share
// the controller "BattleHero", so only the avatar can tell the own hero apart.
TEST_F(IntroHardCodeTest, TheOpeningsFindTheOwnHeroByItsAvatarAndTheEnemyByItsController) {
    Engine::Object& own = Unit("Own", "BattleHero", "RirudavaBody");
    Engine::Object& enemy = Unit("Enemy", "ZuvAduHero", "");
    Unit("Other", "BattleHero", "Other");
    EXPECT_EQ(FindTutorialUnit(minions, "Rirudava", false), &own);
    EXPECT_EQ(FindTutorialUnit(minions, "ZuvAdu", true), &enemy);
    EXPECT_EQ(FindTutorialUnit(minions, "Rirudava", true), nullptr) << "the avatar is not the controller";
    own.SetActive(false);
    EXPECT_EQ(FindTutorialUnit(minions, "Rirudava", false), nullptr) << "a pooled unit at rest is not on the field";
}

TEST_F(IntroHardCodeTest, EachSideLightsItsHalfAndPointsAtItsHeroAndTheLightGoesWithTheMessage) {
    // The hero stands at height 0, so the pointer is expected at exactly 1. No enemy unit is made,
    // which sets up the enemy side without a hero.
    Unit("Own", "BattleHero", "Rirudava", Vec3(-12, 0, 0));
    IntroHardCode& intro = Intro();
    intro.ShowAllySide();
    ASSERT_TRUE(intro.ally().zone && intro.ally().pointer);
    EXPECT_EQ(intro.ally().zone->parent(), &minions);
    EXPECT_LT(intro.ally().zone->transform().localPosition().x, 0) << "the own half";
    EXPECT_FLOAT_EQ(intro.ally().pointer->transform().position().y, 1) << "1 above the hero's feet";

    // No enemy hero on the field: its half still lights up, without a pointer, so the message goes on.
    intro.ShowEnemySide();
    ASSERT_TRUE(intro.enemy().zone);
    EXPECT_FALSE(intro.enemy().pointer);
    EXPECT_FLOAT_EQ(intro.enemy().zone->transform().localPosition().x,
                    -intro.ally().zone->transform().localPosition().x)
        << "the enemy's half mirrors the own";
    EXPECT_EQ(intro.enemy().zone->Get<Engine::MeshRenderer>()->materialName(), intro.enemyMaterial);
    Run(3);
    EXPECT_TRUE(intro.tutorialMessage->tapToNext()) << "once its side is lit the message waits for a tap";

    // Copied out because `intro` dies with its object; the references can still be asked
    // afterwards and turn false once their objects are gone.
    const Engine::Ref<Engine::Object> plane = intro.ally().zone, pointer = intro.ally().pointer;
    Engine::Destroy(intro.object());
    // Destroy is given a little time to take effect before the references are read.
    Run(0.1f);
    EXPECT_FALSE(plane) << "the light lies in the field, outside the message, and goes with it";
    EXPECT_FALSE(pointer);
    // Counts the pool's children, so a zone left behind there would be caught even if no reference
    // pointed to it.
    EXPECT_EQ(minions.childCount(), 1u) << "only the unit is left";
}

}  // namespace
}  // namespace Tarvex::Client::Testing
