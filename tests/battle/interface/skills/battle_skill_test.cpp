/*
 * Covers the skill buttons from the charge arithmetic up to the messages they send. Plain value
 * tests check the charge and the card's shrinking. The fixture's tests wire a button by hand, use,
 * hold or update it, then read its effects, its drag object and the messages waiting for the
 * server. The selection flag is reached without a button, so it is shared between them and can
 * carry over from one test to the next.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "battle/interface/skills/battle_skill_behaviour.h"
#include "battle/presentation/field/input_system.h"
#include "battle/presentation/field/static_colliders.h"
#include "client/app/client_world.h"
#include "client/net/server_components.h"
#include "data/wire/network_message_raw.h"
#include "engine/ecs/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleSkillBehaviour;
using Client::RageCharge;
using Bytes = std::vector<uint8_t>;

// The timer counts down from 30 s. The first skill needs 10 s to pass, so it is ready at 20 s
// left. The second needs 20 s and is ready at 10 s left; its own span is the 10 s between those
// two points.
constexpr Database::HeroRageSettings kRage{.cooldown = 30000, .skill1_cooldown = 10000, .skill2_cooldown = 20000};

TEST(RageChargeTest, EachSkillChargesOverItsOwnShareOfTheRageTime) {
    struct Case {
        int32_t timer;
        uint8_t index;
        // The time to go over the skill's span, held between 0 and 1: 5 of 10 s is 0.5 and 8 of 10
        // s is 0.8. The second skill with 15 s to go would give 1.5 and is held at 1.
        float fader;
        bool full, firstReady, timerShown;
        // The seconds are one byte even when the skill is overdue. At 18 s left 12 s have passed,
        // so the first skill has 10 - 12 = -2 s to go, which wraps to 254; timerShown is false in
        // that case.
        uint8_t seconds;
    };
    const Case cases[] = {
        // 25 s of rage left: the first skill has 5 s to go; the second waits for the first and shows nothing.
        {25000, 0, 0.5f, false, true, true, 5},
        {25000, 1, 1, false, false, false, 15},
        // 18 s left: the first is ready; the second has 8 s to go of its 10 s span.
        {18000, 0, 0, true, true, false, 254},
        {18000, 1, 0.8f, false, true, true, 8},
    };
    for (const Case& c : cases) {
        // The index is a uint8_t, which a stream would print as a character, hence the cast.
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << ", skill " << int(c.index));
        const RageCharge charge = RageCharge::Of(kRage, c.index, c.timer, 1);
        EXPECT_FLOAT_EQ(charge.fader, c.fader);
        EXPECT_EQ(charge.full, c.full);
        EXPECT_EQ(charge.firstSkillReady, c.firstReady);
        EXPECT_EQ(charge.timerShown, c.timerShown);
        EXPECT_EQ(charge.timerSeconds, c.seconds);
    }
    const RageCharge none = RageCharge::Of({}, 1, 0, 0);
    EXPECT_EQ(none.fader, 0) << "a zero span divides nothing";
    EXPECT_EQ(none.timerSeconds, 0) << "nor does a zero skill speed";
}

// The scale is 1 - distance / 60, held between 0 and 1: 30 gives 0.5, 90 would give -0.5 and
// becomes 0, and -40 would give about 1.67 and becomes 1.
TEST(RageChargeTest, TheCardShrinksOverSixtyPixelsUpAndStaysWholeGoingDown) {
    EXPECT_FLOAT_EQ(Client::DragCardScale(30, 60), 0.5f);
    EXPECT_FLOAT_EQ(Client::DragCardScale(60, 60), 0);
    EXPECT_FLOAT_EQ(Client::DragCardScale(90, 60), 0);
    EXPECT_FLOAT_EQ(Client::DragCardScale(-40, 60), 1);
    EXPECT_FLOAT_EQ(Client::DragCardScale(10, 0), 0) << "no distance divides nothing";
}

class TouchSkillButtonTest : public BattleWorldFixture {
protected:
    // The object stays inactive until the index, the effects and the timer object are set, so
    // activation meets a fully wired button. The settings are assigned after it, so nothing done
    // on activation can replace them.
    BattleSkillBehaviour& Button(uint8_t index) {
        Engine::Object& object = scene.CreateObject("Skill" + std::to_string(index));
        object.SetActive(false);
        auto& button = object.Add<BattleSkillBehaviour>();
        button._index = index;
        for (auto* effect : {&button.effectSkillPrepareSpeed_0, &button.effectSkillPrepareSpeed_1,
                             &button.effectSkillPrepareSpeed_2, &button.effectSkillPrepared}) {
            *effect = Engine::Ref<Engine::Object>(object.CreateChild("Effect"));
        }
        button.TimerObject = Engine::Ref<Engine::Object>(object.CreateChild("Timer"));
        object.SetActive(true);
        button.settings = kRage;
        return button;
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> messages;
        world->With<Database::NetworkMessageRaw>().And<Server::ServerMessageTag>().Each(
            [&](Database::NetworkMessageRaw& message) {
                // Only the first size bytes of the buffer belong to the message. Reading does not
                // remove it, so a second call would list it again.
                messages.emplace_back(message.content.begin(), message.content.begin() + message.size);
            });
        return messages;
    }
    // The expected bytes of a cast: 12, the skill index, then x and z as raw floats in the
    // machine's byte order, 1 + 1 + 4 + 4 = 10 bytes. The height is not sent.
    static Bytes Skill(uint8_t index, float x, float z) {
        Bytes bytes{12, index};
        for (const float value : {x, z}) {
            uint8_t raw[sizeof value];
            std::memcpy(raw, &value, sizeof value);
            bytes.insert(bytes.end(), raw, raw + sizeof value);
        }
        return bytes;
    }
};

// The tutorial's tap casts the skill where the drag object stands, or once at a fixed point, each followed by the
// tutorial's tap; before any preview has loaded the use still goes out.
TEST_F(TouchSkillButtonTest, UseCastsAtTheDragObjectOrOnceAtTheFixedPoint) {
    BattleSkillBehaviour& button = Button(1);
    ASSERT_NE(button.DragObject(), nullptr);
    EXPECT_TRUE(button.DragObject()->activeSelf());
    button.DragObject()->transform().SetPosition({3, 0.2f, -2});
    button.Use();
    // The two components are the world's x and z.
    button.CustomSpawnPosition = {-4, 5};
    button.Use();
    EXPECT_EQ(button.CustomSpawnPosition, Vec2(0)) << "the fixed point serves one use";
    EXPECT_FLOAT_EQ(button.DragObject()->transform().position().x, -4) << "the drag object marks it";
    // The fixed point is back to zero, which counts as none, so this use casts at the drag object.
    // That still stands at (-4, 5) from the use before, which is why the same cast is expected
    // twice.
    button.Use();
    EXPECT_THAT(Sent(), testing::ElementsAre(Skill(1, 3, -2), Bytes{17}, Skill(1, -4, 5), Bytes{17}, Skill(1, -4, 5),
                                             Bytes{17}));
    EXPECT_FALSE(BattleSkillBehaviour::isAnySelected());
}

// A hold over the field shows the preview and puts the drag object on the floor where the touch meets it; over the
// interface the preview does not show.
TEST_F(TouchSkillButtonTest, AHoldPutsTheDragObjectWhereTheTouchMeetsTheFloor) {
    Engine::Object& colliders = scene.CreateObject("Colliders");
    Engine::Object& floor = colliders.CreateChild("TouchCollider");
    // The hold knows the floor by this registered collider, so a hit on another object does not
    // move the drag object.
    colliders.Add<Client::StaticColliders>().TouchCollider = floor.Add<Engine::BoxCollider>();
    BattleSkillBehaviour& button = Button(0);
    Engine::Object& canvasElement = scene.CreateObject("Card");
    // The rect transform makes the card an interface element, unlike the tree with its plain
    // transform.
    canvasElement.transform().MakeRect();
    Engine::Object& tree = scene.CreateObject("Tree");

    // An earlier test may have left the shared flag set, which would spoil the first expectation.
    BattleSkillBehaviour::isAnySelected() = false;
    button.Hold({{.Position3d = {9, 0, 9}, .Target = Engine::Ref<Engine::Object>(canvasElement)}});
    EXPECT_FALSE(BattleSkillBehaviour::isAnySelected()) << "over the interface";
    // The tree comes first in the list, so taking simply the first hit would put the drag object
    // at (5, 5) and not (2, 3).
    button.Hold({{.Position3d = {5, 1, 5}, .Target = Engine::Ref<Engine::Object>(tree)},
                 {.Position3d = {2, 0, 3}, .Target = Engine::Ref<Engine::Object>(floor)}});
    EXPECT_TRUE(BattleSkillBehaviour::isAnySelected());
    const Vec3 at = button.DragObject()->transform().position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, BattleSkillBehaviour::kPreviewHeight);
    EXPECT_FLOAT_EQ(at.z, 3) << "only the floor's hit counts";
    button.Use();
    EXPECT_FALSE(BattleSkillBehaviour::isAnySelected());
}

// The rage timer drives the grey fader, the charge effect of the bridges held, the ready effect and the timer.
TEST_F(TouchSkillButtonTest, TheRageTimeLeftShowsOnEachButton) {
    BattleSkillBehaviour& first = Button(0);
    BattleSkillBehaviour& second = Button(1);
    Database::BinarySkill skill;
    skill.cooldown.value = 1;
    first.InitSkillView(skill);
    second.InitSkillView(skill);
    EXPECT_FALSE(first.IsDraggable()) << "a record without a preview";

    // The third argument is the number of bridges held: 1 selects effectSkillPrepareSpeed_1, and
    // the 2 further down selects effectSkillPrepareSpeed_2.
    first.UpdateSkill(25000, 1, 1, 1);
    second.UpdateSkill(25000, 1, 1, 1);
    EXPECT_TRUE(first.effectSkillPrepareSpeed_1->activeSelf()) << "charging with one bridge held";
    EXPECT_FALSE(first.effectSkillPrepareSpeed_0->activeSelf());
    EXPECT_FALSE(first.effectSkillPrepared->activeSelf());
    EXPECT_TRUE(first.TimerObject->activeSelf());
    EXPECT_FALSE(second.effectSkillPrepareSpeed_1->activeSelf()) << "the second waits for the first";
    EXPECT_FALSE(second.TimerObject->activeSelf());
    EXPECT_FALSE(first.IsReady());

    // At 18 s left the first skill is past its mark at 20 s, and the second is 2 s into its own
    // span, so the charge effect and the timer move from one button to the other.
    first.UpdateSkill(18000, 1, 2, 1);
    second.UpdateSkill(18000, 1, 2, 1);
    EXPECT_TRUE(first.IsReady());
    EXPECT_TRUE(first.effectSkillPrepared->activeSelf());
    EXPECT_FALSE(first.effectSkillPrepareSpeed_2->activeSelf()) << "a ready skill charges no more";
    EXPECT_FALSE(first.TimerObject->activeSelf());
    EXPECT_TRUE(second.effectSkillPrepareSpeed_2->activeSelf());
    EXPECT_TRUE(second.TimerObject->activeSelf());

    first.isBlockedByTutorial = true;
    // The arguments match the earlier call that showed the ready effect, so only the tutorial's
    // block can account for the change.
    first.UpdateSkill(18000, 1, 2, 1);
    EXPECT_FALSE(first.effectSkillPrepared->activeSelf()) << "a button the tutorial blocks shows no ready effect";
}

}  // namespace
}  // namespace Tarvex::Testing
