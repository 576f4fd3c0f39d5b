#include "engine/scene/behaviour_cast.h"

#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// An interface that comes before the behaviour in its class's bases, so that it lies before the Behaviour part.
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Label() const = 0;
    int padding[4] = {};
};

class NamedBehaviour final : public Named, public Behaviour {
public:
    explicit NamedBehaviour(std::string label) : label_(std::move(label)) {}
    std::string Label() const override { return label_; }

private:
    std::string label_;
};

class Plain final : public Behaviour {};

TEST_F(SceneTest, BehavioursAreFoundByInterfaceWhereverItLiesInTheirClass) {
    Object& first = scene.CreateObject("First");
    first.Add<Plain>();
    first.Add<NamedBehaviour>("a");
    Object& second = scene.CreateObject("Second");
    second.Add<NamedBehaviour>("b");
    second.Add<Plain>();
    second.Add<NamedBehaviour>("c");

    // Asked twice each, so that the remembered steps are used as well as worked out.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(first.Get<Named>());
        EXPECT_EQ(first.Get<Named>()->Label(), "a");
        std::vector<std::string> labels;
        for (const Ref<Named>& named : second.GetAll<Named>()) labels.push_back(named->Label());
        EXPECT_THAT(labels, testing::ElementsAre("b", "c"));
        EXPECT_EQ(scene.FindAll<Named>().size(), 3u);
        EXPECT_EQ(second.Get<Plain>().Get(), second.behaviours()[1].get());
        EXPECT_FALSE(scene.CreateObject("Empty").Get<Named>());
        Behaviour* plain = first.behaviours()[0].get();
        EXPECT_EQ(BehaviourCast<Named>(plain), nullptr);
        EXPECT_EQ(BehaviourCast<Named>(nullptr), nullptr);
    }
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
