#pragma once
// The desktop's purchase service: a test store that sells the configured products for nothing.
// A purchase opens an in-game confirmation (TestStorePanel); confirming reports the purchase as
// completed, cancelling as failed, both on the main thread, from the button press. It is
// initialised when it has products and is not told to fail (`--fail purchases`). It reports no
// store prices of its own, so the game shows the configured price texts. Restoring finds nothing
// to restore: a test purchase is not kept by any store.
#include "platform/scene/Object.h"
#include "platform/services/PurchaseService.h"

#include <memory>

namespace platform {

class TestStorePanel;

class TestStore : public PurchaseService {
public:
    explicit TestStore(std::vector<ProductInfo> products);
    ~TestStore() override;

    bool IsInitialized() const override;
    // Refused (reported as failed at once, and logged) when the store is not initialised, the
    // product is unknown or another confirmation is still open.
    void Purchase(const std::string& productName) override;
    void RestorePurchases() override;
    const ProductInfo* Product(const std::string& productName) const override;
    std::optional<std::string> StorePrice(const std::string& productName) const override;
    std::vector<ProductInfo> Products() const override { return products_; }

    bool ConfirmationOpen() const { return panel_.alive(); }

private:
    std::vector<ProductInfo> products_;
    Ref<TestStorePanel> panel_;
    // The panel's callback may outlive the store (a new layer installed while it is open).
    std::shared_ptr<TestStore*> self_ = std::make_shared<TestStore*>(this);
};

}  // namespace platform
