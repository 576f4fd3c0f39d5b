/*
 * A virtual clock drives the runtime through its phases, its catching up after lost time and its
 * per-runtime services; a last test reads content from a temporary folder. Tick turns elapsed
 * clock time into a bounded number of steps, while Step runs one step whatever the clock says.
 */
#include "engine/core/files.h"
#include "engine/scene/templates.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

constexpr TimeSpan kOneStep = Runtime::kStepSpan;

TEST_F(SceneTest, PhasesRunInOrderWithModulesAfterTheLoopsOwnWork) {
    Tracked module;
    // Draw is registered first on purpose: the expected order must come from the phases and not
    // from the order of registration.
    for (const auto [phase, name] : {std::pair{Phase::Draw, "draw"},
                                     {Phase::Input, "input"},
                                     {Phase::Layout, "layout"},
                                     {Phase::Animation, "animation"},
                                     {Phase::Entities, "entities"},
                                     {Phase::Update, "update"},
                                     {Phase::Destruction, "destruction"}}) {
        runtime.OnPhase(phase).Add(module, [this, name = std::string(name)](const GameTime&) { log.push_back(name); });
    }
    scene.CreateObject("Object").Add<Recorder>(log, "r");
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "input", "entities", "r.Start", "r.Update", "update",
                                 "animation", "r.LateUpdate", "layout", "draw", "destruction"));
}

TEST_F(SceneTest, TickCatchesUpABoundedNumberOfStepsAndDrawsOnce) {
    Tracked module;
    int draws = 0;
    runtime.OnPhase(Phase::Draw).Add(module, [&](const GameTime&) { ++draws; });

    EXPECT_EQ(runtime.Tick(), 0);
    clock.Advance(kOneStep);
    EXPECT_EQ(runtime.Tick(), 1);
    clock.Advance(kOneStep * 3);
    EXPECT_EQ(runtime.Tick(), 3);
    // The tick without a step drew nothing, and the ticks of one and three steps drew once each.
    EXPECT_EQ(draws, 2) << "the steps caught up are not drawn";

    clock.Advance(std::chrono::seconds(10));
    EXPECT_EQ(runtime.Tick(), Runtime::kMaxStepsPerTick);
    EXPECT_EQ(runtime.Tick(), 0) << "the backlog beyond the bound is dropped";
    // The 4 is the one step plus the three from the earlier ticks; dropped time never becomes
    // frames.
    EXPECT_EQ(runtime.time().frame, 4 + Runtime::kMaxStepsPerTick);
    EXPECT_FLOAT_EQ(runtime.time().delta, GameTime::kStep);
}

/// A module's state, made on first use.
struct Counter {
    explicit Counter(Runtime& runtime) : runtime(runtime) {}
    Runtime& runtime;
    int count = 0;
};

TEST_F(SceneTest, ServicesAreMadeOncePerRuntime) {
    runtime.Service<Counter>().count += 2;
    EXPECT_EQ(runtime.Service<Counter>().count, 2);
    VirtualClock otherClock;
    Runtime other(otherClock);
    EXPECT_EQ(other.Service<Counter>().count, 0);
    EXPECT_EQ(&other.Service<Counter>().runtime, &other);
}

TEST(FolderContent, ReadsFilesBelowItsFolderOnly) {
    TemporaryFolder folder;
    // The broken second line makes a permitted name fail too, but with an error that names the
    // file, which tells it apart from a refused name.
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "ui" / "label.yaml", "name: Label\nbroken: [\n"));
    FolderContent content(folder.path() / "ui");
    EXPECT_THAT([&] { content.Read("label"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("label.yaml:")));
    // "../ui/label" would lead back to an existing file and is refused all the same, so the form
    // of the name decides, not where it ends up.
    for (const char* name : {"../ui/label", "/etc/passwd", "ui\\label", "", "a//b"}) {
        EXPECT_THAT([&] { content.Read(name); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr("is not a content name")))
            << name;
    }
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
