#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "services/store/purchase_store.h"

namespace Tarvex::Client {

/// Asks the player to buy or cancel; `answer` runs once, true for buy.
class PurchaseDialog {
public:
    virtual ~PurchaseDialog() = default;
    virtual void Ask(const std::string& productId, const ProductMetadata& product,
                     std::function<void(bool)> answer) = 0;
};

/// The store of this platform, for testing: no money moves. Every product is on sale at the price its id ends in
/// ("zi_ze_4.99" costs 4.99 USD, others 0.99), under the title that `titleOf` gives its id (the id itself without one).
/// A bought product's receipt is kept in a file until the listener completes it, so that a purchase paid but not
/// confirmed is delivered again at the next start.
class TestStore : public PurchaseStore {
public:
    static constexpr std::string_view kFileName = "test_store_pending.tsv";
    static constexpr std::string_view kStoreName = "TestStore";

    using TitleOf = std::function<std::string(const std::string& productId)>;

    /// `dialog` may be null: then every purchase is cancelled. It must outlive the store.
    TestStore(std::filesystem::path pendingFile, PurchaseDialog* dialog, TitleOf titleOf = {});

    void Initialize(std::vector<std::string> productIds, PurchaseListener& listener) override;
    std::optional<ProductMetadata> Metadata(const std::string& productId) const override;
    bool IsAvailable(const std::string& productId) const override;
    void Purchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StorePurchase& purchase) override;

    /// The purchases paid and not yet completed, by transaction id.
    const std::map<std::string, StorePurchase>& Unconfirmed() const { return unconfirmed_; }

private:
    void Deliver(const std::string& transaction);
    void Load();
    void Save() const;

    std::filesystem::path file_;
    PurchaseDialog* dialog_;
    TitleOf titleOf_;
    /// Ends with the store: an answer that comes after (a dialog torn down at shutdown cancels) finds it empty.
    Engine::Tracked lifetime_;
    PurchaseListener* listener_ = nullptr;
    std::vector<std::string> products_;
    std::map<std::string, StorePurchase> unconfirmed_;
    uint64_t nextTransaction_ = 1;
};

}  // namespace Tarvex::Client
