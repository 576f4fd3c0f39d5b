#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/observer_systems.h"
#include "data/database/loot_tables.h"
#include "data/lifetimes.h"
#include "data/wire/observer_records.h"
#include "engine/core/ref.h"
#include "services/store/purchase_store.h"

namespace Tarvex::Client {

class ClientWorld;

/// The client's side of real-money purchases.
///
/// A view starts a purchase for one product and is handed that product's receipt alone, 0.5 s of game time after the
/// store reported it (the shop's short pause before it sends the purchase), if the view still lives then; the
/// receipt goes to the observer server by the view's own command. The manager holds that pause, not the view, so
/// that closing the shop during it loses nothing: a purchase with no live view to take it (the view closed, or the
/// purchase was left unconfirmed by an earlier run) is sent to the server here, by the command its product implies.
/// The store is told the purchase is complete once its receipt has left, or for a special offer with a box once the
/// box's claim has left too (a purchase still waiting when the game ends is delivered again at the next start, and
/// the server, which takes a receipt once, then only gives the box still owed); the server's validation comes later,
/// as a payment result, which CompletePurchase reports.
class IAPManager : public PurchaseListener {
public:
    static constexpr const char* battle_pass = "zi_ze_4.99";
    /// How long a receipt waits before its view takes it.
    static constexpr int64_t kReceiptDelayMilliseconds = 500;
    /// How long a special offer's box waits behind the flight of the offer's currencies before it is claimed.
    static constexpr int64_t kOfferBoxDelayMilliseconds = 2250;
    using ReceiptCallback = std::function<void(const std::string& receipt)>;

    /// `world` and `store` must outlive the manager.
    IAPManager(ClientWorld& world, PurchaseStore& store);
    ~IAPManager() override;

    static IAPManager* Instance();
    /// True while a store purchase is under way; the observer watchdog then neither counts focus nor reloads.
    static bool InPayment() { return InPaymentHeld(); }

    /// Registers the products and starts the store, unless it is initialised already. After every authorisation.
    void Init();
    bool IsInitialized() const { return initialized_; }
    void SetPayer(bool payer) { isPlayerPayer_ = payer; }
    bool isPlayerPayer() const { return isPlayerPayer_; }

    std::optional<ProductMetadata> GetItemMetadata(const std::string& storeKey) const;
    std::optional<ProductMetadata> GetBattlePassMetadata() const { return GetItemMetadata(battle_pass); }

    /// `callback` runs once with the receipt of `key`, 0.5 s after the store reported it, if `owner` lives then
    /// (otherwise the receipt is sent by its product's command). False when the purchase did not start.
    bool BuyCustomKey(const std::string& key, const Engine::Tracked& owner, ReceiptCallback callback);
    bool BuyBattlePass(const Engine::Tracked& owner, ReceiptCallback callback) {
        return BuyCustomKey(battle_pass, owner, std::move(callback));
    }
    /// A special offer was sent with its receipt: `delayMilliseconds` later the claim of its box goes to the server
    /// when `claimBox` (whoever is left to see it), and then `then` runs if `owner` still lives.
    void AfterOfferPurchase(uint16_t offer, bool claimBox, int64_t delayMilliseconds, const Engine::Tracked& owner,
                            std::function<void()> then);
    /// The delay before a paid offer's box is claimed: kOfferBoxDelayMilliseconds when currencies fly first, else 0.
    static int64_t OfferBoxDelay(const Database::BinaryReward& reward);
    /// The observer server validated a payment: FirstPayment for a first-time payer, then RealPayment.
    void CompletePurchase(const Database::PlayerPayment& payment);
    /// Restoring is an Apple-platform feature; here it only logs that it is not supported.
    void RestorePurchases();

    const std::vector<std::string>& storeKeys() const { return storeKeys_; }

    /// Hands on the receipts whose pause is over; every frame.
    void Update();

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    bool ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;

private:
    struct PendingPurchase {
        std::string productId;
        Engine::Ref<const Engine::Tracked> owner;
        ReceiptCallback callback;
    };

    struct HeldReceipt {
        int64_t due = 0;
        StorePurchase purchase;
        PendingPurchase taker;
    };

    struct OfferClaim {
        int64_t due = 0;
        uint16_t offer = 0;
        bool claimBox = false;
        Engine::Ref<const Engine::Tracked> owner;
        std::function<void()> then;
        /// The purchase that owes the box, confirmed to the store once the claim has gone.
        std::optional<StorePurchase> purchase;
    };

    std::vector<std::string> ProductIds() const;
    /// Confirms `purchase` to the store, unless a box claim queued from `firstNewClaim` on is for it: the claim
    /// then confirms it when it goes. True when confirmed now.
    bool ConfirmUnlessClaimed(const StorePurchase& purchase, size_t firstNewClaim);
    /// Claims the boxes whose wait is over.
    void RunOfferClaims(int64_t now);
    /// Sends the receipt with the command that its product implies; false for a product no offer names.
    bool SendReceipt(const StorePurchase& purchase);

    ClientWorld& world_;
    PurchaseStore& store_;
    std::vector<std::string> storeKeys_;
    std::optional<PendingPurchase> pending_;
    std::vector<HeldReceipt> held_;
    std::vector<OfferClaim> claims_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool isPlayerPayer_ = false;
    /// A purchase is on its way, for as long as the client runs: the flow does not reload during one.
    static bool& InPaymentHeld() { return ObserverReachableSystem::PurchaseInProgress(); }
};

}  // namespace Tarvex::Client
