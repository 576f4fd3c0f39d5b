/*
 * Fills one daily deal tile: its contents, title, free or bought look, and price icons. CreateCard
 * instantiates the contents and calls their InitData, which sets the amount and writes the title
 * back through the offer passed in. A box arrives later through a load callback, so GetBox can be
 * null for a while after that. SetBoughtState chooses between the buyable, bought and advert
 * looks; it reads the offer type, so SetOfferType has to come first.
 */
#include "economy/shop/deals/daily_deals_offer.h"

#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/loot_tables.h"
#include "data/database/unit_tables.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "services/adverts/advertising_manager.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using namespace Engine;
using Database::DailyDealsTreasureType;

// Asked when a taken free deal is drawn and again when it is clicked, as an advert's readiness can
// change in between. Without a profile or an advert manager the answer is false.
bool FreeDealRepeatReady() {
    const ProfileInstance* profile = ProfileOrNull();
    const AdvertisingManager* adverts = AdvertisingManager::Instance();
    return profile && adverts && profile->advertising().CanFreeDailyOffer() && adverts->isRewardedReady();
}

// ---- the contents ----

void DailyDealsBasicCardBehaviour::InitData(const Database::PlayerDailyDealsItem&, DailyDealsOfferBehaviour& offer) {
    offerParent = Ref<DailyDealsOfferBehaviour>(&offer);
}

void DailyDealsBasicCardBehaviour::SetAmount(const std::string& text) {
    if (amount) amount->SetText("X" + TarvexHelpers::FormatByDigits(text));
}

// `amount` belongs to the base class, which has no Describe, so each content type lists it itself.
// `offerParent` is left out because InitData sets it.
void DailyDealsCurrenciesCardBehaviour::Describe(Schema<DailyDealsCurrenciesCardBehaviour>& s) {
    s.Field("amount", &DailyDealsCurrenciesCardBehaviour::amount);
}

void DailyDealsCurrenciesCardBehaviour::InitData(const Database::PlayerDailyDealsItem& item,
                                                 DailyDealsOfferBehaviour& offer) {
    DailyDealsBasicCardBehaviour::InitData(item, offer);
    SetAmount(std::to_string(item.treasure.count));
    offer.SetTitle(std::string(item.type == DailyDealsTreasureType::Hard ? GEMS_OFFER : COINS_OFFER));
}

void DailyDealsCardBehaviour::Describe(Schema<DailyDealsCardBehaviour>& s) {
    s.Field("amount", &DailyDealsCardBehaviour::amount);
    s.Field("viewBehaviour", &DailyDealsCardBehaviour::viewBehaviour);
    s.Field("cardText", &DailyDealsCardBehaviour::cardText);
}

void DailyDealsCardBehaviour::InitData(const Database::PlayerDailyDealsItem& item, DailyDealsOfferBehaviour& offer) {
    DailyDealsBasicCardBehaviour::InitData(item, offer);
    // With an unknown tid the card stays unset and the title unchanged, but the amount below is
    // still shown.
    if (const Database::BinaryCard* card = Database::Cards::Instance().Find(item.treasure.tid)) {
        currentCard = *card;
        offer.SetTitle(card->title);
        // Must follow the assignment of `currentCard`, since UpdateCardData returns at once while
        // that is empty.
        UpdateCardData();
    }
    SetAmount(std::to_string(item.treasure.count));
}

void DailyDealsCardBehaviour::UpdateCardData() {
    if (!currentCard) return;
    if (viewBehaviour) {
        viewBehaviour->Init(*currentCard);
        viewBehaviour->SetLabelNew(true);
    }
    ProfileInstance* profile = ProfileOrNull();
    if (!profile || !cardText) return;
    const ClientCardData owned = profile->inventory().GetCardData(currentCard->index);
    // An index of 0 is taken as a card the player does not own, and the progress bar is then left
    // untouched.
    if (owned.index != 0) cardText->SetProgressBar(owned.level, owned.count);
}

void DailyDealsLootBoxCardBehaviour::Describe(Schema<DailyDealsLootBoxCardBehaviour>& s) {
    s.Field("amount", &DailyDealsLootBoxCardBehaviour::amount);
    s.Field("boxParent", &DailyDealsLootBoxCardBehaviour::boxParent);
}

// The condition groups as (!buyed || canFreeDailyOffer). An untaken deal gives Opening whatever
// the flag; a bought one gives Opening with the flag true and SlotsFull with it false.
BoxState DailyDealsLootBoxCardBehaviour::StateFor(const Database::PlayerDailyDealsItem& item, bool canFreeDailyOffer) {
    return !item.buyed || canFreeDailyOffer ? BoxState::Opening : BoxState::SlotsFull;
}

void DailyDealsLootBoxCardBehaviour::InitData(const Database::PlayerDailyDealsItem& item,
                                              DailyDealsOfferBehaviour& offer) {
    DailyDealsBasicCardBehaviour::InitData(item, offer);
    const Database::BinaryLoot* loot = Database::Loots::Instance().Find(item.treasure.tid);
    if (!loot) return;
    const ProfileInstance* profile = ProfileOrNull();
    const BoxState state = StateFor(item, profile && profile->advertising().CanFreeDailyOffer());
    // The load callback keeps its own copy, so it does not depend on the table's pointer. `state`
    // is likewise fixed here, not when the view arrives.
    const Database::BinaryLoot record = *loot;
    LoadLootBoxView(*this, boxParent ? *boxParent : object(), record,
                    [this, state, record](LootBoxViewBehaviour& view) {
                        boxView = Ref<LootBoxViewBehaviour>(&view);
                        view.Init(state, record);
                        view.SetScaleMultiplier(kBoxScale);
                    });
    offer.SetTitle(loot->title);
}

// ---- the offer ----

void DailyDealsOfferBehaviour::Describe(Schema<DailyDealsOfferBehaviour>& s) {
    s.Field("title", &DailyDealsOfferBehaviour::title);
    s.Field("buyButton", &DailyDealsOfferBehaviour::buyButton);
    s.Field("buyButtonText", &DailyDealsOfferBehaviour::buyButtonText);
    s.Field("AdLayout", &DailyDealsOfferBehaviour::AdLayout);
    s.Field("cardParent", &DailyDealsOfferBehaviour::cardParent);
    s.Field("boughtItems", &DailyDealsOfferBehaviour::boughtItems);
    s.Field("freeLabelItems", &DailyDealsOfferBehaviour::freeLabelItems);
    s.Field("coinsIcon", &DailyDealsOfferBehaviour::coinsIcon);
    s.Field("gemsIcon", &DailyDealsOfferBehaviour::gemsIcon);
    s.Field("buttonImage", &DailyDealsOfferBehaviour::buttonImage);
    s.Field("image", &DailyDealsOfferBehaviour::image);
    s.Field("boughtSprite", &DailyDealsOfferBehaviour::boughtSprite);
}

// Makes no attempt to remove earlier contents, so call it once per tile. Returns null when the
// template cannot be made or holds no content behaviour. The item is copied into `offer`, from
// which the panel later reads the type to choose the reward effect.
DailyDealsBasicCardBehaviour* DailyDealsOfferBehaviour::CreateCard(const std::string& address,
                                                                   const Database::PlayerDailyDealsItem& item) {
    offer = item;
    const Ref<Object> made = runtime().templates().Instantiate(address, cardParent ? cardParent.Get() : &object());
    // Inactive objects are searched too, so contents that a template keeps switched off are still
    // found.
    currentCard = made ? made->GetInChildren<DailyDealsBasicCardBehaviour>(Inactive::Include)
                       : Ref<DailyDealsBasicCardBehaviour>();
    if (currentCard) currentCard->InitData(item, *this);
    return currentCard.Get();
}

void DailyDealsOfferBehaviour::SetBoughtState(bool isBought) {
    if (buyButton) buyButton->interactable = !isBought;
    // Priced tiles swap the button picture for the bought marking here; a free tile gets its
    // marking from the steps below.
    if (!IsFree()) {
        Show(buttonImage, !isBought);
        Show(boughtItems, isBought);
    }
    // The label's presence, not the offer type, decides whether the rest runs; a template without
    // one is finished here.
    if (!freeLabelItems) return;
    Show(freeLabelItems, !isBought);
    if (!isBought) {
        Show(AdLayout, false);
        Show(boughtItems, false);
        return;
    }
    // A taken free deal either offers the advert repeat or shows as bought, never both: AdLayout
    // and boughtItems are set to opposite values in each branch.
    if (FreeDealRepeatReady()) {
        Show(AdLayout, true);
        Show(boughtItems, false);
        DisableBuyButton(false, std::string(kAdvertAlert));
        if (image) ShowPicture(*image, boughtSprite);
    } else {
        Show(AdLayout, false);
        Show(boughtItems, true);
        DisableBuyButton(true, std::string(kBoughtAlert));
    }
}

void DailyDealsOfferBehaviour::SetHardCurrencyPrice(bool isHard) {
    Show(coinsIcon, !isHard);
    Show(gemsIcon, isHard);
}

// Changes just these two objects; the button, its text and the picture stay as SetBoughtState left
// them.
void DailyDealsOfferBehaviour::SetViewAd() {
    Show(AdLayout, false);
    Show(boughtItems, true);
}

}  // namespace Tarvex::Client
