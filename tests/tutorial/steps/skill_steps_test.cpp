/*
 * Plays the tutorial steps that teach a battle skill, by calling their methods in the order a
 * message would: ShowSkills finds the buttons and the chosen one, ShowSkill or ShowSkillPlace
 * prepares a hidden proxy or marker, and SetupDragBehaviour brings it into view. The event on the
 * shared message says which skill and which field point are meant. What the steps send is read
 * back from the client world as raw bytes. The last test looks up the unit that a speech bubble
 * belongs to.
 */
#include <gmock/gmock.h>

#include <vector>

#include "battle/interface/skills/battle_skill_behaviour.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/presentation/field/static_colliders.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/client_world.h"
#include "client/net/server_components.h"
#include "data/battle/minion_records.h"
#include "data/wire/network_message_raw.h"
#include "engine/core/clock.h"
#include "engine/platform/fake_platform.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "tests/harness/test_client_world.h"
#include "tests/support/memory_content.h"
#include "tutorial/card/tutorial_card.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/steps/minion_bubble.h"
#include "tutorial/steps/skill_steps.h"
#include "widgets/picture.h"

namespace Tarvex::Testing {
namespace {

using Bytes = std::vector<uint8_t>;
using Client::BattleSkillBehaviour;
using Client::BattleSkillDragBehaviour;
using Client::TutorialMessageBehaviour;

/// A client world, which the skill uses go out through, over the stand-in's design files.
class StepWorldFixture : public testing::Test {
protected:
    // Members are built in the order of their declaration, so content, platform and clock exist by
    // the time the world is made from them.
    StepWorldFixture() : world(MakeTestClientWorld(content, platform, clock)) {}
    ~StepWorldFixture() override { ForgetTestClientWorld(world); }

    MemoryContent content;
    Engine::FakePlatform platform;
    Engine::VirtualClock clock;
    std::unique_ptr<Client::ClientWorld> world;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
};

/// A field with its shared references and a row of skill buttons under them, and a shown message of an event
/// that names skill 1 at the field point (4, -2).
class SkillStepTest : public StepWorldFixture {
protected:
    SkillStepTest() {
        // The part types must be registered before a template that names them is built:
        // TutorialCard for the proxy, the render parts for the marker's MeshRenderer.
        runtime.registry().Add<Client::TutorialCard>();
        Engine::RegisterRender(runtime.registry());
        content.Add("tutorial/proxy", "name: Proxy\nwith: {TutorialCard: {}}\n");
        content.Add("tutorial/marker",
                    "name: Marker\nchildren:\n  - name: Mark\n    children:\n"
                    "      - {name: Ring, with: {MeshRenderer: {}}}\n");
        runtime.templates().SetSource(&content);
        Engine::Object& colliders = scene.CreateObject("Colliders");
        colliders.Add<Client::StaticColliders>();
        // The row hangs below the object with StaticColliders, and the tests never hand it to a
        // step, so a step has to find the buttons by itself.
        row = &colliders.CreateChild("Row");
        row->transform().MakeRect();
        // Kept so that the tests can see a step switch the layout off. While it is on, hiding a
        // button could make the others move up.
        layout = &row->Add<Engine::HorizontalLayoutGroup>();
        Engine::Object& shown = scene.CreateObject("Message");
        message = &shown.Add<TutorialMessageBehaviour>();
        message->binaryTutorialEvent.param_0 = 1;
        message->binaryTutorialEvent.param_x = 4;
        message->binaryTutorialEvent.param_y = -2;
    }

    // The button starts inactive, so a test sees whether the step shows it. Its scale of 0.9
    // differs from the default, so a proxy that takes over the scale can be told from one that
    // does not.
    BattleSkillBehaviour& TouchButton(uint8_t index) {
        Engine::Object& button = row->CreateChild("Touch" + std::to_string(index));
        button.transform().MakeRect();
        button.transform().SetLocalScale(Vec3(0.9f));
        auto& view = button.Add<Client::BattleSkillViewBehaviour>();
        view.Icon = button.CreateChild("Icon").Add<Engine::UiImage>();
        view.Icon->sprite = "skills/icons/Skill" + std::to_string(index);
        auto& skill = button.Add<BattleSkillBehaviour>();
        skill._index = index;
        skill.skillView = Engine::Ref<Client::BattleSkillViewBehaviour>(view);
        button.SetActive(false);
        return skill;
    }
    // Carries the drag behaviour without the touch one, and without a view or an icon. Unlike a
    // touch button it starts active.
    BattleSkillDragBehaviour& DragButton(int index) {
        Engine::Object& button = row->CreateChild("Drag" + std::to_string(index));
        auto& skill = button.Add<BattleSkillDragBehaviour>();
        skill.SkillIndex(index);
        return skill;
    }
    // Looks at the icon's object, not at the button, and needs a button made with a view, as
    // TouchButton does.
    static bool Gray(const BattleSkillBehaviour& skill) { return Client::HasGray(skill.skillView->Icon->object()); }
    // Collects what is waiting to go to the server. The messages stay in the world, so a second
    // call returns the earlier ones again.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> messages;
        world->With<Database::NetworkMessageRaw>().And<Server::ServerMessageTag>().Each(
            [&](Database::NetworkMessageRaw& raw) {
                // Only the first size bytes belong to the message; the buffer may be longer.
                messages.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
            });
        return messages;
    }

    Engine::Object* row = nullptr;
    Engine::HorizontalLayoutGroup* layout = nullptr;
    TutorialMessageBehaviour* message = nullptr;
};

// The tap step: the other button greys, a proxy with the chosen skill's icon takes the button's place; lifting the
// finger from it uses the skill (12 and its tap) and sends the step's own tap, and every button is in colour again.
TEST_F(SkillStepTest, TappingTheProxyUsesTheSkillAndSendsTwoTaps) {
    BattleSkillBehaviour& other = TouchButton(0);
    BattleSkillBehaviour& chosen = TouchButton(1);
    // The step sits on the message's own object but still needs its reference to the message,
    // through which it gets the event.
    auto& step = message->object().Add<Client::TutorialTapSkill>();
    step.tutorialMessage = Engine::Ref<TutorialMessageBehaviour>(*message);
    step.tutorialCardPrefab = "tutorial/proxy";

    step.ShowSkills();
    EXPECT_FALSE(layout->enabled()) << "the buttons keep their places";
    // The event's param_0 is 1, which matches the index of the second button and not of the first.
    EXPECT_EQ(step.chosenSkill(), &chosen);
    EXPECT_TRUE(other.object().activeSelf());
    EXPECT_TRUE(Gray(other));
    EXPECT_FALSE(Gray(chosen));
    step.ShowHand();  // no hand template: nothing to show, nothing fails
    // The proxy is made here but stays hidden; the real button is still the visible one until
    // SetupDragBehaviour swaps them.
    step.ShowSkill();
    Client::TutorialCard* proxy = step.proxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->simple);
    EXPECT_FALSE(proxy->object().activeSelf());
    step.SetupDragBehaviour();
    EXPECT_TRUE(proxy->object().activeSelf());
    EXPECT_FALSE(chosen.object().activeSelf());
    EXPECT_EQ(proxy->transform().localScale(), Vec3(0.9f));
    runtime.Step();  // the proxy starts and listens for the release

    // Called directly in place of a real touch. The proxy is only marked for destruction by it, so
    // the local pointer can still be read below, while the step has already dropped its own.
    proxy->OnPointerUp({});
    EXPECT_EQ(step.proxy(), nullptr);
    EXPECT_TRUE(proxy->object().IsDestroying());
    EXPECT_TRUE(chosen.object().activeSelf());
    EXPECT_FALSE(Gray(other));
    const std::vector<Bytes> sent = Sent();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][0], 12);
    EXPECT_EQ(sent[0][1], 1) << "the chosen skill";
    EXPECT_EQ(sent[1], Bytes{17});
    EXPECT_EQ(sent[2], Bytes{17});
}

// Mended: without the chosen button the step logs and leaves out what needs it, and sends nothing.
TEST_F(SkillStepTest, WithoutTheChosenButtonTheStepsSkipWhatNeedsIt) {
    // There is no button in the row yet, so every call after ShowSkills has to cope with a chosen
    // skill that is null.
    auto& tap = message->object().Add<Client::TutorialTapSkill>();
    tap.tutorialMessage = Engine::Ref<TutorialMessageBehaviour>(*message);
    tap.tutorialCardPrefab = "tutorial/proxy";
    tap.ShowSkills();
    tap.ShowHand();
    tap.ShowSkill();
    tap.SetupDragBehaviour();
    tap.DoSkillApply();
    EXPECT_EQ(tap.proxy(), nullptr);
    EXPECT_EQ(tap.chosenSkill(), nullptr);
    // With a chosen skill a tap gives three messages; here the use and its tap fall away and one
    // 17 is left.
    tap.OnSkillClick();
    EXPECT_EQ(Sent(), std::vector<Bytes>{Bytes{17}}) << "only the step's own tap";

    TouchButton(0);
    auto& drag = message->object().Add<Client::TutorialSkillHardCode>();
    drag.tutorialMessage = Engine::Ref<TutorialMessageBehaviour>(*message);
    // Set before ShowSkills, which is the call that writes the event's point into the chosen
    // button.
    drag.isFixedPosition = true;
    drag.ShowSkills();
    EXPECT_EQ(drag.chosenSkill(), nullptr) << "touch buttons are no drag buttons";
}

// The drag step: the buttons show, the chosen one's next use is fixed at the event's point, the marker's model
// stands there, and the marker goes with the step.
TEST_F(SkillStepTest, TheDragStepFixesTheUseAndMarksThePoint) {
    BattleSkillDragBehaviour& first = DragButton(0);
    BattleSkillDragBehaviour& second = DragButton(1);
    auto& step = message->object().Add<Client::TutorialSkillHardCode>();
    step.tutorialMessage = Engine::Ref<TutorialMessageBehaviour>(*message);
    step.isFixedPosition = true;
    step.skillPlacePrefab = "tutorial/marker";

    step.ShowSkills();
    EXPECT_EQ(step.skills().size(), 2u);
    EXPECT_EQ(step.chosenSkill(), &second);
    EXPECT_EQ(second.CustomSpawnPosition, Vec2(4, -2));
    // The other button keeps its zero position, so a use of that skill is not bound to the event's
    // point.
    EXPECT_EQ(first.CustomSpawnPosition, Vec2(0));
    EXPECT_FALSE(layout->enabled());
    step.ShowSkillPlace();
    ASSERT_NE(step.marker(), nullptr);
    // As with the proxy, making the marker and showing it are two calls.
    EXPECT_FALSE(step.marker()->activeSelf());
    step.SetupDragBehaviour();
    EXPECT_TRUE(step.marker()->activeSelf());
    const Engine::Ref<Engine::Object> mark = step.marker()->Find("Mark");
    // The event's y is the field's z, and the marker stands 0.2 above the ground: (4, -2) becomes
    // (4, 0.2, -2).
    EXPECT_EQ(mark->transform().position(), Vec3(4, 0.2f, -2));

    // Destroys the step alone, not the message's object. The step carries out the destruction in
    // the next runtime step, and the reference taken above shows it without asking the destroyed
    // step.
    Engine::Destroy(step);
    runtime.Step();
    EXPECT_FALSE(mark) << "the marker went with the step";
}

// Units are matched by their database id and, unless the side is None, by their side. Own and
// Enemy share id 101, so the side decides between them; with None the later one, Enemy, wins. Id
// 55 belongs to no unit and gives null.
TEST_F(SkillStepTest, TheBubbleFollowsTheLastUnitOfItsIdOnItsSide) {
    auto unit = [&](uint16_t db, Database::BattlePlayerSide side, const char* name) {
        Engine::Object& object = scene.CreateObject(name);
        // The lookup works on world entities, so each scene object gets an entity that ties it to
        // a side and an id.
        world->Create(Client::SceneTransform{.object = Engine::Ref<Engine::Object>(object)},
                      Database::MinionData{.side = side}, Database::EntityDatabase{.db = db});
        return &object;
    };
    using Side = Database::BattlePlayerSide;
    Engine::Object* own = unit(101, Side::Left, "Own");
    unit(7, Side::Left, "Other");
    Engine::Object* enemy = unit(101, Side::Right, "Enemy");
    EXPECT_EQ(Client::FindBubbleUnit(*world, 101, Side::Left), own);
    EXPECT_EQ(Client::FindBubbleUnit(*world, 101, Side::None), enemy) << "either side: the last match";
    EXPECT_EQ(Client::FindBubbleUnit(*world, 55, Side::None), nullptr);
}

}  // namespace
}  // namespace Tarvex::Testing
