/*
 * Assembles a card tile from its parts and checks how card counts, coins and level decide its
 * glow, its arrow and its texts. SetCount passes the counts on: enough copies put the view into
 * the Update state and show the arrow, and enough coins make the arrow jump as well. AddCards
 * fills the bar over time, so its effect on the glow comes later. The fixture has already called
 * Init once when a test begins.
 */
#include <gmock/gmock.h>

#include "engine/ui/graphic.h"
#include "tests/widgets/widgets_fixture.h"
#include "widgets/card_view.h"
#include "widgets/reward_card.h"

namespace Tarvex::Client {
namespace {

/// A card tile put together by hand: texts, the count bar with its arrow, the glow.
class CardTileTest : public WidgetTest {
protected:
    CardTileTest() {
        Engine::Object& tile = scene.CreateObject("Tile");
        tile.SetActive(false);  // wakes once complete, as a template does
        tile.transform().MakeRect();
        view = &tile.Add<CardViewBehaviour>();
        text = &tile.Add<CardTextDataBehaviour>();
        text->view = Engine::Ref<CardViewBehaviour>(view);
        text->ManaCost = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Cost", &tile));
        text->Level = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Level", &tile));
        Engine::Object& copies = tile.CreateChild("Copies");
        copies.transform().MakeRect();
        bar = &copies.Add<ProgressBarChangeValueBehaviour>();
        Engine::Object& fill = copies.CreateChild("Fill");
        fill.transform().MakeRect();
        bar->Filler = Engine::Ref<Engine::Transform>(&fill.transform());
        counts = &copies.Add<CardProgressBarBehaviour>();
        // The parts know each other through these references: the text data points to the view,
        // the view back to the text data, the count bar and the glow, and the count bar to the
        // progress bar.
        counts->ProgressValue = Engine::Ref<ProgressBarChangeValueBehaviour>(bar);
        Engine::Object& arrow = copies.CreateChild("Arrow");
        arrow.transform().MakeRect();
        counts->Arrow = Engine::Ref<Engine::Transform>(&arrow.transform());
        counts->UpArrowImage = Engine::Ref<Engine::Object>(&arrow);
        Engine::Object& glowObject = tile.CreateChild("Glow");
        glowObject.transform().MakeRect();
        glow = &glowObject.Add<UpgradeGlowTweeningBehaviour>();
        glow->GlowImage = Engine::Ref<Engine::Graphic>(&glowObject.Add<Engine::UiImage>());
        view->textData = Engine::Ref<CardTextDataBehaviour>(text);
        view->ProgressBar = Engine::Ref<CardProgressBarBehaviour>(counts);
        view->GlowTweeningBehaviour = Engine::Ref<UpgradeGlowTweeningBehaviour>(glow);
        tile.SetActive(true);
        // A card the player owns, so that its price and level can be looked up in the profile.
        // Common is chosen because that rarity rests without a glow, which makes a stopped glow
        // visible as an inactive object.
        card.index = OwnedCard();
        card.rarity = CardRarity::Common;
        view->Init(card);
    }

    // Needs a profile with at least one available card; front on an empty list is undefined.
    uint16_t OwnedCard() { return Profile().inventory().AvailableCards().front().index; }
    void SetSoft(uint32_t soft) {
        player->currency.soft(soft);
        Rebuild();
    }

    Database::BinaryCard card;
    CardViewBehaviour* view = nullptr;
    CardTextDataBehaviour* text = nullptr;
    ProgressBarChangeValueBehaviour* bar = nullptr;
    CardProgressBarBehaviour* counts = nullptr;
    UpgradeGlowTweeningBehaviour* glow = nullptr;
};

TEST_F(CardTileTest, EnoughCopiesGlowForAnUpgradeAndTheArrowJumpsWhenItCanBePaid) {
    SetSoft(0);
    text->SetCount(5, 5);
    EXPECT_EQ(view->GetState(), CardGlowState::Update);
    EXPECT_TRUE(counts->UpArrowImage->activeSelf());
    EXPECT_FALSE(counts->IsArrowJumping()) << "no coins for the price";
    SetSoft(1000000);
    // The counts are the same as before and are set again so that the tile weighs them against the
    // new balance.
    text->SetCount(5, 5);
    EXPECT_TRUE(counts->IsArrowJumping());
    text->SetCount(4, 5);
    EXPECT_EQ(view->GetState(), CardGlowState::Rarity);
    EXPECT_FALSE(counts->UpArrowImage->activeSelf());
    EXPECT_FALSE(counts->IsArrowJumping());
    EXPECT_FALSE(glow->object().activeSelf()) << "a common card rests without glow";
    // More copies than needed count as enough, just like the exact number.
    text->SetCount(6, 5);
    EXPECT_TRUE(counts->IsArrowJumping()) << "the arrow jumps again after it was stopped";
}

TEST_F(CardTileTest, TremorIsLeftForTheStateTheCountsGive) {
    text->SetCount(5, 5);
    // Tremor is laid over the state that the counts gave; SetPreviousGlowState then goes back to
    // Update for 5 of 5, and to Rarity for 1 of 5.
    view->SetStateCanUpdate(true, CardGlowState::Tremor);
    EXPECT_EQ(view->GetState(), CardGlowState::Tremor);
    view->SetPreviousGlowState();
    EXPECT_EQ(view->GetState(), CardGlowState::Update);
    text->SetCount(1, 5);
    view->SetStateCanUpdate(false, CardGlowState::Tremor);
    view->SetPreviousGlowState();
    EXPECT_EQ(view->GetState(), CardGlowState::Rarity);
}

TEST_F(CardTileTest, LevelZeroHidesTheLevelAndAddedCardsGlowWhenTheBarIsFull) {
    text->SetLevel(0);
    EXPECT_FALSE(text->Level->object().activeSelf());
    text->SetLevel(3);
    EXPECT_EQ(text->Level->text, "3");
    text->SetCount(2, 5);
    // Lets the bar come to rest at 2 of 5, so that the next second of frames belongs to the added
    // cards alone.
    Frames(60);
    // 2 + 3 = 5 fills the bar, but the glow waits until the bar has moved there.
    text->AddCards(3);
    EXPECT_EQ(view->GetState(), CardGlowState::Rarity) << "not until the bar gets there";
    Frames(60);
    EXPECT_EQ(view->GetState(), CardGlowState::Update);
}

TEST_F(CardTileTest, FillingTheTileAgainListensOnce) {
    // With the call in the fixture this makes four. A listener added by each would answer one full
    // bar four times.
    for (int i = 0; i < 3; ++i) view->Init(card);
    EXPECT_EQ(bar->FullBarEvent.ListenerCount(), 1u);
}

TEST_F(CardTileTest, RewardTilesShowCountsAndAmounts) {
    Engine::Object& rewardObject = scene.CreateObject("Reward");
    RewardCardBehaviour& reward = rewardObject.Add<RewardCardBehaviour>();
    // The reward borrows the tile's view, so what it shows lands in the tile's own parts.
    reward.view = Engine::Ref<CardViewBehaviour>(view);
    reward.CardsCountText = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Count", &rewardObject));
    Database::BinaryCard known;
    // The card is fetched only to make sure that the table knows it before the reward is filled.
    ASSERT_TRUE(Database::Cards::Instance().Get(OwnedCard(), known));
    reward.Init(OwnedCard(), 0, LootCardType::Cards);
    EXPECT_FALSE(reward.CardsCountText->object().activeSelf()) << "no count for 0 cards";
    reward.Init(OwnedCard(), 4, LootCardType::Cards);
    EXPECT_EQ(reward.CardsCountText->text, "+4");
    Engine::Text& amount = Make<Engine::Text>("Amount", &counts->object());
    counts->CountText = Engine::Ref<Engine::Text>(&amount);
    // Coins have no card, so the index is 0, and the amount goes to the count bar's text instead
    // of the reward's own count.
    reward.Init(0, 250, LootCardType::Soft);
    EXPECT_EQ(amount.text, "+250");
    EXPECT_TRUE(amount.object().activeSelf());
}

}  // namespace
}  // namespace Tarvex::Client
