/*
 * Checks placement, activity, sibling order and lookups in a tree of objects while parents and
 * transforms change. Most tests build a small tree in the fixture's scene, change it and compare
 * the result with values worked out by hand, mostly without stepping the runtime. The last part
 * uses a Watcher to count the hooks called on its object and to show that event subscriptions end
 * with it.
 */
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

// Rotations and inverses leave small rounding errors, so positions are compared by distance rather
// than for equality.
MATCHER_P(Near, expected, "") { return glm::distance(Vec3(arg), Vec3(expected)) < 1e-4f; }

std::vector<std::string> Names(const Object& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.children()) names.push_back(child->name());
    return names;
}

TEST_F(SceneTest, ReparentingKeepsWorldOrLocalPlacement) {
    Object& base = scene.CreateObject("Base");
    base.transform().SetLocalPosition({10, 0, 0});
    base.transform().SetLocalEuler({0, 90, 0});
    base.transform().SetLocalScale({2, 2, 2});
    Object& item = scene.CreateObject("Item");
    item.transform().SetLocalPosition({10, 0, 4});

    // The item lies 4 along world z from the base. The base's quarter turn makes that -4 along its
    // own x, and its scale of 2 halves it to -2. The item's own scale drops to a half, so its
    // world scale stays 1.
    item.SetParent(&base, Keep::World);
    EXPECT_THAT(item.transform().position(), Near(Vec3(10, 0, 4)));
    EXPECT_THAT(item.transform().lossyScale(), Near(Vec3(1)));
    EXPECT_THAT(item.transform().localPosition(), Near(Vec3(-2, 0, 0))) << "left-handed: +z turns to +x";

    item.SetParent(nullptr, Keep::Local);
    EXPECT_THAT(item.transform().position(), Near(Vec3(-2, 0, 0)));
}

TEST_F(SceneTest, KeptWorldPlacementFollowsEveryChangeAbove) {
    Object& base = scene.CreateObject("Base");
    Object& item = base.CreateChild("Item");
    Transform& placed = item.transform();
    // A grandchild, read only through its inverse: the kept inverse goes stale with every change above.
    Transform& tip = item.CreateChild("Tip").transform();
    // The tip is asked first, so no other read in this check has brought the transforms above it
    // up to date. Both it and the item sit at the expected point, which their inverses must turn
    // into zero.
    const auto at = [&](Vec3 expected) {
        EXPECT_THAT(tip.InverseTransformPoint(expected), Near(Vec3(0)));
        EXPECT_THAT(placed.InverseTransformPoint(expected), Near(Vec3(0)));
        EXPECT_THAT(placed.position(), Near(expected));
    };
    placed.SetLocalPosition({1, 0, 0});
    at({1, 0, 0});
    base.transform().SetPosition({5, 0, 0});
    at({6, 0, 0});
    base.transform().SetLocalEuler({0, 90, 0});
    // The quarter turn takes the item's offset of 1 along x to -1 along z, seen from the base at x
    // 5. The scale of 2 then doubles it to -2.
    at({5, 0, -1});
    base.transform().SetLocalScale(Vec3(2));
    at({5, 0, -2});
    item.SetParent(nullptr, Keep::Local);
    at({1, 0, 0});
    item.SetParent(&base, Keep::Local);
    at({5, 0, -2});
    // The new object has no offset, turn or scale, so copying its placement leaves the item with
    // only its own (1, 0, 0).
    base.transform().CopyPlacementFrom(scene.CreateObject("Origin").transform());
    at({1, 0, 0});
}

TEST_F(SceneTest, RectangleCornersInTheWorldAndOnTheCanvas) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.transform().SetLocalPosition({960, 540, 0});
    canvas.transform().SetLocalScale({0.5f, 0.5f, 1});
    Object& panel = canvas.CreateChild("Panel");
    RectTransform& rect = panel.transform().MakeRect();
    rect.sizeDelta = {200, 100};
    // The layout is done by hand here: Apply works out the panel's place in the given area, and
    // the test sets it.
    panel.transform().SetLocalPosition(Vec3(rect.Apply({{-960, -540}, {960, 540}}), 0));
    // Half the size is (100, 50), and the canvas scale makes that (50, 25) around (960, 540). The
    // corners run bottom left, top left, top right, bottom right. Seen from the canvas, the scale
    // drops out, so corner 2 is (100, 50).
    EXPECT_THAT(panel.transform().WorldCorners(), ElementsAre(Near(Vec3(910, 515, 0)), Near(Vec3(910, 565, 0)),
                                                              Near(Vec3(1010, 565, 0)), Near(Vec3(1010, 515, 0))));
    EXPECT_THAT(panel.transform().CornersIn(canvas.transform())[2], Near(Vec3(100, 50, 0)));
}

TEST_F(SceneTest, MirroredAndFlatScalesStayFinite) {
    Object& base = scene.CreateObject("Base");
    Object& item = base.CreateChild("Item");
    item.transform().SetLocalPosition({1, 2, 3});
    base.transform().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(item.transform().position(), Near(Vec3(-1, 2, 3)));
    EXPECT_THAT(item.transform().InverseTransformPoint(item.transform().position()), Near(Vec3(0)));

    // A scale of 0 on x has no inverse, yet keeping the world placement under this base needs one.
    // The local position has to stay finite all the same.
    base.transform().SetLocalScale({0, 1, 1});
    item.SetParent(nullptr, Keep::World);
    item.SetParent(&base, Keep::World);
    const Vec3 local = item.transform().localPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    EXPECT_EQ(item.transform().lossyScale(), Vec3(0, 1, 1));
}

TEST_F(SceneTest, EulerAnglesPastAFullTurnReadBackAsGiven) {
    Transform& transform = scene.CreateObject("Spinner").transform();
    transform.SetLocalEuler({0, 450, -30});
    EXPECT_EQ(transform.localEuler(), Vec3(0, 450, -30));
    EXPECT_THAT(transform.forward(), Near(kRight));
    // Setting a rotation drops the angles that were given. They are worked out again within one
    // full turn, so 450 reads as 90 and -30 as 330.
    transform.SetLocalRotation(transform.localRotation());
    EXPECT_THAT(transform.localEuler(), Near(Vec3(0, 90, 330)));
}

TEST_F(SceneTest, SiblingOrderAndRefusedCycles) {
    Object& parent = scene.CreateObject("Parent");
    for (const char* name : {"A", "B", "C"}) parent.CreateChild(name);
    // C moves to the front, giving C, A, B. Then A, now at index 1, is sent to 99, which is cut
    // down to the last place and gives C, B, A.
    parent.child(2).SetAsFirstSibling();
    parent.child(1).SetSiblingIndex(99);
    EXPECT_THAT(Names(parent), ElementsAre("C", "B", "A"));
    EXPECT_EQ(parent.child(1).siblingIndex(), 1u);
    EXPECT_THROW(parent.SetParent(&parent.child(0)), std::logic_error);
}

TEST_F(SceneTest, InheritedActivity) {
    Object& parent = scene.CreateObject("Parent");
    Object& child = parent.CreateChild("Child");
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Leaving the inactive parent is enough to make the child active again, because its own switch
    // was never changed.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

/// Something a lookup finds by interface.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void Click() = 0;
};

class Button : public Behaviour, public Clickable {
public:
    void Click() override { ++clicks; }
    int clicks = 0;
};

TEST_F(SceneTest, LookupsByPathNameTagAndComponent) {
    Object& canvas = scene.CreateObject("Canvas");
    Object& main = canvas.CreateChild("Main");
    Object& fight = main.CreateChild("FightButton");
    Object& other = canvas.CreateChild("Other");
    fight.Add<Button>();
    other.SetTag("panel");
    other.SetActive(false);
    other.Add<Button>();

    EXPECT_EQ(canvas.Find("Main/FightButton"), &fight);
    EXPECT_EQ(fight.Find("../../Other"), &other);
    EXPECT_EQ(fight.Find("/Canvas/Main"), &main);
    EXPECT_EQ(scene.Find("Canvas/Other"), &other);
    EXPECT_FALSE(canvas.Find("Main/Nothing"));
    // The path climbs past the root, which gives an empty result rather than an error.
    EXPECT_FALSE(canvas.Find("../.."));
    EXPECT_EQ(scene.FindObject("FightButton"), &fight);
    EXPECT_TRUE(scene.FindAllWithTag("panel").empty()) << "inactive objects are skipped unless asked for";
    EXPECT_EQ(scene.FindWithTag("panel", Inactive::Include), &other);

    // The search begins at the object itself and goes up. It finds the button on fight but nothing
    // from main, whose button lies below it.
    Ref<Clickable> clickable = fight.GetInParents<Clickable>();
    ASSERT_TRUE(clickable);
    clickable->Click();
    EXPECT_EQ(fight.Get<Button>()->clicks, 1);
    EXPECT_FALSE(main.GetInParents<Clickable>());
    EXPECT_EQ(canvas.GetAllInChildren<Clickable>().size(), 1u);
    EXPECT_EQ(canvas.GetAllInChildren<Clickable>(Inactive::Include).size(), 2u);
    EXPECT_TRUE(other.Get<Button>()) << "on the object itself, activity does not matter";
}

}  // namespace
}  // namespace Tarvex::Engine::Testing

namespace Tarvex::Engine::Testing {
namespace {

/// Counts the hierarchy changes around its object and listens to an event.
class Watcher : public Behaviour {
public:
    void Watch(Event<int>& event) {
        Listen(event, [this](int value) { heard += value; });
    }
    int parentChanges = 0;
    int childChanges = 0;
    int heard = 0;

protected:
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childChanges; }
};

TEST_F(SceneTest, HierarchyHooksAndSubscriptionsFollowTheObject) {
    Object& list = scene.CreateObject("List");
    Watcher& watcher = list.Add<Watcher>();
    Object& item = list.CreateChild("A");
    list.CreateChild("B");
    item.SetAsLastSibling();
    item.SetParent(nullptr);
    // The item has left the list, so child 0 is now B. Two creations, a reorder, a departure and
    // this destruction make the five changes expected below.
    DestroyNow(list.child(0));
    EXPECT_EQ(watcher.childChanges, 5);
    // Possible only because the item is a root by now; while it was still below the list this
    // would close a circle.
    list.SetParent(&item);
    EXPECT_EQ(watcher.parentChanges, 1);

    Event<int> event;
    watcher.Watch(event);
    watcher.Watch(event);
    event.Invoke(2);
    EXPECT_EQ(watcher.heard, 2) << "listening twice from one place replaces the first";
    // The event outlives the watcher, and its listener holds a pointer to the watcher. The
    // subscription must therefore end with the object, or a later Invoke would reach freed memory.
    DestroyNow(list);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
