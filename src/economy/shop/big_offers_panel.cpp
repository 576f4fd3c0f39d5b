/*
 * Shows the special offers that are on sale at the current server time and sells them through the
 * store. InitData places a tile for each offer, and the tile builds its own reward items. A click
 * passes through BuyItem to the store, whose receipt starts BuyOffer; CollectOferrsParticles then
 * drops the currencies and either shows the loot box at once or waits for AfterOfferWait. The
 * pending offer, its tile and binaryReward carry the purchase across that wait. BuyOffer sets
 * clickLocked, and the next InitData that finds a profile clears it.
 */
#include "economy/shop/big_offers_panel.h"

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "economy/shop/shop_window.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/store/iap_manager.h"
#include "widgets/picture.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

namespace {

/// Special offers always name the first arena.
constexpr const char* kOfferArena = "1";
/// The rectangle that the layouts of types 1 and 2 take.
constexpr size_t kWideRectangle = 2;

}  // namespace

// ---- A reward item ----

void BigOffersItemBechaviour::Describe(Engine::Schema<BigOffersItemBechaviour>& s) {
    s.Field("amount", &BigOffersItemBechaviour::amount);
    s.Field("mainImage", &BigOffersItemBechaviour::mainImage);
    s.Field("content", &BigOffersItemBechaviour::content);
}

void BigOffersItemBechaviour::SetAmount(const std::string& text) {
    if (amount) amount->SetText("X" + text);
}

void BigOffersItemBechaviour::SetImage(const std::string& imageName) {
    const VisualContent* visual = VisualContent::Instance();
    // The name is completed with the same atlas prefix that the bank's tiles use.
    if (mainImage && visual) ShowPicture(*mainImage, visual->BankCurrenciesAtlas + imageName);
}

void BigOffersItemBechaviour::SetChest(const Database::BinaryLoot& loot, float scale) {
    // The box takes the place of the flat picture, so the picture is hidden even before the box is
    // there.
    if (mainImage) mainImage->object().SetActive(false);
    Object* parent = content ? content.Get() : &object();
    // Both ways of making the box below end here. The loot and the scale are captured by copy,
    // because an asset request can finish after SetChest has returned.
    const auto shown = [this, loot, scale](const Ref<Object>& made) {
        if (!made) return;
        boxView = made->Get<LootBoxViewBehaviour>();
        // A template without the view leaves boxView empty, and the box is then not initialised or
        // scaled.
        if (!boxView) return;
        boxView->Init(BoxState::Opening, loot);
        boxView->SetScaleMultiplier(scale);
    };
    ClientWorld* world = ClientWorld::Instance();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    // Without a client world or its assets, the box is made from the templates within this call.
    if (!assets) {
        shown(runtime().templates().Instantiate(LootBoxAddress(loot), parent));
        return;
    }
    Engine::AssetRequest request = assets->Instantiate(LootBoxAddress(loot), parent);
    // The handler is added with this item as its owner. A failed load leaves the item without a
    // box.
    request->Completed.Add(*this, [shown](const Engine::AssetOperation& done) {
        if (!done.failed()) shown(done.object());
    });
}

void BigOffersItemBechaviour::Clear() {
    if (boxView) Engine::Destroy(boxView->object());
    // The reference is dropped along with the object, so a later SetChest starts from an empty
    // view.
    boxView = {};
}

// ---- An offer's tile ----

void BigOffersOfferBehaviour::Describe(Engine::Schema<BigOffersOfferBehaviour>& s) {
    s.Field("title", &BigOffersOfferBehaviour::title);
    s.Field("buyButton", &BigOffersOfferBehaviour::buyButton);
    s.Field("buyButtonText", &BigOffersOfferBehaviour::buyButtonText);
    s.Field("arena", &BigOffersOfferBehaviour::arena);
    s.Field("rewardParents", &BigOffersOfferBehaviour::rewardParents);
    s.Field("itemPrefab", &BigOffersOfferBehaviour::itemPrefab);
}

void BigOffersOfferBehaviour::SetArena(const std::string& text) {
    if (arena) arena->SetText(Database::Locales::Get("locale:712") + " " + text);
}

BigOffersItemBechaviour* BigOffersOfferBehaviour::MakeItem(size_t parent) {
    // Places are set up in the template, so an index past the list or an empty entry is logged and
    // gives null. CreateItems then leaves that item out and goes on with the next.
    if (parent >= rewardParents.size() || !rewardParents[parent]) {
        Engine::Log::Warning("the offer tile has no reward place {}", parent);
        return nullptr;
    }
    const Ref<Object> made = runtime().templates().Instantiate(itemPrefab, rewardParents[parent].Get());
    const Ref<BigOffersItemBechaviour> item =
        made ? made->Get<BigOffersItemBechaviour>() : Ref<BigOffersItemBechaviour>();
    if (!item) {
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the offer item template '{}' has no BigOffersItemBechaviour", itemPrefab);
        return nullptr;
    }
    // Kept so that ClearData can destroy the item.
    createdItems.push_back(item);
    return item.Get();
}

void BigOffersOfferBehaviour::CreateItems(const Database::BinaryReward& reward) {
    // Rewards fill the places in a fixed order of box, coins, gems, without gaps for absent ones.
    // Box, coins and gems take places 0, 1 and 2; coins and gems alone take 0 and 1. The counter
    // also moves on when MakeItem fails, so later rewards do not slide into the failed place.
    size_t next = 0;
    Database::BinaryLoot loot;
    // A loot box id that the loot table does not know gives no item and uses up no place.
    if (reward.lootbox != 0 && Database::Loots::Instance().Get(reward.lootbox, loot)) {
        if (BigOffersItemBechaviour* item = MakeItem(next++)) {
            item->SetAmount("1");
            // The chest's other scale applies when both currencies stand beside it; a box with
            // coins alone keeps kChestScale.
            const bool both = reward.soft != 0 && reward.hard != 0;
            item->SetChest(loot, both ? kChestScaleWithCurrencies : kChestScale);
            // The panel reads itemLootBox to open the box after the purchase, and itemCoin and
            // itemHard as the points where particles start.
            itemLootBox = Ref<BigOffersItemBechaviour>(item);
        }
    }
    if (reward.soft != 0) {
        if (BigOffersItemBechaviour* item = MakeItem(next++)) {
            item->SetAmount(std::to_string(reward.soft));
            item->SetImage(IMAGE_SOFT);
            itemCoin = Ref<BigOffersItemBechaviour>(item);
        }
    }
    if (reward.hard != 0) {
        if (BigOffersItemBechaviour* item = MakeItem(next++)) {
            item->SetAmount(std::to_string(reward.hard));
            item->SetImage(IMAGE_HARD);
            itemHard = Ref<BigOffersItemBechaviour>(item);
        }
    }
}

void BigOffersOfferBehaviour::ClearData() {
    for (const Ref<BigOffersItemBechaviour>& item : createdItems) {
        if (item) Engine::Destroy(item->object());
    }
    createdItems.clear();
}

// ---- The panel ----

void BigOffersPanelBehaviour::Describe(Engine::Schema<BigOffersPanelBehaviour>& s) {
    DescribePanel(s);
    s.Field("bigOffersPrefabs", &BigOffersPanelBehaviour::bigOffersPrefabs);
    s.Field("bigOffersSectionsPrefabs", &BigOffersPanelBehaviour::bigOffersSectionsPrefabs);
}

void BigOffersPanelBehaviour::InitData() {
    ShopPanelBehaviour::InitData();
    // Empties the list without destroying the tiles, which is why ReDrawPanel calls ClearData
    // first.
    createdOffers.clear();
    ProfileInstance* current = profile;
    // Without a profile the offers on sale cannot be worked out, so the panel stays empty.
    if (!current) return;
    // The profile filters the shop's actions by server time, so the device's clock does not decide
    // what is on sale.
    const auto onSale = current->actions().GetActualActionsList(Database::Shop::Instance().Actions(),
                                                                Database::BattlePass::currentServTime());
    // Counts the offers of type 0 and serves as their rectangle index.
    uint8_t k = 0;
    for (const Database::BinaryAction& action : onSale.Values()) {
        Database::BinaryReward reward;
        // An offer whose reward is not in the table still gets a tile, with no items on it.
        if (!Database::Rewards::Instance().Get(action.treasure, reward)) reward = {};
        const auto rectangle = [this](size_t at) -> Object* {
            return at < bigOffersSectionsPrefabs.size() ? bigOffersSectionsPrefabs[at].Get() : nullptr;
        };
        switch (action.type) {
            case 0:
                // More offers of the first layout than places: the rest are not shown.
                if (Object* place = rectangle(k); place && bigOffersPrefabs.size() > 0) {
                    CreateOffer(action, bigOffersPrefabs[0], place, reward);
                }
                // The count moves on even when the tile was not made, so an empty rectangle is
                // skipped and does not stop the offers after it.
                k = static_cast<uint8_t>(k + 1);
                break;
            case 1:
            case 2:
                // The type doubles as the template's index: type 1 takes bigOffersPrefabs[1] and
                // type 2 takes bigOffersPrefabs[2], both in the same rectangle. The size test
                // keeps a short list from being read past its end.
                if (Object* place = rectangle(kWideRectangle); place && bigOffersPrefabs.size() > action.type) {
                    CreateOffer(action, bigOffersPrefabs[action.type], place, reward);
                }
                break;
            default: break;
        }
    }
    // Ends the lock that BuyOffer set, now that fresh tiles stand in place of the bought one.
    clickLocked = false;
    RebuildLayout();
}

void BigOffersPanelBehaviour::CreateOffer(const Database::BinaryAction& action, const std::string& prefab,
                                          Object* rectangle, const Database::BinaryReward& reward) {
    const Ref<Object> made = runtime().templates().Instantiate(prefab, rectangle);
    const Ref<BigOffersOfferBehaviour> tile =
        made ? made->Get<BigOffersOfferBehaviour>() : Ref<BigOffersOfferBehaviour>();
    if (!tile) {
        // An object without the tile behaviour is removed at once, so it does not stay in the
        // rectangle.
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the special offer template '{}' has no BigOffersOfferBehaviour", prefab);
        return;
    }
    // Named by its offer, so that tiles of one template tell apart.
    made->SetName("Offer" + std::to_string(action.index));
    tile->SetTitle(action.title);
    tile->SetArena(kOfferArena);
    tile->CreateItems(reward);
    tile->SetOfferIndex(action.index);
    // One price is shown, the first that is set: coins, then gems, then the store's localized
    // price. When the store does not know the product, the text is empty.
    if (action.price.soft >= 1) {
        tile->SetBuyButtonText(std::to_string(action.price.soft));
    } else if (action.price.hard >= 1) {
        tile->SetBuyButtonText(std::to_string(action.price.hard));
    } else {
        const IAPManager* store = IAPManager::Instance();
        const auto product = store ? store->GetItemMetadata(action.store_keys.android) : std::nullopt;
        tile->SetBuyButtonText(product ? product->localizedPriceString : std::string());
    }
    Listen(tile->BuyButtonClick,
           [this](uint16_t index, BasicOfferBehaviour* clicked) { OnOfferBuyButtonClick(index, clicked); });
    createdOffers.push_back(tile);
}

void BigOffersPanelBehaviour::OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour) {
    Database::BinaryAction offer;
    if (!Database::Shop::Instance().Actions().Get(offerIndex, offer)) return;
    // An offer priced in game currency is not sold here.
    if (offer.price.soft > 0 || offer.price.hard > 0) return;
    BuyItem(offerIndex, offerBehaviour);
}

void BigOffersPanelBehaviour::BuyItem(uint16_t offerIndex, BasicOfferBehaviour* tile) {
    Database::BinaryAction offer;
    // After a receipt the lock stays on until the panel is filled again, so the same tiles cannot
    // start another purchase while the reward is being shown.
    if (clickLocked || !Database::Shop::Instance().Actions().Get(offerIndex, offer)) return;
    IAPManager* store = IAPManager::Instance();
    if (!store) return;
    // The button's event hands over the base tile. A tile of another kind becomes null, and the
    // purchase goes on without particles or a box to show.
    auto* offerTile = dynamic_cast<BigOffersOfferBehaviour*>(tile);
    const Ref<BigOffersOfferBehaviour> kept =
        offerTile ? Ref<BigOffersOfferBehaviour>(offerTile) : Ref<BigOffersOfferBehaviour>();
    // The offer and the tile's reference are captured by copy, as both have to last until the
    // receipt comes.
    store->BuyCustomKey(offer.store_keys.android, *this,
                        [this, offer, kept](const std::string& receipt) { BuyOffer(offer, kept, receipt); });
}

void BigOffersPanelBehaviour::BuyOffer(const Database::BinaryAction& offer, const Ref<BigOffersOfferBehaviour>& tile,
                                       const std::string& receipt) {
    pendingOffer = offer;
    clickLocked = true;
    pendingOfferBehaviour = tile;
    // The receipt stands for a finished payment, so when the panel holds no profile the world's is
    // used to pass it on.
    ProfileInstance* current = profile                   ? profile
                               : ClientWorld::Instance() ? &ClientWorld::Instance()->Profile()
                                                         : nullptr;
    if (!current) return;
    // The purchase goes out before any reward is shown or any loot box claimed.
    current->BuyAction(offer.index, receipt);
    CollectOferrsParticles();
}

void BigOffersPanelBehaviour::CollectOferrsParticles() {
    if (!pendingOffer) return;
    Database::BinaryReward reward;
    if (!Database::Rewards::Instance().Get(pendingOffer->treasure, reward)) return;
    // Kept for AfterOfferWait, which runs later and needs to know whether a box was part of the
    // offer.
    binaryReward = reward;
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    // Particles start at the item that shows the currency; a missing item or a missing particle
    // widget just means no drop.
    const auto drop = [&](const Ref<BigOffersItemBechaviour>& item, LootCardType type) {
        if (particles && item) particles->Drop(item->transform().position(), kParticles, type, CardRarity::Common);
    };
    if (pendingOfferBehaviour) {
        if (reward.soft != 0) drop(pendingOfferBehaviour->itemCoin, LootCardType::Soft);
        if (reward.hard != 0) drop(pendingOfferBehaviour->itemHard, LootCardType::Hard);
    }
    const bool currencies = reward.soft != 0 || reward.hard != 0;
    // With a box alone there are no particles to wait for, so the box is claimed and opened
    // straight away. With currencies too, the claim is left to the store call below, and the box
    // opens after the delay.
    if (reward.lootbox != 0 && !currencies) {
        if (ProfileInstance* current = profile) current->BuyActionLootBox(pendingOffer->index);
        CollectLootBox();
        return;
    }
    if (!currencies) return;
    // The claim and the wait belong to the store manager, which outlives this panel: leaving the shop meanwhile
    // still claims the box.
    if (IAPManager* store = IAPManager::Instance()) {
        // The second argument says whether a box has to be claimed: true for 500 coins and a box,
        // false for 500 coins alone.
        store->AfterOfferPurchase(pendingOffer->index, reward.lootbox != 0, IAPManager::kOfferBoxDelayMilliseconds,
                                  *this, [this] { AfterOfferWait(); });
    }
}

void BigOffersPanelBehaviour::AfterOfferWait() {
    // A box is opened without redrawing, because the redraw would destroy the tile that holds it.
    if (binaryReward && binaryReward->lootbox != 0) {
        CollectLootBox();
        return;
    }
    // The player may have left during the wait, and a hidden panel is not rebuilt.
    if (!object().activeInHierarchy()) return;
    ReDrawPanel();
    ProfileInstance* current = profile;
    ShopWindowBehaviour* shop = ParentShop();
    if (!current || !shop || !CurrentWindowIs<ShopWindowBehaviour>()) return;
    // The list is asked for again after the purchase. If nothing is on sale any more, the panel
    // closes instead of standing empty, provided that the shop is still the current window.
    const auto onSale = current->actions().GetActualActionsList(Database::Shop::Instance().Actions(),
                                                                Database::BattlePass::currentServTime());
    if (onSale.empty()) shop->CustomPanelClose<BigOffersPanelBehaviour>();
}

void BigOffersPanelBehaviour::CollectLootBox() {
    // Only the show: the claim has gone. A tile that the closed shop destroyed shows nothing.
    if (!pendingOfferBehaviour || !pendingOfferBehaviour->itemLootBox || !object().activeInHierarchy()) return;
    LootBoxViewBehaviour* box = pendingOfferBehaviour->itemLootBox->GetLootBoxView();
    ShopWindowBehaviour* shop = ParentShop();
    if (!box || !shop) return;
    // The loot is copied out first, so that Init does not read its argument from the view it is
    // setting up.
    const Database::BinaryLoot loot = box->BinaryData;
    box->Init(BoxState::Opening, loot);
    shop->OpenLootBoxWindow(box);
}

void BigOffersPanelBehaviour::ReDrawPanel() {
    // The order matters: InitData forgets the old tiles, so after it they could no longer be
    // destroyed here.
    ClearData();
    InitData();
}

void BigOffersPanelBehaviour::ClearData() {
    ShopPanelBehaviour::ClearData();
    for (const Ref<BigOffersOfferBehaviour>& tile : createdOffers) {
        if (!tile) continue;
        // The tile destroys its reward items first, then the listener is removed, and the tile
        // itself goes last.
        tile->ClearData();
        tile->BuyButtonClick.Remove(*this);
        Engine::Destroy(tile->object());
    }
    createdOffers.clear();
}

}  // namespace Tarvex::Client
