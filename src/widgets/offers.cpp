/*
 * Draws offer tiles and priced buttons and routes their presses. A tile passes its button's press
 * on to the owning panel together with its index. A priced button holds a currency type and an
 * amount, which must be set before UpdateView derives the lock, the colour, the icon and the text
 * from them and from the profile's stock. A locked press leads to the bank or to the
 * not-enough-coins window, whose callback waits for a profile update before the price is drawn
 * again. Event buttons pick their sprites by account level when they are enabled.
 */
#include "widgets/offers.h"

#include "client/app/settings_assets.h"
#include "client/ui/tarvex_helpers.h"
#include "client/ui/window_manager.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "engine/scene/object.h"
#include "services/store/iap_manager.h"
#include "widgets/menu_windows.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

// ---- BasicOfferBehaviour ----

void BasicOfferBehaviour::Describe(Engine::Schema<BasicOfferBehaviour>& s) {
    s.Field("title", &BasicOfferBehaviour::title);
    s.Field("buyButton", &BasicOfferBehaviour::buyButton);
    s.Field("buyButtonText", &BasicOfferBehaviour::buyButtonText);
}

// The text is a locale key, not the words to show: it is looked up before it reaches the label.
void BasicOfferBehaviour::SetTitle(const std::string& text) {
    if (title) title->SetText(Database::Locales::Get(text));
}

void BasicOfferBehaviour::SetBuyButtonText(const std::string& text) {
    if (buyButtonText) buyButtonText->SetText(TarvexHelpers::FormatByDigits(text));
}

void BasicOfferBehaviour::SetBuyButtonText(const ProductMetadata& product) {
    SetBuyButtonText(product.localizedPriceString);
}

void BasicOfferBehaviour::DisableBuyButton(bool disable, const std::string& locale) {
    if (!buyButton) return;
    buyButton->interactable = !disable;
    buyButton->isLocked = disable;
    buyButton->localeAlert = Database::Locales::Get(locale);
}

// A negative order leaves the tile where it stands; without the check the cast to size_t would
// turn -1 into a huge index.
void BasicOfferBehaviour::SetSiblingIndex() {
    if (orderIndex >= 0) object().SetSiblingIndex(static_cast<size_t>(orderIndex));
}

void BasicOfferBehaviour::OnEnable() {
    if (!buyButton) return;
    // The index is read at the press, not here, so a SetOfferIndex made after enabling still
    // counts.
    Listen(buyButton->SuccessClickEvent, [this] {
        if (BuyButtonClick.ListenerCount() > 0) BuyButtonClick.Invoke(index, this);
    });
}

// Undoes the subscription of OnEnable, so a disabled tile raises no BuyButtonClick.
void BasicOfferBehaviour::OnDisable() {
    if (buyButton) buyButton->SuccessClickEvent.Remove(*this);
}

// ---- ButtonWithPriceViewBehaviour ----

void ButtonWithPriceViewBehaviour::Describe(Engine::Schema<ButtonWithPriceViewBehaviour>& s) {
    s.Field("PriceText", &ButtonWithPriceViewBehaviour::PriceText);
    // Some schema names differ from their members, as here and in the two flags below; the string
    // and the member are changed independently.
    s.Field("TarvexButton", &ButtonWithPriceViewBehaviour::button);
    s.Field("Icon", &ButtonWithPriceViewBehaviour::Icon);
    s.Field("back", &ButtonWithPriceViewBehaviour::back);
    s.Field("NotEnaughColor", &ButtonWithPriceViewBehaviour::NotEnaughColor);
    s.Field("type", &ButtonWithPriceViewBehaviour::type);
    s.Field("isNotEnoughtCoins", &ButtonWithPriceViewBehaviour::_isNotEnoughtCoins);
    s.Field("isNotLockedClick", &ButtonWithPriceViewBehaviour::_isNotLockedClick);
}

// The pointer is kept once found. While there is no profile each call asks again, so a button
// drawn early picks the profile up later.
ProfileInstance* ButtonWithPriceViewBehaviour::Profile() {
    if (!profile_) profile_ = ProfileOrNull();
    return profile_;
}

// How much of the currency is lacking: a price of 500 with 320 held gives 180. The comparison
// keeps the unsigned subtraction from wrapping when more is held than asked, and without a profile
// the whole price counts as missing.
uint32_t ButtonWithPriceViewBehaviour::Missing() {
    const ProfileInstance* profile = Profile();
    const uint32_t held = profile ? profile->Stock().GetCount(type) : 0;
    return value > held ? value - held : 0;
}

// Changes the amount only; the currency stays whatever `type` already says.
void ButtonWithPriceViewBehaviour::SetPrice(uint32_t price) {
    value = price;
    UpdateView();
}

void ButtonWithPriceViewBehaviour::SetHeroPrice(const Database::HeroPrice& price) {
    if (price.isSoft()) {
        value = price.soft;
        type = CurrencyType::Soft;
    } else if (price.isHard()) {
        value = price.hard;
        type = CurrencyType::Hard;
    } else if (price.isReal()) {
        // The amount is not touched here, because UpdateView shows `realPrice` for real money and
        // does not consult `value`.
        type = CurrencyType::Real;
        // Without the store's product the price is left empty rather than guessed.
        const IAPManager* store = IAPManager::Instance();
        const std::optional<ProductMetadata> product =
            store ? store->GetItemMetadata(price.store_keys.android) : std::nullopt;
        realPrice = product ? product->localizedPriceString : std::string();
    } else {
        value = 0;
    }
    UpdateView();
}

void ButtonWithPriceViewBehaviour::UpdateView() {
    ProfileInstance* profile = Profile();
    // A zero amount in a game currency leaves the button as it was last drawn. Real money passes,
    // since its price is a string and its amount may well be 0.
    if (value == 0 && type != CurrencyType::Real) return;
    // Real money is not checked against the stock, and without a profile the price is treated as
    // affordable, so the button stays open until a profile can say otherwise.
    const bool affordable = type == CurrencyType::Real || !profile || profile->Stock().CanTake(type, value);
    if (button) {
        if (affordable) {
            button->isLocked = false;
            button->interactable = true;
            // Clears the handler of an earlier, unaffordable price, as the same button is redrawn
            // with new amounts.
            button->LoockedOnClick = nullptr;
        } else {
            button->isLocked = true;
            button->interactable = false;
            if (type == CurrencyType::Hard) {
                button->LoockedOnClick = [this] { OpenBankWindow(); };
            } else if (type == CurrencyType::Soft) {
                button->LoockedOnClick = [this] { NotEnoughCoins(); };
            } else {
                button->LoockedOnClick = nullptr;
                // Other currencies have no window to open, so the alert names the missing amount
                // instead.
                button->localeAlert = Database::Locales::Get("locale:1642", std::to_string(Missing()));
            }
            // Overrides the lock just set: the press arrives as an ordinary click, while the text
            // below keeps the colour of an unaffordable price.
            if (_isNotLockedClick) {
                button->interactable = true;
                button->isLocked = false;
                button->LoockedOnClick = nullptr;
            }
        }
    }
    if (PriceText) PriceText->color = affordable ? Engine::Color::White() : NotEnaughColor;
    // Real money has no currency icon, and its text comes from the store ready to show, so it
    // skips the digit grouping used for amounts.
    if (type == CurrencyType::Real) {
        if (Icon) Icon->object().SetActive(false);
        if (PriceText) PriceText->SetText(realPrice);
        return;
    }
    if (Icon) {
        // Switched on again because an earlier real price may have hidden it.
        Icon->object().SetActive(true);
        if (const VisualContent* visual = VisualContent::Instance()) ShowPicture(*Icon, visual->GetCurrencyIcon(type));
    }
    if (PriceText) PriceText->SetText(TarvexHelpers::FormatByDigits(std::to_string(value)));
}

void ButtonWithPriceViewBehaviour::SetGrayMaterial(bool setGray) {
    if (back) SetGray(back->object(), setGray);
}

bool ButtonWithPriceViewBehaviour::isGray() const { return back && HasGray(back->object()); }

// Holds until the next full UpdateView, which assigns the button's handler anew.
void ButtonWithPriceViewBehaviour::LoockedOnClick(const std::function<void()>& /*action*/) {
    if (button) button->LoockedOnClick = [this] { NotEnoughCoins(); };
}

void ButtonWithPriceViewBehaviour::OpenBankWindow() {
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    if (manager && manager->CurrentWindow() && manager->CurrentWindow()->type == WindowType::PopUp) {
        manager->ClosePopUp();
        // The current window is asked for again after the first close: only if the card window has
        // come to the front is it closed as well.
        if (CurrentWindowIs<CardWindowMarker>()) manager->ClosePopUp();
    }
    if (MainMenuNavigation* menu = MainMenu()) menu->OpenShopWithSection(RedirectMenuSection::BankGems);
}

void ButtonWithPriceViewBehaviour::NotEnoughCoins() {
    if (!_isNotEnoughtCoins) return;
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    // The price is not redrawn at once in the callback, but on the next profile update, when the
    // stock is compared again. The listener removes itself on that first update, so it does not
    // run for later ones.
    manager->OpenNotEnoughCoinsWindow(Missing(), [this, self = Engine::Ref<ButtonWithPriceViewBehaviour>(this)] {
        ProfileInstance* profile = self ? Profile() : nullptr;
        if (!profile) return;
        Listen(profile->PlayerProfileUpdated, [this, profile] {
            profile->PlayerProfileUpdated.Remove(*this);
            UpdateView();
        });
    });
}

// ---- EventButtonGraySetter ----

void EventButtonGraySetter::Describe(Engine::Schema<EventButtonGraySetter>& s) {
    s.Field("back", &EventButtonGraySetter::back);
    s.Field("image", &EventButtonGraySetter::image);
    s.Field("backSpriteGray", &EventButtonGraySetter::backSpriteGray);
    s.Field("backSpriteRegular", &EventButtonGraySetter::backSpriteRegular);
    s.Field("imageSpriteGray", &EventButtonGraySetter::imageSpriteGray);
    s.Field("imageSpriteRegular", &EventButtonGraySetter::imageSpriteRegular);
}

void EventButtonGraySetter::OnEnable() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const auto settings = Database::Settings::Get<Database::BaseGameSettings>();
    // The opening level itself counts as open: with eventOpenLvl at 5, level 4 is grey and level 5
    // regular. The test runs on enabling only, so a level gained meanwhile shows the next time.
    const bool gray = profile->Level().level() < settings.eventOpenLvl;
    if (back) ShowPicture(*back, gray ? backSpriteGray : backSpriteRegular);
    if (image) ShowPicture(*image, gray ? imageSpriteGray : imageSpriteRegular);
}

}  // namespace Tarvex::Client
