#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tarvex::Client {

/// What the store tells of a product.
struct ProductMetadata {
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
    float localizedPrice = 0;
};

/// A paid product as the store hands it over.
struct StorePurchase {
    std::string productId;
    std::string receipt;
};

/// What the store calls back, on the main thread.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    /// True completes the purchase: the store forgets it. False keeps it, to be delivered again at the next start.
    virtual bool ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
};

/// The platform store's in-app purchase service: consumable products, bought one at a time.
class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;

    /// Registers the products and starts; the listener hears the outcome, then every purchase still unconfirmed.
    virtual void Initialize(std::vector<std::string> productIds, PurchaseListener& listener) = 0;
    virtual std::optional<ProductMetadata> Metadata(const std::string& productId) const = 0;
    /// Registered and on sale.
    virtual bool IsAvailable(const std::string& productId) const = 0;
    /// Starts the store's own purchase dialog.
    virtual void Purchase(const std::string& productId) = 0;
    /// Completes a purchase that the listener kept (its ProcessPurchase answered false): the store forgets it.
    virtual void ConfirmPendingPurchase(const StorePurchase& purchase) = 0;
};

}  // namespace Tarvex::Client
