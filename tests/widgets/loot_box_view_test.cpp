/*
 * Builds a loot box from an in-memory template and walks it through its states, checking the
 * layers' time scale, which effects show and how often a callback runs. ChangeState takes the new
 * state and an optional callback. The tests then step the runtime so that timed states can run out
 * and the view can move on by itself.
 */
#include <gmock/gmock.h>

#include "tests/widgets/widgets_fixture.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {
namespace {

/// A box whose layers hold every state's animation, with an explosion and a jump timeline.
constexpr std::string_view kBox = R"(
name: Box
rect: {size: [300, 300]}
with:
  LootBoxViewBehaviour: {Back: Back, Front: Front, ExplosionDirector: Explosion/Director, JumpToSlotDirector: Jump, ClosedEffect: Closed, OpeningEffect: Opening, ExplosionContainer: Explosion}
children:
  - {name: Closed, rect: {}}
  - {name: Opening, rect: {}}
  - {name: Back, rect: {}, with: {SkeletonAnimation: {animations: layer_back, animation: Closed_Back}}}
  - {name: Front, rect: {}, with: {SkeletonAnimation: {animations: layer_front, animation: Closed_Front}}}
  - {name: Explosion, rect: {}, active: false, children: [{name: Director, with: {TimelinePlayer: {timeline: explosion, playOnAwake: false}}}]}
  - {name: Jump, with: {TimelinePlayer: {timeline: jump, playOnAwake: false}}}
)";

// Writes five one-second clips named by state and side, such as Closed_Back, the names the box
// template starts its layers with. Each keeps scale.x at 1, so playing one changes nothing
// visible.
std::string Layer(std::string_view side) {
    std::string text = "animations:\n";
    for (const char* state : {"JumpToSlot", "Closed", "Opening", "Explosion", "Opened"}) {
        // Doubled braces are fmt's escape for a literal brace; only the two single pairs take the
        // state and the side.
        text += fmt::format("  {}_{}: {{length: 1, tracks: [{{path: ., property: scale.x, keys: [[0, 1]]}}]}}\n", state,
                            side);
    }
    return text;
}

class LootBoxTest : public WidgetTest {
protected:
    LootBoxTest() {
        files.Add("layer_back", Layer("Back"));
        files.Add("layer_front", Layer("Front"));
        files.Add("explosion", "duration: 2.8\ntracks: []");
        files.Add("jump", "duration: 1\ntracks: []");
        files.Add("box", kBox);
        // The template refers to the clips and timelines by name, so they are added before it is
        // instantiated. box is a plain pointer and owns nothing.
        box = runtime.templates().Instantiate("box")->Get<LootBoxViewBehaviour>().Get();
        box->Init(BoxState::Closed, {});
    }
    LootBoxViewBehaviour* box = nullptr;
};

TEST_F(LootBoxTest, TheSameStateAgainReplaysNothingAndKeepsNoCallback) {
    box->ChangeState(BoxState::Explosion, [] {});
    box->ChangeState(BoxState::Explosion, [] { ADD_FAILURE() << "a second callback was kept"; });
    Seconds(2);
}

TEST_F(LootBoxTest, SlotsFullHoldsStillUntilOpeningPlaysAgain) {
    box->ChangeState(BoxState::SlotsFull);
    EXPECT_FLOAT_EQ(box->Back->timeScale, 0);
    box->ChangeState(BoxState::Closed);
    EXPECT_FLOAT_EQ(box->Front->timeScale, 0) << "Closed keeps the time scale it finds";
    box->ChangeState(BoxState::Opening);
    EXPECT_FLOAT_EQ(box->Back->timeScale, 0.9f);
    EXPECT_TRUE(box->OpeningEffect->activeSelf());
    EXPECT_FALSE(box->ClosedEffect->activeSelf());
}

TEST_F(LootBoxTest, AJumpBlocksNothingWithoutABlockerAndEndsClosedWithItsCallback) {
    int jumped = 0;
    box->ChangeState(BoxState::JumpToSlot, [&] { ++jumped; });
    EXPECT_EQ(box->State(), BoxState::JumpToSlot);
    // Longer than the one-second jump timeline, so the jump has ended.
    Seconds(1.2f);
    EXPECT_EQ(box->State(), BoxState::Closed) << "no slot: the view closes itself";
    EXPECT_EQ(jumped, 1);
    box->ChangeState(BoxState::JumpToSlot, [&] { ++jumped; });
    // No step runs between the two changes, so the count of 2 can only come from ChangeState
    // itself.
    box->ChangeState(BoxState::InQueue);
    EXPECT_EQ(jumped, 2) << "entering InQueue runs the jump's callback before the jump ends";
}

TEST_F(LootBoxTest, ASkippedExplosionCallsBackOnceAndHidesTheBox) {
    int exploded = 0;
    box->ChangeState(BoxState::Explosion, [&] { ++exploded; });
    Seconds(0.5f);
    box->SkipExplosion();
    Frames(2);
    EXPECT_EQ(exploded, 1);
    // A further second gives an unwanted second callback time to show up.
    Seconds(1);
    EXPECT_EQ(exploded, 1);
    EXPECT_FALSE(box->Back->object().activeSelf()) << "the layers go when the explosion ends";
    EXPECT_FALSE(box->ExplosionContainer->activeSelf());
}

TEST_F(LootBoxTest, OneCardWithoutACardShowsNothingAndWithOneRestsOpening) {
    int cards = 0;
    box->GetOneLootEffect(nullptr, [&] { ++cards; });
    Seconds(1);
    EXPECT_EQ(box->State(), BoxState::GetOneLoot);
    EXPECT_EQ(cards, 0);
    // Here the box serves as its own card: what matters is that the pointer isn't null.
    box->GetOneLootEffect(box, [&] { ++cards; });
    Seconds(0.7f);
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(box->State(), BoxState::Opening);
    EXPECT_TRUE(box->IsApperEffectStart);
}

TEST_F(LootBoxTest, ABoxIsFoundByItsRecordsTemplateName) {
    Database::BinaryLoot loot;
    // The address is Loots/, then the prefab name, then LootBox, so a template has to be named to
    // match its record.
    loot.prefab = "Oak";
    EXPECT_EQ(LootBoxAddress(loot), "Loots/OakLootBox");
}

}  // namespace
}  // namespace Tarvex::Client
