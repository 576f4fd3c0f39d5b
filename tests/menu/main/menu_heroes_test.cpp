/*
 * Drives the hero stage through its delayed first show, hero changes, dragging and render
 * switching. The stage makes a model when a hero is first shown and keeps it, so the tests compare
 * model pointers and counts to tell reuse from a new model. A test that needs the first hero must
 * run past kFirstShowDelay, unless it shows one itself.
 */
#include "menu/main/menu_heroes.h"

#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The hero stage of the Home scene with its container, and the visual content of the game.
class HeroStage : public Testing::MenuFixture {
protected:
    HeroStage() {
        stage = PlaceYaml(R"(
name: HeroStage
with: {MenuHeroesBehaviour: {RenderCamera: Camera, HeroContainer: Spot}}
children: [{name: Camera}, {name: Spot}]
)")
                    .Get<MenuHeroesBehaviour>()
                    .Get();
        // Shorter than the first show delay, so a test starts with no model made yet.
        Run(0.1f);
    }
    MenuHeroesBehaviour* stage = nullptr;
};

TEST_F(HeroStage, MakesEachHeroOnceAndShowsOneAtATime) {
    Run(MenuHeroesBehaviour::kFirstShowDelay);
    MenuHeroModelBehaviour* first = stage->activeModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stage->modelCount(), 1u);
    // Picks hero 2 if hero 1 is selected and hero 1 otherwise, so the two always differ.
    const uint16_t other = world.Profile().SelectedHero() == 1 ? 2 : 1;
    stage->ShowHero(other);
    EXPECT_FALSE(first->object().activeSelf());
    stage->ShowHero(world.Profile().SelectedHero());
    EXPECT_EQ(stage->activeModel(), first);
    EXPECT_EQ(stage->modelCount(), 2u);
    // The visible hero again changes nothing: no new greeting.
    first->startPlayed = true;
    stage->ShowHero(world.Profile().SelectedHero());
    EXPECT_TRUE(first->startPlayed);
    EXPECT_EQ(stage->modelCount(), 2u);
}

TEST_F(HeroStage, RequestsForAHeroNeverShownDoNothing) {
    stage->PlayIdle(3, 10);
    stage->PlayHelloIdle(3);
    EXPECT_EQ(stage->modelCount(), 0u);
}

TEST_F(HeroStage, TheHeroGreetsTurnsUnderADragAndSpringsBack) {
    Run(MenuHeroesBehaviour::kFirstShowDelay);
    MenuHeroModelBehaviour& model = *stage->activeModel();
    Run(3);
    EXPECT_TRUE(model.startPlayed);
    const Quat rest = model.DefaultRotation;
    stage->RotateHeroStart();
    stage->RotateHero(60);
    Run(0.5f);
    // Half a second after a drag of 60 the turn must exceed 50, which leaves room for a rotation
    // that is still catching up.
    EXPECT_GT(std::abs(model.transform().euler().y - ToEuler(rest).y), 50.f);
    stage->RotateHeroEnd();
    Run(1);
    // The dot product of two equal unit quaternions is 1, so this means the model is back at rest.
    EXPECT_NEAR(glm::dot(model.transform().localRotation(), rest), 1.f, 1e-3f);
}

TEST_F(HeroStage, HidingTheRenderHidesTheStageAndShowingItShowsTheSelectedHero) {
    stage->EnableRender(false);
    EXPECT_FALSE(stage->Get3DRenderCamera()->activeSelf());
    // No time is run before the checks, so the selected hero has to appear at once and not after
    // the first show delay.
    stage->EnableRender(true);
    EXPECT_TRUE(stage->GetHeroContainer()->activeSelf());
    ASSERT_NE(stage->activeModel(), nullptr);
}

}  // namespace
}  // namespace Tarvex::Client
