/*
 * Carries a real-money purchase from the buy call to the store's confirmation. BuyCustomKey
 * records the one pending purchase, ProcessPurchase moves it to held_ when the store reports it,
 * and Update hands the receipt to the view or sends it by SendReceipt. An offer's box goes through
 * claims_, and its claim takes over the confirmation. The rule throughout is that a purchase stays
 * unconfirmed until its receipt, and any box claim tied to it, has been dealt with.
 */
#include "services/store/iap_manager.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/shop_tables.h"
#include "data/database/unit_tables.h"
#include "data/lifetimes.h"
#include "engine/core/log.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {
namespace {

/// The one that lives, for as long as it lives.
IAPManager*& Current() { return Database::ClientLifetime().Of<Database::Held<IAPManager, IAPManager*>>().value; }

// Returns the `index` field of the first record with this key, not its position in the list; when
// two records share a key, the earlier one wins.
template <class Records, class KeyOf>
std::optional<uint16_t> IndexWithKey(const Records& records, const std::string& key, KeyOf keyOf) {
    for (const auto& record : records) {
        if (keyOf(record) == key) return record.index;
    }
    return std::nullopt;
}

}  // namespace

IAPManager::IAPManager(ClientWorld& world, PurchaseStore& store) : world_(world), store_(store) { Current() = this; }

IAPManager::~IAPManager() {
    if (Current() == this) Current() = nullptr;
    // This flag lives outside the manager, so a purchase cut short by the manager's end would
    // otherwise leave it set.
    InPaymentHeld() = false;
}

IAPManager* IAPManager::Instance() { return Current(); }

std::vector<std::string> IAPManager::ProductIds() const {
    std::vector<std::string> ids{battle_pass};
    for (const auto& bank : Database::Shop::Instance().Bank().Values()) {
        if (!bank.storeKeys.android.empty()) ids.push_back(bank.storeKeys.android);
    }
    for (const auto& [index, hero] : Database::Heroes::Instance().List()) {
        if (hero.price.isReal()) ids.push_back(hero.price.store_keys.android);
    }
    const auto offers = world_.Profile().actions().GetActualActionsList(Database::Shop::Instance().Actions(),
                                                                        Database::BattlePass::currentServTime());
    for (const auto& offer : offers.Values()) {
        if (!offer.store_keys.android.empty()) ids.push_back(offer.store_keys.android);
    }
    return ids;
}

void IAPManager::Init() {
    // A start under way counts as well as a finished one, so a second login during it does not
    // start the store twice.
    if (initialized_ || initializing_) return;
    std::vector<std::string> ids = ProductIds();
    for (const auto& id : ids) {
        // The list only grows and holds each key once. ProcessPurchase refuses products that are
        // not in it, so keys from an earlier, failed start remain accepted.
        if (std::find(storeKeys_.begin(), storeKeys_.end(), id) == storeKeys_.end()) storeKeys_.push_back(id);
    }
    // Set before the call: if the store answers from inside Initialize, setting it afterwards
    // would leave it true and block every later Init.
    initializing_ = true;
    store_.Initialize(std::move(ids), *this);
}

std::optional<ProductMetadata> IAPManager::GetItemMetadata(const std::string& storeKey) const {
    if (!initialized_) return std::nullopt;
    return store_.Metadata(storeKey);
}

bool IAPManager::BuyCustomKey(const std::string& key, const Engine::Tracked& owner, ReceiptCallback callback) {
    if (!initialized_) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        return false;
    }
    if (!store_.IsAvailable(key)) {
        Log::Info(
            "BuyProductID - {}: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase.",
            key);
        return false;
    }
    // The callback belongs to this purchase alone; one that started earlier and never finished is forgotten, and
    // its receipt, should it still come, goes to the server by its product's command.
    pending_ = PendingPurchase{key, Engine::Ref<const Engine::Tracked>(&owner), std::move(callback)};
    // The flag and pending_ are both in place before Purchase, so a store that answers from inside
    // the call finds them ready.
    InPaymentHeld() = true;
    Log::Info("Purchasing product asychronously: '{}'", key);
    store_.Purchase(key);
    return true;
}

// The result tells the store whether the purchase is complete: false leaves it unconfirmed, either
// because it was refused or because a later ConfirmPendingPurchase will close it.
bool IAPManager::ProcessPurchase(const StorePurchase& purchase) {
    if (std::find(storeKeys_.begin(), storeKeys_.end(), purchase.productId) == storeKeys_.end()) {
        Log::Error("No such productID in storeKeys. Key: {}", purchase.productId);
        return false;
    }
    std::optional<PendingPurchase> taker;
    if (pending_ && pending_->productId == purchase.productId) {
        taker = std::move(pending_);
        pending_.reset();
        // The payment counts as over once the store has reported it, not after the receipt's
        // pause.
        InPaymentHeld() = false;
    }
    if (taker && taker->owner.Get() && taker->callback) {
        // Kept unconfirmed while it waits: a game that ends meanwhile finds it again at the next start.
        held_.push_back({world_.clock().Milliseconds() + kReceiptDelayMilliseconds, purchase, std::move(*taker)});
        return false;
    }
    // No live view takes it: send it ourselves. Only a receipt that left is confirmed to the store.
    const size_t firstNewClaim = claims_.size();
    if (!SendReceipt(purchase)) return false;
    return ConfirmUnlessClaimed(purchase, firstNewClaim);
}

bool IAPManager::ConfirmUnlessClaimed(const StorePurchase& purchase, size_t firstNewClaim) {
    const auto claim = std::find_if(claims_.begin() + static_cast<std::ptrdiff_t>(firstNewClaim), claims_.end(),
                                    [](const OfferClaim& each) { return each.claimBox && !each.purchase; });
    if (claim == claims_.end()) return true;
    // From here the claim owns the confirmation, and RunOfferClaims gives it when the claim runs.
    claim->purchase = purchase;
    return false;
}

void IAPManager::AfterOfferPurchase(uint16_t offer, bool claimBox, int64_t delayMilliseconds,
                                    const Engine::Tracked& owner, std::function<void()> then) {
    // When a view calls this from its receipt callback, Update finds the new entry right after and
    // ties the purchase to it, provided `claimBox` is true.
    claims_.push_back({world_.clock().Milliseconds() + delayMilliseconds, offer, claimBox,
                       Engine::Ref<const Engine::Tracked>(&owner), std::move(then)});
}

int64_t IAPManager::OfferBoxDelay(const Database::BinaryReward& reward) {
    // A reward of 100 soft and a box waits 2250 ms; a box alone waits 0.
    return reward.soft != 0 || reward.hard != 0 ? kOfferBoxDelayMilliseconds : 0;
}

void IAPManager::RunOfferClaims(int64_t now) {
    // A claim may add another: take the due ones out first.
    std::vector<OfferClaim> due;
    for (auto it = claims_.begin(); it != claims_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = claims_.erase(it);
        } else {
            ++it;
        }
    }
    for (OfferClaim& claim : due) {
        // The claim goes before the confirmation; the other way round, the purchase could be
        // closed with its box never asked for. Neither depends on the owner, only `then` does.
        if (claim.claimBox) world_.Profile().BuyActionLootBox(claim.offer);
        if (claim.purchase) store_.ConfirmPendingPurchase(*claim.purchase);
        if (claim.owner.Get() && claim.then) claim.then();
    }
}

void IAPManager::Update() {
    const int64_t now = world_.clock().Milliseconds();
    // Claims run before receipts, so a claim with no delay that a receipt adds below goes out at
    // the next Update.
    RunOfferClaims(now);
    // Looking at the front is enough: every receipt waits the same 500 ms, so they fall due in the
    // order they came. One reported at 10000 is handed on at 10500.
    while (!held_.empty() && held_.front().due <= now) {
        // Taken out of the list before the callback runs, because a new purchase reported
        // meanwhile would add to held_ and could move its entries.
        HeldReceipt next = std::move(held_.front());
        held_.erase(held_.begin());
        const size_t firstNewClaim = claims_.size();
        // Checked again because the view may have closed during the pause; ProcessPurchase has
        // already made sure that the callback is not empty.
        if (next.taker.owner.Get()) {
            next.taker.callback(next.purchase.receipt);
        } else if (!SendReceipt(next.purchase)) {
            Log::Error("The receipt of {} could not be sent; it stays with the store", next.purchase.productId);
            // The receipt has left held_ but is not confirmed; the loop goes on with the next one.
            continue;
        }
        if (ConfirmUnlessClaimed(next.purchase, firstNewClaim)) store_.ConfirmPendingPurchase(next.purchase);
    }
}

bool IAPManager::SendReceipt(const StorePurchase& purchase) {
    ProfileInstance& profile = world_.Profile();
    const std::string& id = purchase.productId;
    const std::string& receipt = purchase.receipt;
    // The product is looked up in a fixed order: battle pass, bank, special offers, heroes. The
    // first match decides the command, and its result says whether the receipt was sent.
    if (id == battle_pass) return profile.BuyBattlePass(receipt);
    const auto& shop = Database::Shop::Instance();
    if (const auto bank = IndexWithKey(shop.Bank().Values(), id, [](const auto& r) { return r.storeKeys.android; })) {
        return profile.BuyFromBank(*bank, receipt);
    }
    if (const auto offer =
            IndexWithKey(shop.Actions().Values(), id, [](const auto& r) { return r.store_keys.android; })) {
        if (!profile.BuyAction(*offer, receipt)) return false;
        // Nobody shows this offer now: its box is claimed as the shop would, after the same wait.
        Database::BinaryAction action;
        Database::BinaryReward reward;
        if (shop.Actions().Get(*offer, action) && Database::Rewards::Instance().Get(action.treasure, reward) &&
            reward.lootbox != 0) {
            // With no owner and no `then`, only the claim and the confirmation will run. Being
            // added at the end, it is what ConfirmUnlessClaimed finds for this purchase.
            claims_.push_back({world_.clock().Milliseconds() + OfferBoxDelay(reward), *offer, true, {}, {}});
        }
        return true;
    }
    for (const auto& [index, hero] : Database::Heroes::Instance().List()) {
        if (hero.price.isReal() && hero.price.store_keys.android == id) return profile.CreateHero(index, receipt);
    }
    Log::Error("A purchase of {} names no offer; it stays with the store", id);
    return false;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    if (pending_ && pending_->productId == productId) pending_.reset();
    InPaymentHeld() = false;
    Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId, reason);
}

void IAPManager::OnInitialized() {
    Log::Info("OnInitialized: PASS");
    initializing_ = false;
    initialized_ = true;
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
    Log::Info("OnInitializeFailed InitializationFailureReason:{}", reason);
    // initialized_ stays false, so the next Init tries again.
    initializing_ = false;
}

void IAPManager::CompletePurchase(const Database::PlayerPayment& payment) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // A first payment is reported twice, as FirstPayment and as RealPayment; later ones only as
    // RealPayment. The flag is set even without analytics, and SetPayer replaces it at each login.
    if (!isPlayerPayer_) {
        isPlayerPayer_ = true;
        if (analytics) analytics->FirstPayment(payment);
    }
    if (analytics) analytics->RealPayment(payment);
}

void IAPManager::RestorePurchases() {
    if (!initialized_) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

}  // namespace Tarvex::Client
