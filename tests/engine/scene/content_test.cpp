/*
 * Builds objects and scenes from YAML held in memory and checks what arrives in the behaviours.
 * Label and Panel describe their fields and operations in a Schema, the fixture registers them,
 * and the templates read their text from MemoryContent. Panel notes its label's text in Awake,
 * which lets several tests prove that references are resolved before behaviours wake. Other tests
 * cover calls by name, error messages, paths across a scene's roots, and cloning.
 */
#include "engine/scene/clone.h"
#include "engine/scene/operation_calls.h"
#include "engine/scene/schema.h"
#include "engine/scene/templates.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/memory_content.h"

namespace Tarvex::Engine::Testing {
namespace {

using Tarvex::Testing::MemoryContent;
using testing::ElementsAre;
using testing::HasSubstr;

// Content writes the values in lower case: "angry" reads as Mood::Angry, while a word that fits
// neither, such as "sad", is an error on its line.
enum class Mood { Calm, Angry };

/// Fields and operations of a base class are described by the class content names.
class Caption : public Behaviour {
public:
    void Set(std::string value) { text = std::move(value); }
    std::string text;
};

class Label : public Caption {
public:
    static void Describe(Schema<Label>& s) {
        s.Field("text", &Label::text);
        // Set is declared in Caption but described here, so content calls it as Label.Set.
        s.Operation("Set", &Label::Set);
    }
};

class Panel : public Behaviour {
public:
    static void Describe(Schema<Panel>& s) {
        s.Field("visible", &Panel::visible);
        s.Field("count", &Panel::count);
        s.Field("speed", &Panel::speed);
        s.Field("offset", &Panel::offset);
        s.Field("tint", &Panel::tint);
        s.Field("mood", &Panel::mood);
        s.Field("steps", &Panel::steps);
        s.Field("label", &Panel::label);
        s.Field("labels", &Panel::labels);
        s.Field("target", &Panel::target);
        s.Field("pivot", &Panel::pivot);
        s.Field("onClick", &Panel::onClick);
        s.Operation("Collect", &Panel::Collect);
        s.Operation("Add", &Panel::Add);
        s.Operation("Scale", &Panel::Scale);
    }
    void Collect() { ++collected; }
    void Add(int amount) { count += amount; }
    void Scale(float factor) { speed *= factor; }

    bool visible = false;
    int count = 0;
    float speed = 1;
    Vec2 offset{0};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    Ref<Label> label;
    std::vector<Ref<Label>> labels;
    Ref<Object> target;
    Ref<Transform> pivot;
    OperationCalls onClick;
    // This counter and labelAtAwake are left out of Describe, so content cannot set them; they
    // only record what the engine did.
    int collected = 0;
    std::string labelAtAwake;

protected:
    // Keeps the text as it was at this moment. A label resolved later would leave "(none)" here
    // even though the ref itself looks right afterwards.
    void Awake() override { labelAtAwake = label ? label->text : "(none)"; }
};

class ContentTest : public SceneTest {
protected:
    ContentTest() {
        Registry& registry = runtime.registry();
        registry.Add<Label>();
        registry.Add<Panel>();
        runtime.templates().SetSource(&content);
        content.Add("button", R"yaml(
name: Button
rect: {anchor: bottom-right, at: [-40, 40], size: [320, 110]}
with:
  Label: {text: Press}
)yaml");
        // Early comes before Amount in the list, so its label points at an object further on in
        // the tree. Collect takes its rectangle from the button template but brings its own name,
        // position and text. Paths start at the object that holds the behaviour: "." is that
        // object, and "Amount/Label.Set(done)" calls Set on the Label of its child Amount.
        content.Add("panel", R"yaml(
name: Reward
with:
  Panel:
    visible: true
    count: 3
    speed: 2.5
    offset: [1, 2]
    tint: "#FF000080"
    mood: angry
    steps: [1, 2, 3]
    label: Amount
    labels: [Amount, Collect]
    target: Collect
    pivot: .
    onClick: [Panel.Collect, "Panel.Add(4)", "Amount/Label.Set(done)"]
children:
  - {name: Early, with: {Panel: {label: ../Amount}}}
  - {use: button, name: Collect, at: [4, 5], with: {Label: {text: Take}}}
  - {name: Amount, active: false, tag: amount, layer: 5, at: [1, 2, 3], rotation: [0, 0, 450], scale: -1,
     rect: {anchor: stretch}, with: {Label: {text: '12'}}}
  - {name: Bar, rect: {anchor: {min: [0, 0], max: [1, 0.5]}, pivot: [0, 1], size: [-20, 10]}}
)yaml");
    }

    Ref<Object> Make(std::string_view name, Activation activation = Activation::AsAuthored) {
        return runtime.templates().Instantiate(name, nullptr, activation);
    }

    MemoryContent content;
};

TEST_F(ContentTest, ReadsEveryKindOfFieldAndResolvesReferencesBeforeAwake) {
    const Ref<Object> reward = Make("panel");
    const Panel& panel = *reward->Get<Panel>();
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.count, 3);
    EXPECT_EQ(panel.speed, 2.5f);
    EXPECT_EQ(panel.offset, Vec2(1, 2));
    // The last two digits are the alpha: 80 in hexadecimal is 128 of 255.
    EXPECT_EQ(panel.tint, Color(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(panel.mood, Mood::Angry);
    EXPECT_THAT(panel.steps, ElementsAre(1, 2, 3));
    EXPECT_EQ(panel.labelAtAwake, "12") << "references are resolved before anything wakes";
    EXPECT_EQ(reward->Find("Early")->Get<Panel>()->labelAtAwake, "12") << "children wait for the whole tree too";
    ASSERT_EQ(panel.labels.size(), 2u);
    EXPECT_EQ(panel.labels[1]->text, "Take") << "the override lies over the template's text";
    EXPECT_EQ(panel.target, reward->Find("Collect"));
    EXPECT_EQ(panel.pivot, &reward->transform());

    const Object& amount = *reward->Find("Amount");
    EXPECT_FALSE(amount.activeSelf());
    EXPECT_EQ(amount.tag(), "amount");
    EXPECT_EQ(amount.layer(), 5);
    EXPECT_EQ(amount.transform().localScale(), Vec3(-1));
    EXPECT_EQ(amount.transform().localEuler(), Vec3(0, 0, 450));
    EXPECT_EQ(amount.transform().rect()->anchorMax, Vec2(1));

    // The object's own "at" sets the local position, with z left at 0. The "at" inside rect is a
    // separate value and stays at (-40, 40) below.
    EXPECT_EQ(reward->Find("Collect")->transform().localPosition(), Vec3(4, 5, 0));
    EXPECT_EQ(amount.transform().localPosition(), Vec3(1, 2, 3));
    const RectTransform& button = *reward->Find("Collect")->transform().rect();
    EXPECT_EQ(button.anchorMin, Vec2(1, 0));
    EXPECT_EQ(button.pivot, Vec2(1, 0));
    EXPECT_EQ(button.anchoredPosition, Vec2(-40, 40));
    // The rectangle is measured from the pivot. The preset puts the pivot at the bottom right, so
    // a size of 320 by 110 reaches from -320 to 0 across and from 0 to 110 up.
    EXPECT_EQ(button.Resolve({{0, 0}, {1920, 1080}}).rect, Rect({-320, 0}, {0, 110}));
    const RectTransform& bar = *reward->Find("Bar")->transform().rect();
    // The anchors span the full width of 1920 and the lower half of the height, 540. Adding the
    // size of (-20, 10) gives 1900 by 550. With the pivot at the top left, the rectangle runs
    // right and down from the point (-960, 0).
    const auto placed = bar.Resolve({{-960, -540}, {960, 540}});
    EXPECT_EQ(placed.rect, Rect({0, -550}, {1900, 0})) << "stretched: the size is what it has more";
    EXPECT_EQ(placed.localPosition, Vec2(-960, 0));
}

TEST_F(ContentTest, ObjectsBelowTheRootAlsoWakeOnlyOnceTheirReferencesAreResolved) {
    // Inner sits two levels down and comes before Amount, so Holder's subtree must not wake as
    // soon as it is complete. The path climbs from Inner to Holder, then to Root, and goes down to
    // Amount.
    content.Add("nested", R"yaml(
name: Root
children:
  - name: Holder
    children:
      - {name: Inner, with: {Panel: {label: ../../Amount}}}
  - {name: Amount, with: {Label: {text: '7'}}}
)yaml");
    const Ref<Object> root = Make("nested");
    EXPECT_EQ(root->Find("Holder/Inner")->Get<Panel>()->labelAtAwake, "7");
}

TEST_F(ContentTest, OperationsAreCalledByNameWithTheirArguments) {
    const Ref<Object> reward = Make("panel");
    Panel& panel = *reward->Get<Panel>();
    // One Invoke runs the three calls authored in the panel: Collect, Add(4), which takes count
    // from 3 to 7, and Set on Amount's label.
    panel.onClick.Invoke();
    EXPECT_EQ(panel.collected, 1);
    EXPECT_EQ(panel.count, 7);
    EXPECT_EQ(reward->Find("Amount")->Get<Label>()->text, "done");

    // The result is the number of calls made. Speed goes from 2.5 to 5. A name that nobody has
    // gives 0 without a fault, as the single fault counted at the end comes from the wrong
    // argument.
    EXPECT_EQ(reward->SendOperation("Scale", 2.f), 1);
    EXPECT_EQ(panel.speed, 5.f);
    EXPECT_EQ(reward->SendOperation("Nothing"), 0);

    const FieldInfo& speed = *runtime.registry().Find("Panel")->FindField("speed");
    *speed.As<float>(panel) = 0.25f;
    EXPECT_EQ(panel.speed, 0.25f) << "animation clips key fields by name";
    // As gives null when the asked type is not the field's own, so code that does not know the
    // type must check before writing.
    EXPECT_EQ(speed.As<int>(panel), nullptr);
    EXPECT_EQ(reward->SendOperation("Add", std::string("text")), 0);
    EXPECT_EQ(TakeFaultCount(), 1) << "an argument of the wrong kind is a fault";
}

TEST_F(ContentTest, InstantiatesInactiveOnRequest) {
    content.Add("logged", "{name: Logged, with: {Label: {}}}");
    const Ref<Object> made = Make("logged", Activation::Inactive);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_FALSE(made->Get<Label>()->isActiveAndEnabled());
    made->SetActive(true);
    EXPECT_TRUE(made->Get<Label>()->isActiveAndEnabled());
}

TEST_F(ContentTest, MistakesNameFileAndLineAndLeaveNothingBehind) {
    struct Case {
        std::string_view yaml;
        std::string_view message;
    };
    // Text stored as "bad" is reported as bad.yaml. The loop case names loop.yaml instead, since
    // the mistake lies in the template that uses itself. The last case has no line, because no
    // content was found under that name.
    const Case cases[] = {
        {"name: A\ncolour: red", "bad.yaml:2: unknown key 'colour'"},
        {"name: A\nwith:\n  Missing: {}", "bad.yaml:3: no class is registered as 'Missing'"},
        {"name: A\nwith:\n  Label: {txt: x}", "bad.yaml:3: Label has no field 'txt'"},
        {"name: A\nwith:\n  Panel: {label: Nowhere}", "bad.yaml:3: no object at 'Nowhere' from 'A'"},
        {"name: A\nwith:\n  Panel: {label: .}", "bad.yaml:3: 'A' has no Label"},
        {"name: A\nwith:\n  Panel: {onClick: [Panel.Fly]}", "bad.yaml:3: Panel has no operation 'Fly'"},
        {"name: A\nwith:\n  Panel: {onClick: [Panel.Add]}", "bad.yaml:3: 'Add' takes an argument"},
        {"name: A\nwith:\n  Panel: {onClick: ['Panel.Add(x)']}", "bad.yaml:3: expected a whole number"},
        {"name: A\nwith:\n  Panel: {count: many}", "bad.yaml:3: expected a whole number"},
        {"name: A\nwith:\n  Panel: {mood: sad}", "bad.yaml:3"},
        {"name: A\nrect: {anchor: middle}", "bad.yaml:2: 'middle' is no anchor preset"},
        {"name: A\nlayer: 40", "bad.yaml:2: expected a whole number from 0 to 31"},
        {"use: loop", "loop.yaml:1: templates use each other in a circle"},
        {"use: ../outside", "no content ../outside"},
    };
    content.Add("loop", "use: loop");
    for (const Case& each : cases) {
        content.Add("bad", each.yaml);
        EXPECT_THAT([&] { Make("bad"); }, testing::ThrowsMessage<ContentError>(HasSubstr(each.message))) << each.yaml;
        // The test makes no other objects, so a root found here would be a half-built tree left by
        // the failed Make.
        EXPECT_TRUE(scene.roots().empty()) << each.yaml;
    }
}

TEST_F(ContentTest, ScenesResolvePathsAcrossTheirRoots) {
    // A leading slash starts the path at the scene's roots, which lets Logic reach into Canvas, a
    // root beside it.
    content.Add("home", R"yaml(
objects:
  - {name: Canvas, children: [{name: Title, with: {Label: {text: Home}}}]}
  - {name: Logic, with: {Panel: {label: /Canvas/Title}}}
)yaml");
    Scene& home = runtime.templates().LoadScene("home");
    EXPECT_EQ(runtime.activeScene(), &home);
    EXPECT_EQ(home.FindFirst<Panel>()->labelAtAwake, "Home");

    content.Add("broken", "objects: [{name: Logic, with: {Panel: {label: /Nowhere}}}]");
    EXPECT_THROW(runtime.templates().LoadScene("broken"), ContentError);
    EXPECT_EQ(runtime.activeScene(), &home) << "a scene that fails to load is gone";
}

TEST_F(ContentTest, ClonesRemapInnerReferencesAndKeepOuterOnes) {
    Object& outside = scene.CreateObject("Outside");
    outside.Add<Label>().text = "outer";
    const Ref<Object> original = Make("panel");
    Panel& panel = *original->Get<Panel>();
    // The panel already has two authored labels, so this one gets index 2. It points outside the
    // cloned tree and must still do so in the copy, while label and pivot must point at the copy's
    // own parts.
    panel.labels.push_back(outside.Get<Label>());
    panel.count = 42;

    const Ref<Object> copy = Clone(*original);
    const Panel& copied = *copy->Get<Panel>();
    EXPECT_EQ(copied.count, 42);
    EXPECT_EQ(copied.label, copy->Find("Amount")->Get<Label>());
    EXPECT_EQ(copied.pivot, &copy->transform());
    EXPECT_EQ(copied.labels[2], outside.Get<Label>());
    EXPECT_EQ(copied.labelAtAwake, "12");
    // The calls must be remapped too: only the copy's counter may rise, not the original's.
    copied.onClick.Invoke();
    EXPECT_EQ(copied.collected, 1);
    EXPECT_EQ(panel.collected, 0);
    EXPECT_FALSE(copy->Find("Amount")->activeSelf());

    Object& unregistered = scene.CreateObject("Unregistered");
    unregistered.Add<Recorder>();
    // Clone refuses a behaviour whose class is not registered. The count taken before shows that
    // no partial copy stays in the scene.
    const size_t roots = scene.roots().size();
    EXPECT_THROW(Clone(unregistered), std::logic_error);
    EXPECT_EQ(scene.roots().size(), roots);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
