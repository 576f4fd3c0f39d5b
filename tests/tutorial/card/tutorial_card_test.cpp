/*
 * Plays pointer input into a TutorialCard and follows it through its states up to the one
 * completed task. Begin sets the mode and runs the first step; Press, StartDrag, DragTo and Lift
 * then call the handlers in the order of a drag. The z of the plane's hit decides the state: as it
 * grows the card goes from Touched to Small and then to Drag, where the preview takes the icon's
 * place. A release in Drag completes the task, while a drag that ends without one puts the card
 * back in Default.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "tutorial/card/tutorial_card.h"
#include "tutorial/card/tutorial_card_states.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/steps/unit_steps.h"
#include "widgets/card_view.h"

namespace Tarvex::Testing {
namespace {

using Client::TutorialCard;
using Client::TutorialCardState;
using Engine::PointerEventData;
using State = TutorialCardState;

/// A full-mode card with a view, an icon, a preview and a magnet target, started; the pointer goes in as the input
/// would send it, with the plane's hit set by hand.
class TutorialCardTest : public testing::Test {
protected:
    TutorialCardTest() {
        Engine::Object& root = scene.CreateObject("Card");
        card = &root.Add<TutorialCard>();
        view = &root.CreateChild("View");
        card->ViewContainer = Engine::Ref<Engine::Object>(*view);
        card->icon = view->CreateChild("Icon").Add<Engine::UiImage>();
        Engine::Object& field = scene.CreateObject("Field");
        preview = &field.CreateChild("Preview");
        // The preview starts hidden, so finding it active later shows that the drag brought it up.
        preview->SetActive(false);
        card->dragPrefab = Engine::Ref<Engine::Object>(*preview);
        Engine::Object& target = field.CreateChild("Target");
        // The target's height of 3 differs from the preview's 0.2, which makes it visible whose
        // height a placement keeps.
        target.transform().SetPosition({-7, 3, 2});
        card->magnetTarget = Engine::Ref<Engine::Object>(target);
        card->ChangeStateEvent().Add(owner, [this](State state) { changes.push_back(state); });
    }

    void Begin(bool simple = false) {
        // The mode has to be set before the step, which starts the card: a simple card gets no
        // state machine.
        card->simple = simple;
        runtime.Step();
        card->taskDoneEvent.Add(owner, [this] { ++done; });
    }
    static PointerEventData At(float y) { return {.position = {500, y}}; }
    void Press() { card->OnPointerDown(At(100)); }
    void StartDrag() { card->OnBeginDrag(At(100)); }
    /// A drag step upwards to a point whose ray meets the plane at z.
    void DragTo(float z, float x = -6) {
        // The hit has to be in place before OnDrag, which picks the state from it.
        card->planeHit.point = {x, 0, z};
        card->OnDrag(At(400));
    }
    void Lift() {
        // The release comes before the drag's end. In Drag it is the release that places the
        // preview; OnEndDrag on its own cancels.
        card->OnPointerUp(At(400));
        card->OnEndDrag(At(400));
    }
    bool IconShown() const { return card->icon->object().activeSelf(); }

    // The clock comes before the runtime that refers to it, and the runtime before the scene it
    // creates.
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
    Engine::Tracked owner;
    TutorialCard* card = nullptr;
    Engine::Object* view = nullptr;
    Engine::Object* preview = nullptr;
    std::vector<State> changes;
    int done = 0;
};

TEST_F(TutorialCardTest, APressAndReleaseWithoutMovingLeavesTheTaskUndone) {
    Begin();
    EXPECT_EQ(card->state(), State::Default);
    Press();
    EXPECT_EQ(card->state(), State::Touched);
    card->OnPointerUp(At(100));
    // Entering Default at the start isn't in the list, so it begins with Touched.
    EXPECT_THAT(changes, testing::ElementsAre(State::Touched, State::Default));
    EXPECT_EQ(done, 0);
    Press();
    EXPECT_EQ(card->state(), State::Touched) << "the card waits for the next press";
}

// Dragged up onto the field the card gets small, becomes the preview, and letting go places the preview on the
// magnet target: first the stale release of the touched state puts the card back, then the placement follows.
TEST_F(TutorialCardTest, ADragOntoTheFieldPlacesThePreviewOnTheTargetOnce) {
    Begin();
    Press();
    StartDrag();
    DragTo(-6);
    EXPECT_EQ(card->state(), State::Small);
    DragTo(-4.5f);
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.5f) << "halfway through the band";
    DragTo(-2);
    EXPECT_EQ(card->state(), State::Drag);
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(IconShown());
    // x is held at -12 instead of -30 and z at 7.3 instead of 9; the height is 0.2, not the hit's
    // 0.
    DragTo(9, -30);
    EXPECT_EQ(preview->transform().localPosition(), Vec3(-12, 0.2f, 7.3f)) << "kept within the bounds";
    Lift();
    EXPECT_EQ(done, 1);
    const Vec3 placed = preview->transform().position();
    // x and z come from the target at (-7, 3, 2), while the height stays the preview's own.
    EXPECT_FLOAT_EQ(placed.x, -7);
    EXPECT_FLOAT_EQ(placed.y, 0.2f);
    EXPECT_FLOAT_EQ(placed.z, 2);
    EXPECT_THAT(changes, testing::ElementsAre(State::Touched, State::Small, State::Drag, State::Default));
    Press();
    DragTo(-2);
    Lift();
    EXPECT_EQ(done, 1) << "the task is done once: the card no longer reacts by itself";
}

TEST_F(TutorialCardTest, PlaceAnywhereKeepsThePreviewWhereItWasLet) {
    card->placeAnywhere = true;
    Begin();
    Press();
    StartDrag();
    DragTo(-6);
    DragTo(1, -5);
    Lift();
    // The hit at x -5 and z 1 lies within the bounds and is kept as it is; the magnet target would
    // have given -7 and 2.
    EXPECT_EQ(preview->transform().localPosition(), Vec3(-5, 0.2f, 1));
    EXPECT_EQ(done, 1);
}

TEST_F(TutorialCardTest, BackOverTheHandThePreviewHidesAndTheCardIsSmallAgain) {
    Begin();
    Press();
    StartDrag();
    DragTo(-6);
    DragTo(0);
    ASSERT_EQ(card->state(), State::Drag);
    // The hit falls back from the field into the band, so Drag gives way to Small; the -7 below
    // then leaves the band on its other side.
    DragTo(-4.5f);
    EXPECT_EQ(card->state(), State::Small);
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_TRUE(IconShown());
    DragTo(-7);
    EXPECT_EQ(card->state(), State::Touched) << "beyond the outer border";
    DragTo(-6);
    card->OnEndDrag(At(400));
    EXPECT_EQ(card->state(), State::Default);
    EXPECT_EQ(done, 0);
}

TEST_F(TutorialCardTest, TheEndOfADragOverTheFieldPutsTheCardBackWithoutTheTask) {
    Begin();
    Press();
    StartDrag();
    DragTo(-6);
    DragTo(0);
    card->OnEndDrag(At(400));
    EXPECT_EQ(card->state(), State::Default);
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(done, 0);
}

TEST_F(TutorialCardTest, SimpleModeTakesOnlyTheRelease) {
    Begin(true);
    card->OnPointerDown(At(100));
    card->OnBeginDrag(At(100));
    card->OnDrag(At(300));
    EXPECT_EQ(done, 0);
    card->OnPointerUp(At(300));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(card->taskDoneEvent.ListenerCount(), 0u) << "cleared after the task";
    card->OnPointerUp(At(300));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(card->HasCurrentState()) << "no state machine in simple mode";
}

TEST_F(TutorialCardTest, TheViewEasesBackToWholeWhileResting) {
    Begin();
    view->transform().SetLocalScale(Vec3(0.5f));
    runtime.Step();
    // One step closes half of the gap, from 0.5 to 0.75. At that rate 0.875, 0.9375 and 0.96875
    // follow, the last within 0.05 of 1, so five further steps are enough.
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.75f);
    for (int i = 0; i < 5; ++i) runtime.Step();
    EXPECT_EQ(view->transform().localScale(), Vec3(1)) << "snapped once within 0.05";
}

// What nothing calls or creates is still there: the card's look copied from a card view, the main-thread
// operations of the current state, the magnet state, and the settings-only steps.
TEST_F(TutorialCardTest, WhatNothingCallsWorksWhenCalled) {
    Begin();
    Engine::Object& tile = scene.CreateObject("Tile");
    // This local `view` hides the fixture's member, so the lines below set up the tile's parts,
    // not the card's.
    auto& view = tile.CreateChild("View").Add<Client::CardViewBehaviour>();
    view.Icon = tile.CreateChild("Icon").Add<Engine::UiImage>();
    view.Icon->sprite = "portraits/HedgeWarden";
    view.Icon->color.a = 1;
    card->CopyCardView(tile);
    EXPECT_EQ(card->icon->sprite, "portraits/HedgeWarden");
    EXPECT_FLOAT_EQ(card->icon->color.a, 1);
    card->OnAnyStateUpdate();
    card->OnAnyStateLeave();
    EXPECT_EQ(card->state(), State::Default);
    // The state is made by hand and entered outside the card's own machine. No expectation
    // follows: the two calls only have to run through.
    Client::TutorialCardMagnetState magnet(*card);
    magnet.OnEnter();
    magnet.OnLeave();

    Engine::Object& holder = scene.CreateObject("Unused");
    EXPECT_TRUE(holder.Add<Client::SummonFixedMinionHardcode>().HardPosition);
    auto& place = holder.Add<Client::PlaceTutorialUnitScript>();
    place.SetupDragUnit();
    EXPECT_EQ(place.PlaceComplete.ListenerCount(), 0u);
    runtime.Step();
}

}  // namespace
}  // namespace Tarvex::Testing
