#include "client/app/scene_links.h"
#include "client/ui/loading_cover.h"
#include "client/ui/popups.h"
#include "data/battle/minion_records.h"
#include "engine/platform/fake_platform.h"
#include "tests/client/support/test_doubles.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using testing::FloatNear;

class Cover : public Testing::ClientUiTest {
protected:
    Cover() : root(Place("ui/cross_scene")) {
        cover = root.Find("Cover")->Get<LoadingGroup>().Get();
        fader = root.Find("Fader")->Get<FaderCanvas>().Get();
    }
    Object& root;
    LoadingGroup* cover = nullptr;
    FaderCanvas* fader = nullptr;
};

/// A scene load that reports the progress the test sets.
class FakeLoad : public AssetOperation {};

TEST_F(Cover, TheBarRunsAheadOfTheLoadThenFillsWhenItEnds) {
    // The bar's own speeds over 0.65 of the way: with a start of 0.1, 60 % after a second and 79 % at 1.2 s.
    auto load = std::make_shared<AssetOperation>();
    const float start = cover->startValue();
    EXPECT_GE(start, LoadingGroup::kLowestStart);
    EXPECT_LE(start, LoadingGroup::kHighestStart);
    cover->SetSceneLoading(load);
    Run(1);
    const float atOne = start + 0.5f * 1;
    const float expected = (atOne > 0.65f ? atOne + 0.08f : atOne) * 100;
    EXPECT_THAT(cover->slider->value(), FloatNear(expected, 1.5f));
    Run(0.2f);
    EXPECT_THAT(cover->slider->value(), FloatNear((start + 0.6f + 0.096f) * 100, 1.5f));
}

TEST_F(Cover, TheFaderWaitsThenDarkensAndClearsFromWhereItIs) {
    int completed = 0;
    int changes = 0;
    fader->CompleteStateEvent.Add(*fader, [&] { ++completed; });
    fader->ChangeStateEvent.Add(*fader, [&] { ++changes; });
    fader->ChangeSpeed = 2;
    fader->SetHide(true);
    fader->SetHide(true);  // the same value: one change only
    EXPECT_EQ(changes, 1);
    Run(0.33f);  // 0.7 / 2 = 0.35 s before the image starts to darken
    EXPECT_EQ(fader->faderImage->color.a, 0);
    Run(0.2f);
    const float reached = fader->faderImage->color.a;
    EXPECT_GT(reached, 0);
    fader->SetHide(false);  // clears from the reached alpha
    EXPECT_THAT(fader->changeProgress(), FloatNear(reached, 0.05f));
    Run(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(fader->faderImage->enabled());

    fader->SetHide(true);
    Run(0.84f);
    EXPECT_EQ(completed, 1);
    Run(0.05f);  // 0.85 s in all
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(fader->faderImage->color.a, 1);
}

TEST_F(Cover, OneContainerStaysAndTheOverlayFollowsTheLastCall) {
    Ref<Object> second = runtime.templates().Instantiate("ui/cross_scene", &canvasObject);
    Run(0.1f);
    EXPECT_FALSE(second);
    EXPECT_EQ(&LoadingGroup::Instance()->object(), root.Find("Cover").Get());
    Ref<CrossSceneContainer> kept = CrossSceneContainer::instance();
    ASSERT_TRUE(kept);
    EXPECT_EQ(&kept->object(), &root);
    kept->ShowLostConnection(true);
    EXPECT_TRUE(kept->ConnectionLost->object().activeSelf());
    kept->ShowLostConnection(false);
    EXPECT_FALSE(kept->ConnectionLost->object().activeSelf());
}

TEST_F(Cover, DownloadProgressAlsoMovesTheLoadingScenesOwnSlider) {
    Slider& own = canvasObject.CreateChild(std::string(SceneLoadingCover::kDownloadSlider)).Add<Slider>();
    own.maxValue = 100;
    SceneLoadingCover link;
    link.UpdateLoadingView(42.7f, "Loading");
    EXPECT_FLOAT_EQ(own.value(), 42.7f);
    EXPECT_FLOAT_EQ(cover->slider->value(), 42.7f);
    EXPECT_EQ(cover->Loading_text->text, "Loading 42 %");
}

TEST(AlertPlacement, AlertsStayInsideTheCanvasWithRoomToRise) {
    const Vec2 pixels{1280, 720}, canvas{1920, 1080}, alert{620, 92};
    // At the very top: 100 below the top inner limit, so that it rises to that limit.
    EXPECT_EQ(PopupAlertBehaviour::Place({640, 720}, pixels, canvas, alert).y, 1080 / 2.f - 46 - 100);
    // At the right edge: fully inside.
    EXPECT_EQ(PopupAlertBehaviour::Place({1280, 360}, pixels, canvas, alert).x, 1920 / 2.f - 310);
    // In the middle: lifted by 6 % of the screen height.
    EXPECT_THAT(PopupAlertBehaviour::Place({640, 360}, pixels, canvas, alert).y, FloatNear(0.06f * 1080, 1e-3));
}

TEST(AlertPlacement, AlertsShowingAtOnceKeepClearOfOneAnother) {
    const Vec2 alert{620, 92};
    const float below = alert.y + PopupAlertBehaviour::kAlertGap;
    // Nothing showing, or one beside it: where it was placed.
    EXPECT_EQ(PopupAlertBehaviour::ClearOfOthers({0, 100}, alert, {}, -494), Vec2(0, 100));
    EXPECT_EQ(PopupAlertBehaviour::ClearOfOthers({0, 100}, alert, {{700, 100}}, -494), Vec2(0, 100));
    // A second "not enough mana" at nearly the same point goes under the first, a third under both.
    EXPECT_EQ(PopupAlertBehaviour::ClearOfOthers({0, 100}, alert, {{20, 130}}, -494), Vec2(0, 130 - below));
    EXPECT_EQ(PopupAlertBehaviour::ClearOfOthers({0, 100}, alert, {{20, 130}, {0, 130 - below}}, -494),
              Vec2(0, 130 - 2 * below));
    // Without room below, above the highest of those it would cover.
    EXPECT_EQ(PopupAlertBehaviour::ClearOfOthers({0, -450}, alert, {{0, -440}}, -494), Vec2(0, -440 + below));
}

TEST(HintBubble, AnchorsTouchTheTargetsEdges) {
    const Vec3 centre{100, 50, 0};
    const Vec2 size{40, 20};
    using Side = PopupMessageBehaviour::Side;
    EXPECT_EQ(PopupMessageBehaviour::Anchor(Side::Bottom, centre, size, 1), Vec3(100, 40, 0));
    EXPECT_EQ(PopupMessageBehaviour::Anchor(Side::Top, centre, size, 2), Vec3(100, 70, 0));
    EXPECT_EQ(PopupMessageBehaviour::Anchor(Side::LeftTop, centre, size, 1), Vec3(80, 60, 0));
    EXPECT_EQ(PopupMessageBehaviour::Anchor(Side::Left, centre, size, 1), Vec3(80, 50, 0));
}

class Bubble : public Testing::ClientUiTest {};

TEST_F(Bubble, ShowsOneArrowAndHidesWithItsTarget) {
    Object& target = PlaceYaml("{use: ui/game_button, name: Target}");
    auto bubble = Place("ui/hint_bubble").Get<PopupMessageBehaviour>();
    bubble->ShowTextAtLeftFrom("hint", target, 0);
    bubble->ShowTextAtTopFrom("hint", target, 0);
    EXPECT_TRUE(bubble->BottomArrow->activeSelf());
    EXPECT_FALSE(bubble->RightArrow->activeSelf());
    Run(0.05f);
    EXPECT_TRUE(bubble->object().activeSelf());
    target.SetActive(false);
    Run(0.05f);
    EXPECT_FALSE(bubble->object().activeSelf());
}

/// The battle interface as the flow sees it: there or not, and nothing more.
class BattleInterfaceThere final : public Testing::QuietBattleView {
public:
    bool IsBattleSceneReady() const override { return there; }

    bool there = false;
};

class FocusInBattle : public Testing::ClientUiTest {
protected:
    FocusInBattle() { Place("ui/cross_scene"); }

    Engine::FakePlatform platform;
    BattleInterfaceThere battle;
    ClientWorld world{std::string(ClientWorld::kName),
                      ClientEnvironment{.platform = &platform, .clock = &clock, .flow = {.battle = &battle}}};
};

TEST_F(FocusInBattle, RegainedFocusDropsTheTutorialEntitiesOnlyWhileTheBattleInterfaceExists) {
    int regained = 0;
    Engine::Tracked listener;
    CrossSceneContainer::FocusRegained.Add(listener, [&] { ++regained; });
    world.Create(Database::TutorialInstance{});
    world.Create(Database::TutorialSnapshot{});
    for (bool there : {false, true}) {
        SCOPED_TRACE(there);
        battle.there = there;
        platform.SetFocus(false);
        platform.SetFocus(true);
        EXPECT_EQ(world.With<Database::TutorialInstance>().Any(), !there);
        EXPECT_EQ(world.With<Database::TutorialSnapshot>().Any(), !there);
        EXPECT_EQ(regained, there ? 1 : 0);
    }
}

}  // namespace
}  // namespace Tarvex::Client
