/*
 * Checks how health values become what a bar shows, from plain size and stage rules up to a bar
 * that follows its unit across the screen. A MinionPanel on the unit makes its bar from a template
 * and hands values on to it; the tests of a single bar leave that out and build the bar themselves
 * with Stage. A real Spawn needs the bar's component registered, a template source and a
 * PanelsScreen in the scene beforehand. The star count is a singleton that outlives a test, so the
 * test that uses it resets it.
 */
#include <gmock/gmock.h>

#include "tests/support/memory_content.h"

#include "battle/interface/hud/stars_singleton.h"
#include "battle/presentation/field/health_slider_behaviour.h"
#include "battle/presentation/field/hero_damage_bar.h"
#include "battle/presentation/field/minion_health_bar.h"
#include "battle/presentation/field/minion_panel.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "tests/battle/presentation/support/panels_screen.h"

namespace Tarvex::Testing {
namespace {

using Client::HeroDamageBar;
using Client::MinionPanelManager;
using Database::MinionLayerType;
using State = HeroDamageBar::State;

// The cases sit on both sides of the two steps: 300 is the last health with the narrow bar and
// 1300 the first with the widest.
TEST(HealthBarTest, AMinionBarIsSizedByItsBaseHealth) {
    struct Case {
        int32_t baseHp;
        int32_t width;
    };
    for (const Case c : {Case{0, 40}, Case{300, 40}, Case{301, 60}, Case{1299, 60}, Case{1300, 80}}) {
        EXPECT_EQ(MinionPanelManager::WidthFor(c.baseHp), c.width) << c.baseHp;
    }
}

TEST(HealthBarTest, AHeroBarsStageAndTheFractionLeftOfIt) {
    struct Case {
        float v;
        State state;
        float fraction;
    };
    // A stage covers about a third of the health, and its fraction runs from 1 down to 0 within
    // that third. The bounds are 0.6667, 0.3334 and 0.0001, so 0.5 lies in Two with 0.1666 /
    // 0.3333, about half of it left.
    const HeroDamageBar::Stage start;
    for (const Case c : {Case{1, State::One, 1}, Case{0.7f, State::One, (0.7f - 0.6667f) / (1 - 0.6667f)},
                         Case{0.5f, State::Two, (0.5f - 0.3334f) / (0.6667f - 0.3334f)},
                         Case{0.2f, State::Three, (0.2f - 0.0001f) / (0.3334f - 0.0001f)}, Case{0, State::Dead, 0}}) {
        const HeroDamageBar::Stage stage = HeroDamageBar::GetState(c.v, start);
        EXPECT_EQ(stage.state, c.state) << c.v;
        EXPECT_NEAR(stage.fraction, c.fraction, 1e-5f) << c.v;
    }
    // 0.00005 lies below the lower bound of Three but is not yet 0, so no stage claims it and the
    // one passed in comes back unchanged, fraction included. Dead is kept for a value of 0.
    const HeroDamageBar::Stage kept = HeroDamageBar::GetState(0.00005f, {State::Three, 0.01f});
    EXPECT_EQ(kept.state, State::Three) << "a sliver of health keeps the stage it had";
    EXPECT_EQ(kept.fraction, 0.01f);
}

class HealthPanelTest : public testing::Test {
protected:
    /// A fill bar with a main rectangle and a fill, as the templates make it.
    Client::HealthSliderBehaviour& Stage(Engine::Object& parent, std::string name) {
        Engine::Object& object = parent.CreateChild(std::move(name));
        object.transform().MakeRect().sizeDelta = {76, 24};
        Engine::Object& fill = object.CreateChild("Fill");
        fill.transform().MakeRect();
        // The hero bar test looks this child up by its name, so the name has to stay as it is.
        object.CreateChild("Background");
        auto& slider = object.Add<Client::HealthSliderBehaviour>();
        slider.MainRect = object.transform();
        slider.fillRect = fill.transform();
        return slider;
    }

    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
};

TEST_F(HealthPanelTest, AMinionsFillKeepsItsFirstFifteenPercentAndFlashesByTheSizeOfTheChange) {
    Engine::Object& bar = scene.CreateObject("Bar");
    Client::HealthSliderBehaviour& slider = Stage(bar, "Slider");
    // A minion's fill is 0.15 + 0.85 * value, so that a nearly dead unit still shows some bar: 0.5
    // gives 0.15 + 0.425 = 0.575.
    EXPECT_FLOAT_EQ(slider.TargetAnchor(0, false), 0.15f);
    EXPECT_FLOAT_EQ(slider.TargetAnchor(1, false), 1);
    EXPECT_FLOAT_EQ(slider.TargetAnchor(0.5f, false), 0.575f);
    EXPECT_FLOAT_EQ(slider.TargetAnchor(0.25f, true), 0.25f) << "hero bars fill straight";
    // An enemy hero's bar is mirrored, and the anchor becomes 1 - 0.25 = 0.75.
    slider.HeroEnemy = true;
    EXPECT_FLOAT_EQ(slider.TargetAnchor(0.25f, true), 0.75f);
}

TEST_F(HealthPanelTest, AHeroBarSoundsEachStageOnceAndRaisesTheEndOfEveryStagePassed) {
    Engine::Object& object = scene.CreateObject("HeroBar");
    Engine::Object& bar = object.CreateChild("Bar");
    auto& hero = object.Add<HeroDamageBar>();
    hero.heroSlider = bar.transform();
    hero.Slider1 = Stage(bar, "Stage1");
    hero.Slider2 = Stage(bar, "Stage2");
    hero.Slider3 = Stage(bar, "Stage3");
    int ended = 0;
    hero.SliderPartEnded.Add(hero, [&] { ++ended; });

    hero.SetValue(1, false, nullptr, MinionLayerType::Ground);
    EXPECT_EQ(hero.state(), State::One);
    EXPECT_EQ(bar.transform().localScale().x, 0) << "hidden until the opening reveals it";
    // The drop from 1 to 0.2 passes One and Two in a single call. The star count goes to 2 while
    // SliderPartEnded is raised once, so a listener has to read the count from the bar and not add
    // up the raises.
    hero.SetValue(0.2f, false, nullptr, MinionLayerType::Ground);
    EXPECT_EQ(hero.state(), State::Three);
    EXPECT_EQ(hero.starsCountOfState(), 2) << "a skipped stage: the count goes on to the stage reached";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hero.Slider2->object().Find("Background")->activeSelf());
    EXPECT_TRUE(hero.Slider3->object().Find("Background")->activeSelf());
    hero.SetValue(0, false, nullptr, MinionLayerType::Ground);
    EXPECT_EQ(hero.state(), State::Dead);
    EXPECT_EQ(hero.finalValue(), 3);
    EXPECT_EQ(ended, 2);

    // The reveal grows the scale from 0 to 1 within the 20 steps, and it does so even though the
    // hero is already dead. The value set afterwards must not put the scale back to 0.
    hero.ScaleInitHpBar();
    runtime.RunSteps(20);
    EXPECT_EQ(bar.transform().localScale().x, 1);
    hero.SetValue(0, false, nullptr, MinionLayerType::Ground);
    EXPECT_EQ(bar.transform().localScale().x, 1) << "once revealed the bar stays";
}

/// The unit's damage effect, counting its flashes.
class DamageLookProbe : public Engine::Behaviour, public Client::UnitDamageLook {
public:
    void SetHeroEnemy(bool isHero, bool isEnemy) override {
        hero = isHero;
        enemy = isEnemy;
    }
    void Punch() override { ++punches; }
    bool hero = false, enemy = false;
    int punches = 0;
};

TEST_F(HealthPanelTest, APanelWithoutABarTakesValuesAndCooldownsWithoutHarm) {
    Engine::Object& unit = scene.CreateObject("Unit");
    auto& panel = unit.Add<Client::MinionPanel>();
    auto& look = unit.Add<DamageLookProbe>();
    // The fourth argument says hero and the fifth enemy. Both reach the damage look even though no
    // bar can be made here, so the look does not depend on the bar.
    panel.Spawn(3, 500, 400, false, true, MinionLayerType::Ground, 7);
    EXPECT_TRUE(look.enemy);
    EXPECT_FALSE(look.hero);
    EXPECT_FALSE(panel.Spawned()) << "no battle screen: no bar to make";
    panel.SetSliderValue(100, MinionLayerType::Ground);
    panel.SetHeroSkillValue(1000, 2000);  // the battle's end deleted the bars; late cooldowns change nothing
    // The second call finds nothing left to delete and must simply return; a unit's death and the
    // battle's end may both ask for it.
    panel.Delete();
    panel.Delete();
    EXPECT_EQ(panel.panel(), nullptr);
}

TEST_F(HealthPanelTest, AMinionBarShowsFromTheFirstDropPunchesOnVisibleHitsAndHidesAtDeath) {
    Engine::Object& unit = scene.CreateObject("Unit");
    auto& panel = unit.Add<Client::MinionPanel>();
    auto& look = unit.Add<DamageLookProbe>();
    Engine::Object& barObject = scene.CreateObject("Bar");
    auto& bar = barObject.Add<MinionPanelManager>();
    bar.slider = Stage(barObject, "Slider");
    bar.Init(400, 0);
    bar.minionPanel = panel;
    bar.ActivateHealthBar(false);
    EXPECT_FALSE(bar.slider->IsActive()) << "full health shows no bar";

    // The first value below full is what shows the bar. It is a drop of 0.1 and leaves the look
    // alone, while the next one, of 0.4, reaches Punch.
    bar.SetValue(0.9f, false, &unit, MinionLayerType::Ground);
    EXPECT_TRUE(bar.slider->IsActive()) << "the first drop shows it";
    EXPECT_EQ(look.punches, 0) << "a small hit does not punch";
    bar.SetValue(0.5f, true, &unit, MinionLayerType::Ground);
    EXPECT_EQ(look.punches, 1);
    bar.SetValue(0, false, &unit, MinionLayerType::Ground);
    EXPECT_FALSE(bar.slider->IsActive()) << "death hides it";
}

/// What the spacing of the field's tags is told: a lone level badge is its own box, left of the panel's point as the
/// template places it; with the bar shown the box spans the bar, centred on the point.
TEST_F(HealthPanelTest, AMinionBarTellsTheBoxItShows) {
    Engine::Object& barObject = scene.CreateObject("Bar");
    auto& bar = barObject.Add<MinionPanelManager>();
    bar.slider = Stage(barObject, "Slider");
    Engine::Object& level = bar.slider->object().CreateChild("Level");
    // The badge hangs by its right edge from the middle of the bar's left side, shifted by 4. With
    // a bar 0 wide that side is the panel's point, so the badge reaches from -26 to 4 and its
    // centre lies at 4 - 15 = -11.
    Engine::RectTransform& badge = level.transform().MakeRect();
    badge.anchorMin = badge.anchorMax = {0, 0.5f};
    badge.pivot = {1, 0.5f};
    badge.anchoredPosition = {4, 0};
    badge.sizeDelta = {30, 30};
    bar.LevelObject = level;

    bar.slider->object().SetActive(false);
    EXPECT_EQ(bar.ShownSize(), Vec2(0)) << "nothing shown, nothing claimed";
    bar.slider->object().SetActive(true);
    bar.slider->transform().rect()->sizeDelta.x = 0;
    EXPECT_EQ(bar.ShownSize(), Vec2(30, 30));
    EXPECT_EQ(bar.ShownOffset(), Vec2(4 - 15, 0));
    // With the bar shown the width is the bar's 76 alone, although the badge sticks out on its
    // left, and the height is the larger of 24 and 30. Without the badge the height falls back to
    // 24.
    bar.slider->transform().rect()->sizeDelta.x = 76;
    EXPECT_EQ(bar.ShownSize(), Vec2(76, 30));
    EXPECT_EQ(bar.ShownOffset(), Vec2(0));
    level.SetActive(false);
    EXPECT_EQ(bar.ShownSize(), Vec2(76, 24));
}

// The frame that kills a hero outright is the last its panel sees when its death takes the panel at once: that
// frame alone must give the other side all three stars.
TEST_F(HealthPanelTest, AHeroKilledInOneFrameGivesThreeStarsInThatFrame) {
    MemoryContent content;
    content.Add("HeroPanel", "name: HeroPanel\nwith: {HeroDamageBar: {}}\n");
    // The template names its component as text, so the registry has to know the type before Spawn
    // makes the panel.
    runtime.registry().Add<HeroDamageBar>();
    runtime.templates().SetSource(&content);
    scene.CreateObject("Screen").Add<PanelsScreen>();
    // The count is shared by whatever runs in this process, hence the reset here and again at the
    // end.
    Client::StarsSingleton& stars = Client::StarsSingleton::Instance();
    stars.SetPlayerStarsCount(0);

    auto& panel = scene.CreateObject("Hero").Add<Client::MinionPanel>();
    panel.PanelPrefabHero = "HeroPanel";
    panel.Spawn(1, 1000, 1000, true, true, MinionLayerType::Ground, 1);
    ASSERT_TRUE(panel.Spawned());
    // Full health first puts the bar in stage One without giving a star. The next call then passes
    // all three stages at once, and since no frame is run between the call and the check, the
    // stars must be counted inside SetSliderValue.
    panel.SetSliderValue(1000, MinionLayerType::Ground);
    EXPECT_EQ(stars.PlayerStarsCount(), 0);
    panel.SetSliderValue(0, MinionLayerType::Ground);
    EXPECT_EQ(stars.PlayerStarsCount(), 3);
    panel.Delete();
    EXPECT_EQ(stars.PlayerStarsCount(), 3) << "what the panel reported stays once it is gone";
    stars.SetPlayerStarsCount(0);
}

// A bar's place is worked out again only when its unit, the field camera, the interface's camera or the container
// moved: after each of them moves, the bar stands where the camera and the canvas put the unit's point now.
TEST_F(HealthPanelTest, AMinionBarFollowsItsUnitTheCamerasAndTheContainer) {
    Engine::Display display({.size = {1280, 720}, .vsync = false});
    Engine::UiSystem ui(runtime);
    ui.SetScreenSize({1280, 720});
    // Half a height of 360 on a screen 720 high makes one unit one pixel, and the position puts
    // the middle of the view at 640, 360, where the canvas stands.
    Engine::CameraView interfaceView;
    interfaceView.projection = Engine::Projection::Orthographic;
    interfaceView.orthographicSize = 360;
    interfaceView.position = {640, 360, -100};
    ui.SetWorldCamera(&interfaceView);
    MemoryContent content;
    content.Add("Bar", "name: Bar\nrect: {size: [80, 24]}\nwith: {MinionPanelManager: {}}\n");
    runtime.registry().Add<MinionPanelManager>();
    runtime.templates().SetSource(&content);

    Engine::Object& eye = scene.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 20, -20});
    eye.transform().SetEuler({45, 0, 0});
    Engine::Camera& camera = eye.Add<Engine::Camera>();
    Engine::Object& canvas = scene.CreateObject("Canvas");
    canvas.Add<Engine::Canvas>().mode = Engine::CanvasMode::World;
    canvas.transform().SetPosition({640, 360, 0});
    Engine::Object& screen = canvas.CreateChild("Panels");
    screen.transform().MakeRect();
    screen.Add<PanelsScreen>();

    Engine::Object& unit = scene.CreateObject("Unit");
    Engine::Object& point = unit.CreateChild("PanelPoint");
    point.transform().SetLocalPosition({0, 2, 0});
    auto& panel = unit.Add<Client::MinionPanel>();
    panel.PanelPosition = point.transform();
    panel.PanelPrefabMinion = "Bar";
    panel.Spawn(1, 100, 100, false, false, MinionLayerType::Ground, 1);
    ASSERT_TRUE(panel.Spawned());

    // Works the place out afresh, apart from the panel: world point to screen, clamped to the
    // panel's limits, then into the container's local space and up by kAboveUnit. The step comes
    // first because the panel moves its bar during a frame. A failed ASSERT leaves just this
    // lambda, so the later moves are still tried.
    const auto expect = [&](const char* after) {
        runtime.Step(false);
        const Vec2 seen(camera.WorldToScreenPoint(point.transform().position()));
        const std::optional<Vec2> local = ui.ScreenToLocal(screen, panel.limits.Clamp(seen, camera.ScreenSize()));
        ASSERT_TRUE(local) << after;
        // The const transform selects the const way to the rectangle, so that looking at it does
        // not itself ask for a writable one.
        const Engine::RectTransform* rect = std::as_const(panel.panel()->transform()).rect();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchoredPosition, Vec2(local->x, local->y + Client::MinionPanel::kAboveUnit)) << after;
    };
    expect("the first step");
    const Vec2 first = std::as_const(panel.panel()->transform()).rect()->anchoredPosition;
    expect("a step with nothing moved");
    unit.transform().SetPosition({3, 0, 1});
    expect("the unit moved");
    // Guards the test itself: if the move did not change the place on screen, a bar that never
    // moved would pass as well.
    EXPECT_NE(std::as_const(panel.panel()->transform()).rect()->anchoredPosition, first);
    // The unit's own transform stays as it was here, so watching the unit alone would miss this
    // move.
    point.transform().SetLocalPosition({0, 3, 0});
    expect("the panel's point moved");
    eye.transform().SetPosition({1, 22, -20});
    expect("the camera moved");
    // Neither the zoom nor the shake touches the camera's transform, so a test for movement that
    // compared positions and angles alone would leave the bar at its old place.
    camera.fieldOfView = 40;
    expect("the camera zoomed");
    camera.shake = {0.5f, 0, 0};
    expect("the camera shook");
    // The view is changed in place behind the pointer given to the interface, and no call
    // announces it. The change can be found just by comparing the view's values with those of the
    // last frame.
    interfaceView.position.x += 30;
    expect("the interface's camera moved");
    canvas.transform().SetPosition({600, 340, 0});
    expect("the canvas moved");
    // Display and interface each keep their own size, so both are told before the next step; the
    // camera's ScreenSize and ScreenToLocal have to agree on it.
    display.SetSize({1024, 768});
    ui.SetScreenSize({1024, 768});
    expect("the screen changed");
}

}  // namespace
}  // namespace Tarvex::Testing
