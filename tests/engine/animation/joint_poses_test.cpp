#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/joint_poses.h"
#include "engine/scene/object.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

constexpr const char* kController = R"(
parameters: {Walk: bool}
states: {Stand: {clip: Stand}, Walk: {clip: Walk}}
transitions: [{from: any, to: Walk, when: [Walk], duration: 0.2}]
clips:
  Stand: {loop: true, length: 1, tracks: [{path: Body, property: scale.y, keys: [[0, 1], [0.5, 1.1], [1, 1]]}]}
  Walk:
    loop: true
    length: 0.5
    tracks:
      - {path: Body, property: position.y, keys: [[0, 0], [0.25, 0.2], [0.5, 0]]}
      - {path: Body, property: rotation, keys: [[0, [-8, 0, -5]], [0.25, [-8, 0, 5]], [0.5, [-8, 0, -5]]]}
      - {path: Body/Head, property: rotation, keys: [[0, [4, 0, 3]], [0.25, [4, 0, -3]], [0.5, [4, 0, 3]]]}
)";

/// A model's object with two joints and something hung from the head, as a template would make it.
struct Model {
    Object& root;
    Object& body;
    Object& head;
    Object& tip;
};

Model MakeModel(Scene& scene, const char* name) {
    Object& root = scene.CreateObject(name);
    root.transform().SetLocalPosition({1, 0, 2});
    root.transform().SetLocalEuler({0, 220, 0});
    Object& body = root.CreateChild("Body");
    Object& head = body.CreateChild("Head");
    head.transform().SetLocalPosition({0, 0.75f, 0});
    Object& tip = head.CreateChild("Tip");
    tip.transform().SetLocalPosition({0, 0.3f, 0.2f});
    return {root, body, head, tip};
}

/// Clips that write the poses of their joints in place give exactly what the same clips written through the
/// transforms one by one give, whatever reads the joints: their local and world placement, something hung from
/// one, a cross-fade from where a joint was put between steps.
TEST_F(AnimationTest, JointsPosedInPlaceReadAsIfPosedThroughTheirTransforms) {
    files.Add("animators/walker", kController);
    const auto controller = AnimationLibrary::Of(runtime).Controller("animators/walker");
    const Model posed = MakeModel(scene, "Posed");
    const Model reference = MakeModel(scene, "Reference");
    JointPoses joints;
    const ClipBinding stand(controller->Clip("Stand"), posed.root, runtime.registry(), &joints);
    const ClipBinding walk(controller->Clip("Walk"), posed.root, runtime.registry(), &joints);
    const ClipBinding standThere(controller->Clip("Stand"), reference.root, runtime.registry());
    const ClipBinding walkThere(controller->Clip("Walk"), reference.root, runtime.registry());
    EXPECT_EQ(joints.size(), 2u) << "each joint once, however many clips move it";
    EXPECT_TRUE(posed.head.transform().PoseIsLent());
    EXPECT_FALSE(posed.tip.transform().PoseIsLent()) << "no clip moves it";
    EXPECT_FALSE(reference.body.transform().PoseIsLent());

    const auto same = [&](const std::string& when) {
        for (auto [mine, theirs] : {std::pair{&posed.body, &reference.body}, std::pair{&posed.head, &reference.head},
                                    std::pair{&posed.tip, &reference.tip}}) {
            const Transform& a = mine->transform();
            const Transform& b = theirs->transform();
            EXPECT_EQ(a.localPosition(), b.localPosition()) << when << " " << mine->name();
            EXPECT_EQ(a.localRotation(), b.localRotation()) << when << " " << mine->name();
            EXPECT_EQ(a.localScale(), b.localScale()) << when << " " << mine->name();
            EXPECT_EQ(a.localEuler(), b.localEuler()) << when << " " << mine->name();
            EXPECT_EQ(a.WorldMatrix(), b.WorldMatrix()) << when << " " << mine->name();
        }
    };
    const auto both = [&](const ClipBinding& mine, const ClipBinding& theirs, double time, float weight) {
        mine.Apply(time, weight);
        theirs.Apply(time, weight);
    };
    for (int i = 0; i < 30; ++i) {
        both(stand, standThere, i / 60.0, 1);
        same(fmt::format("standing, step {}", i));
    }
    // Read between steps, as a shot's launch point is, then moved by hand before the cross-fade starts from it.
    (void)posed.tip.transform().position();
    posed.body.transform().SetLocalPosition({0, 0.5f, 0});
    reference.body.transform().SetLocalPosition({0, 0.5f, 0});
    posed.head.transform().SetLocalRotation(FromEuler({0, 30, 0}));
    reference.head.transform().SetLocalRotation(FromEuler({0, 30, 0}));
    for (int i = 0; i < 20; ++i) {
        both(stand, standThere, 0.5, 1);
        both(walk, walkThere, i / 60.0, std::min(1.f, i / 12.f));
        same(fmt::format("cross-fading, step {}", i));
    }
}

/// An animator lends its joints' poses to an array of its own for its life: when it goes, each joint keeps the
/// pose it was last given; a joint that goes first leaves the animator playing on without it.
TEST_F(AnimationTest, AnAnimatorsJointsKeepTheirPosesWhenEitherGoesFirst) {
    files.Add("animators/walker", kController);
    const Model model = MakeModel(scene, "Model");
    auto& animator = model.root.Add<Animator>();
    animator.SetController("animators/walker");
    animator.SetBool("Walk", true);
    Seconds(0.4f);
    EXPECT_TRUE(model.body.transform().PoseIsLent());
    const Vec3 eulerBefore = model.head.transform().localEuler();
    EXPECT_NE(eulerBefore, Vec3(0)) << "the walk has turned the head";

    Destroy(model.head);
    Seconds(0.1f);
    EXPECT_NE(model.body.transform().localEuler(), Vec3(0));

    const Model other = MakeModel(scene, "Other");
    auto& second = other.root.Add<Animator>();
    second.SetController("animators/walker");
    Seconds(0.3f);
    Destroy(second);
    runtime.RunSteps(1);
    EXPECT_FALSE(other.body.transform().PoseIsLent());
    const Vec3 scale = other.body.transform().localScale();
    EXPECT_NE(scale, Vec3(1)) << "standing has swelled the body";
    Seconds(0.1f);
    EXPECT_EQ(other.body.transform().localScale(), scale) << "the last pose stays";
    other.body.transform().SetLocalScale(Vec3(2));
    EXPECT_EQ(other.head.transform().lossyScale(), Vec3(2));
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
