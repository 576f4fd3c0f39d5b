/*
 * Fills the shop's bank with a tile for each coins or gems pack and carries a click on a tile
 * through to the purchase. InitData picks the template and place, and CreateOffer fills the tile
 * and listens to its button. A click goes through OnOfferBuyButtonClick to BuyItem, with a
 * confirmation in between for coins, and BuyItem reaches BuyOffer directly or once the store hands
 * over a receipt. BuyOffer leaves the pack and its tile in the pending fields, which
 * CollectOferrsParticles uses and empties. The tiles in createdOffers live until ClearData.
 */
#include "economy/shop/bank_panel.h"

#include <algorithm>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/locales.h"
#include "economy/shop/shop_window.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/analytics/analytics_manager.h"
#include "services/store/iap_manager.h"
#include "widgets/picture.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

// ---- The tile ----

void BankOfferBehaviour::Describe(Engine::Schema<BankOfferBehaviour>& s) {
    s.Field("title", &BankOfferBehaviour::title);
    s.Field("buyButton", &BankOfferBehaviour::buyButton);
    s.Field("buyButtonText", &BankOfferBehaviour::buyButtonText);
    s.Field("amount", &BankOfferBehaviour::amount);
    s.Field("mainImage", &BankOfferBehaviour::mainImage);
}

void BankOfferBehaviour::SetAmount(const std::string& text) {
    if (amount) amount->SetText("<size=50%>x</size> " + TarvexHelpers::FormatByDigits(text));
}

void BankOfferBehaviour::SetMainImage(const std::string& imageName) {
    const VisualContent* visual = VisualContent::Instance();
    // The name is completed with the atlas prefix from VisualContent; without that instance the
    // template's own picture is left as it is.
    if (mainImage && visual) ShowPicture(*mainImage, visual->BankCurrenciesAtlas + imageName);
}

void BankOfferBehaviour::SetMainImageVFX(const std::string& prefab) {
    // An empty template name means that the tile has no effect.
    if (mainImage && !prefab.empty()) runtime().templates().Instantiate(prefab, &mainImage->object());
}

// ---- The panel ----

void BankPanelBehaviour::Describe(Engine::Schema<BankPanelBehaviour>& s) {
    DescribePanel(s);
    s.Field("gemsOfferPrefab1", &BankPanelBehaviour::gemsOfferPrefab1);
    s.Field("gemsOfferPrefab2", &BankPanelBehaviour::gemsOfferPrefab2);
    s.Field("coinsOfferPrefab1", &BankPanelBehaviour::coinsOfferPrefab1);
    s.Field("coinsOfferPrefab2", &BankPanelBehaviour::coinsOfferPrefab2);
    s.Field("shardsOfferPrefab", &BankPanelBehaviour::shardsOfferPrefab);
    s.Field("gemsSection1", &BankPanelBehaviour::gemsSection1);
    s.Field("gemsSection2", &BankPanelBehaviour::gemsSection2);
    s.Field("gemsSection3", &BankPanelBehaviour::gemsSection3);
    s.Field("coinsSection1", &BankPanelBehaviour::coinsSection1);
    s.Field("coinsSection2", &BankPanelBehaviour::coinsSection2);
    s.Field("coinsSection3", &BankPanelBehaviour::coinsSection3);
    s.Field("gemsSectionParent", &BankPanelBehaviour::gemsSectionParent);
    s.Field("coinsSectionParent", &BankPanelBehaviour::coinsSectionParent);
    s.Field("shardsSectionParent", &BankPanelBehaviour::shardsSectionParent);
    s.Field("VFXDataList", &BankPanelBehaviour::VFXDataList);
}

void BankPanelBehaviour::InitData() {
    ShopPanelBehaviour::InitData();
    // This forgets the tiles without destroying them. ClearData does the destroying, so it has to
    // run before the panel is filled again.
    createdOffers.clear();
    for (const Database::BinaryBank& pack : Database::Shop::Instance().Bank().Values()) {
        if (pack.type == static_cast<uint8_t>(CurrencyType::Soft)) {
            // CreateOffer reads nameOffer for the tile's title, so it has to be set before the
            // call.
            nameOffer = Database::Locales::Get("locale:835");
            // The pack's order picks the place: up to 1 the first rectangle, 2 the second, and
            // from 3 on the third, which also uses the second template.
            if (pack.order <= 1) {
                CreateOffer(pack, coinsOfferPrefab1, coinsSectionParent.Get(), coinsSection1.Get());
            } else if (pack.order == 2) {
                CreateOffer(pack, coinsOfferPrefab1, coinsSectionParent.Get(), coinsSection2.Get());
            } else {
                CreateOffer(pack, coinsOfferPrefab2, coinsSectionParent.Get(), coinsSection3.Get());
            }
        } else if (pack.type == static_cast<uint8_t>(CurrencyType::Hard)) {
            nameOffer = Database::Locales::Get("locale:832");
            // Gems split at other bounds than coins: orders up to 2 go to the first rectangle, 3
            // and 4 to the second, and from 5 on to the third with the second template.
            if (pack.order <= 2) {
                CreateOffer(pack, gemsOfferPrefab1, gemsSectionParent.Get(), gemsSection1.Get());
            } else if (pack.order <= 4) {
                CreateOffer(pack, gemsOfferPrefab1, gemsSectionParent.Get(), gemsSection2.Get());
            } else {
                CreateOffer(pack, gemsOfferPrefab2, gemsSectionParent.Get(), gemsSection3.Get());
            }
        }
    }
    // Runs once after the loop, when the new tiles are in their places.
    RebuildLayout();
}

void BankPanelBehaviour::CreateOffer(const Database::BinaryBank& offer, const std::string& prefab,
                                     BasicSectionBehaviour* section, Object* rectangle) {
    // The rectangle wins, then the section's own holder, then the panel itself. SetupShardsOffer
    // passes no rectangle and so relies on the second choice.
    Object* parent = rectangle ? rectangle : section ? section->GetOffersHolder() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(prefab, parent);
    const Ref<BankOfferBehaviour> tile = made ? made->Get<BankOfferBehaviour>() : Ref<BankOfferBehaviour>();
    if (!tile) {
        // An object without the tile behaviour could not be filled or tracked in createdOffers, so
        // it is removed at once and the pack is skipped.
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the bank tile template '{}' has no BankOfferBehaviour", prefab);
        return;
    }
    // Named by its offer, so that tiles of one template tell apart.
    made->SetName("Pack" + std::to_string(offer.index));
    tile->SetTitle("<size=120%>" + std::to_string(offer.count) + "</size > " + nameOffer);
    tile->SetAmount(std::to_string(offer.count));
    tile->SetMainImage(offer.preview);
    if (!VFXDataList.empty()) {
        // The effect is looked up by the pack's picture name. A picture without an entry takes the
        // first one, so the order of VFXDataList matters: its front is the default.
        const auto match = std::ranges::find(VFXDataList, offer.preview, &VFXData::Name);
        tile->SetMainImageVFX((match != VFXDataList.end() ? *match : VFXDataList.front()).VFXPrefab);
    }
    tile->SetOfferIndex(offer.index);
    // A positive price means that the pack is sold for money and shows the store's localized
    // price; otherwise the tile shows its price in gems.
    if (offer.price > 0) {
        const IAPManager* store = IAPManager::Instance();
        const auto product = store ? store->GetItemMetadata(offer.storeKeys.android) : std::nullopt;
        // Without the store's word the tile shows no price rather than a guessed one.
        tile->SetBuyButtonText(product ? product->localizedPriceString : std::string());
    } else {
        tile->SetBuyButtonText(std::to_string(offer.hardPrice));
    }
    // Orders count from 1 and sibling indices from 0, so order 3 is saved as 2. SetOffersOrder
    // applies the saved index later, when the neighbouring tiles exist too.
    tile->SaveSiblingIndex(static_cast<int32_t>(offer.order) - 1);
    Listen(tile->BuyButtonClick,
           [this](uint16_t index, BasicOfferBehaviour* clicked) { OnOfferBuyButtonClick(index, clicked); });
    createdOffers.push_back(tile);
}

void BankPanelBehaviour::SetupShardsOffer(const Database::BinaryBank& offer) {
    CreateOffer(offer, shardsOfferPrefab, shardsSectionParent.Get(), nullptr);
}

void BankPanelBehaviour::SetOffersOrder() {
    ShopPanelBehaviour::SetOffersOrder();
    for (const Ref<BankOfferBehaviour>& tile : createdOffers) {
        // A reference can be empty here when its tile is already gone, so each one is tested.
        if (tile) tile->SetSiblingIndex();
    }
}

void BankPanelBehaviour::ClearData() {
    ShopPanelBehaviour::ClearData();
    for (const Ref<BankOfferBehaviour>& tile : createdOffers) {
        if (!tile) continue;
        // The listener goes first, so that a tile being destroyed can no longer call into this
        // panel.
        tile->BuyButtonClick.Remove(*this);
        Engine::Destroy(tile->object());
    }
    createdOffers.clear();
}

void BankPanelBehaviour::OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour) {
    Database::BinaryBank pack;
    // An index that the bank table does not know is ignored.
    if (!Database::Shop::Instance().Bank().Get(offerIndex, pack)) return;
    if (pack.type == static_cast<uint8_t>(CurrencyType::Soft)) {
        if (ShopWindowBehaviour* shop = ParentShop()) {
            // Coins are paid for in gems at once, so the player confirms first. Without a parent
            // shop there is no popup, and nothing is bought.
            shop->OpenConfirmBankPurchasePopup(
                pack, offerIndex, offerBehaviour,
                [self = Ref<BankPanelBehaviour>(this)](uint16_t index, BasicOfferBehaviour* tile) {
                    if (self) self->BuyItem(index, tile);
                });
        }
    } else if (pack.type == static_cast<uint8_t>(CurrencyType::Hard)) {
        // Gems go straight on, without the shop's own confirmation.
        BuyItem(offerIndex, offerBehaviour);
    }
}

void BankPanelBehaviour::BuyItem(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour) {
    Database::BinaryBank pack;
    // The pack is read again because the confirmation hands back just the index and the tile.
    if (!Database::Shop::Instance().Bank().Get(offerIndex, pack)) return;
    // The receipt can come much later than the click. The reference lets the tile disappear in the
    // meantime, and BuyOffer accepts a null tile.
    const Ref<BasicOfferBehaviour> tile =
        offerBehaviour ? Ref<BasicOfferBehaviour>(offerBehaviour) : Ref<BasicOfferBehaviour>();
    if (pack.price > 0) {
        // The store manager holds the receipt's pause: a shop closed meanwhile sends it all the same.
        if (IAPManager* store = IAPManager::Instance()) {
            // The pack is captured by copy, as the local one is gone by the time the receipt
            // arrives.
            store->BuyCustomKey(pack.storeKeys.android, *this, [this, pack, tile](const std::string& receipt) {
                BuyOffer(pack, tile.Get(), receipt);
            });
        }
        return;
    }
    // An empty receipt tells BuyOffer that the pack is paid for in gems.
    BuyOffer(pack, tile.Get(), std::string());
}

void BankPanelBehaviour::BuyOffer(const Database::BinaryBank& pack, BasicOfferBehaviour* tile,
                                  const std::string& receipt) {
    pendingOffer = pack;
    pendingOfferBehaviour = tile ? Ref<BasicOfferBehaviour>(tile) : Ref<BasicOfferBehaviour>();
    ProfileInstance* current = profile;
    if (!current) return;
    if (receipt.empty()) {
        // Too few gems lead the player to the gems section and nothing is bought: a price of 100
        // with 80 in stock redirects, with exactly 100 it goes through.
        if (current->Stock().GetCount(CurrencyType::Hard) < pack.hardPrice) {
            if (ShopWindowBehaviour* shop = ParentShop()) shop->RedirectToSection(RedirectMenuSection::BankGems);
            return;
        }
        // Reported for gem payments alone, and after the balance check, so a redirected click is
        // not counted. A pack of 1000 is reported as "soft_1000".
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->InAppPurchase("soft_" + std::to_string(pack.count), "BuySoft", static_cast<int32_t>(pack.count),
                                     pack.hardPrice, "Hard");
        }
    }
    current->BuyFromBank(pack.index, receipt);
    // The particles start right after the command, without waiting for a result.
    CollectOferrsParticles();
}

void BankPanelBehaviour::CollectOferrsParticles() {
    if (pendingOffer && pendingOfferBehaviour) {
        if (const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance()) {
            // Any type other than Soft drops gems.
            const LootCardType type = pendingOffer->type == static_cast<uint8_t>(CurrencyType::Soft)
                                          ? LootCardType::Soft
                                          : LootCardType::Hard;
            particles->Drop(pendingOfferBehaviour->transform().position(), kParticles, type, CardRarity::Common);
        }
    }
    // Both fields are emptied even when nothing was dropped, so one purchase cannot drop its
    // particles twice.
    pendingOffer.reset();
    pendingOfferBehaviour = {};
}

}  // namespace Tarvex::Client

namespace Tarvex::Engine {

void FieldCodec<Client::VFXData>::Read(Client::VFXData& value, const ContentNode& node, LoadContext&) {
    node.AllowKeys({"Name", "VFXPrefab"});
    // A key that is absent leaves its field unchanged.
    if (const ContentNode* name = node.Find("Name")) value.Name = name->AsString();
    if (const ContentNode* prefab = node.Find("VFXPrefab")) value.VFXPrefab = prefab->AsString();
}

}  // namespace Tarvex::Engine
