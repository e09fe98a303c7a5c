#pragma once
// The game's side of the purchase service (platform::PurchaseService): starts purchases by
// product name and, when the service reports one completed, grants what the product stands for
// and confirms it with a native alert. Reached as App::Iap.
//
// A grant is saved at once (not at the next scene change), so a purchase is never lost to a crash
// or a kill right after it; the shop's mission notice follows the grant.
#include "platform/scene/Persistent.h"
#include "platform/services/PurchaseService.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Transform;
}

class IapController : public platform::Persistent<IapController> {
public:
    // Every product configured in the purchase service, taken when the component is created.
    std::vector<platform::ProductInfo> Products;

    // The open shop sets this while it shows its big-coin button (and clears it when it closes):
    // a completed "Support" purchase calls it so the button hides at once.
    static inline std::function<void()> refreshOpenShop;

    // Stores itself as App::Iap and becomes a child of parent.
    void Init(platform::Transform* parent);

    // No network: nothing. Service initialised: starts the purchase (the outcome comes through the
    // handlers). Otherwise: an alert that purchases are not available.
    void Buy(const std::string& productName);
    // The store's price text when the store reported one, else the configured price; empty for
    // an unknown product.
    std::string GetPriceOfProduct(const std::string& productName) const;
    void Restore();
    static bool HasNetworkConnection();

    // A completed purchase: the grant of the product table (nothing for an unknown name), saved,
    // then the completion alert, for every name.
    void EventSuccess(const std::string& productName);
    void EventFailure(const std::string& productName);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Clears App::Iap when it names this one.
    void OnDestroy() override;

private:
    int completedToken_ = 0, failedToken_ = 0, restoredToken_ = 0, restoreFailedToken_ = 0;
};
