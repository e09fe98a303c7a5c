#pragma once
// The in-app purchase service as the game sees it: purchases by product name, the products'
// prices, restoring earlier purchases, and notifications of the outcomes. A phone build puts its
// store's SDK behind this; the desktop build has TestStore. Outcomes are reported on the main
// thread (a store SDK that reports elsewhere must be wrapped to hand them over).
#include "platform/services/ServiceEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A product as configured for the store (assets/services/services.json on desktop): its name is
// its identifier in the store; `price` is the configured price text; `coins`, `gems` and
// `description` (a term key) say what it grants, for the store's own confirmation.
struct ProductInfo {
    std::string name;
    std::string price;
    int coins = 0;
    int gems = 0;
    std::string description;
    std::string title;  // a term key for the product's name as players read it (optional)
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual bool IsInitialized() const = 0;
    // Starts a purchase; its outcome arrives later through purchaseCompleted or purchaseFailed.
    virtual void Purchase(const std::string& productName) = 0;
    virtual void RestorePurchases() = 0;
    // The configured product, or nullptr when no product has that name.
    virtual const ProductInfo* Product(const std::string& productName) const = 0;
    // The price text the store itself reported for the product (localised by the store), when it has.
    virtual std::optional<std::string> StorePrice(const std::string& productName) const = 0;
    virtual std::vector<ProductInfo> Products() const = 0;

    ServiceEvent<std::string> purchaseCompleted;  // product name
    ServiceEvent<std::string> purchaseFailed;
    ServiceEvent<std::string> restoreCompleted;
    ServiceEvent<std::string> restoreFailed;
};

}  // namespace platform
