/*
 * Checks how a price button looks and whether it can be pressed, against a profile holding 600
 * soft and 5 hard currency. Setting a price redraws the text and decides the lock from what the
 * player holds; a zero price and a store price are the exceptions.
 */
#include <gmock/gmock.h>

#include "data/database/locales.h"
#include "tests/widgets/widgets_fixture.h"
#include "widgets/offers.h"

namespace Tarvex::Client {
namespace {

class PriceButtonTest : public WidgetTest {
protected:
    PriceButtonTest() {
        Engine::Object& object = scene.CreateObject("Price");
        // Stays inactive until the button, text and icon are set, so the behaviours aren't
        // switched on with half their references.
        object.SetActive(false);
        object.transform().MakeRect();
        price = &object.Add<ButtonWithPriceViewBehaviour>();
        button = &object.Add<TarvexButton>();
        price->button = Engine::Ref<TarvexButton>(button);
        price->PriceText = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Text", &object));
        price->Icon = Engine::Ref<Engine::UiImage>(&Make<Engine::UiImage>("Icon", &object));
        object.SetActive(true);
        player->currency.soft(600);
        player->currency.hard(5);
        // The profile mirror takes the new amounts only when it is built again.
        Rebuild();
    }
    ButtonWithPriceViewBehaviour* price = nullptr;
    TarvexButton* button = nullptr;
};

TEST_F(PriceButtonTest, AnUnaffordablePriceLocksTheButtonAndLeadsToMore) {
    price->SetPrice(900);
    EXPECT_EQ(price->PriceText->text, "900");
    EXPECT_EQ(price->PriceText->color, price->NotEnaughColor);
    EXPECT_TRUE(button->isLocked);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(static_cast<bool>(button->LoockedOnClick)) << "the not-enough-coins window";
    EXPECT_TRUE(price->Icon->object().activeSelf());

    price->IsNotLockedClick(true);
    price->UpdateView();
    EXPECT_EQ(price->PriceText->color, price->NotEnaughColor);
    EXPECT_FALSE(button->isLocked) << "the owner takes the press";

    // 500 is within the 600 held, so the colour returns to white; 12345 is not, but here only its
    // grouping is checked.
    price->SetPrice(500);
    EXPECT_EQ(price->PriceText->color, Engine::Color::White());
    price->SetPrice(12345);
    EXPECT_EQ(price->PriceText->text, "12 345");
}

TEST_F(PriceButtonTest, AZeroPriceLeavesTheButtonAndAStorePriceWithoutTheStoreIsEmpty) {
    price->SetPrice(300);
    price->SetPrice(0);
    EXPECT_EQ(price->PriceText->text, "300") << "nothing redrawn";
    Database::HeroPrice real;
    real.store_keys.android = "hero.pack";
    price->SetHeroPrice(real);
    EXPECT_EQ(price->type, CurrencyType::Real);
    EXPECT_EQ(price->PriceText->text, "");
    EXPECT_FALSE(price->Icon->object().activeSelf());
    EXPECT_FALSE(button->isLocked) << "a store price is always pressable";
}

TEST_F(PriceButtonTest, AnotherCurrencyExplainsWhatIsMissing) {
    // The text must be in place before SetPrice builds the alert, where %s becomes 300 - 0 = 300.
    // The table is shared by the whole process, so the test clears it at the end.
    Database::Locales::Fill(Database::Language::en, "locale:1642,You need %s more\n");
    price->type = CurrencyType::AccountExp;
    price->SetPrice(300);
    EXPECT_TRUE(button->isLocked);
    EXPECT_EQ(button->localeAlert, "You need 300 more") << "none held: all 300 missing";
    Database::Locales::Clear();
}

}  // namespace
}  // namespace Tarvex::Client
