#pragma once
// The test store's confirmation: names the product, what it grants and its configured price, and
// says plainly that this is a test purchase that charges nothing. "Confirm" completes the
// purchase, "Cancel" fails it.
#include "platform/services/PurchaseService.h"
#include "platform/services/ServicePanel.h"

#include <functional>

namespace platform {

class TestStorePanel : public ServicePanel {
public:
    static TestStorePanel* Open(const ProductInfo& product, std::function<void(bool confirmed)> onChoice);

    void OnclickConfirmPurchase() { Choose(true); }
    void OnclickCancelPurchase() { Choose(false); }

private:
    void Build(const ProductInfo& product);
    void Choose(bool confirmed);
    std::function<void(bool)> onChoice_;
};

// "80000" → "80,000": how the panels write amounts.
std::string GroupedNumber(int value);
// The product's name in the player's language ("10 Gems" → "10 Đá quý", "Pack 2" → "Gói 2").
std::string ProductTitle(const ProductInfo& product);

}  // namespace platform
