/*
 * Sells the configured products through a confirmation panel and reports outcomes by raising
 * events. Purchase either refuses at once or opens the panel, whose callback raises completed or
 * failed once the player has chosen. That callback reaches the store only through the shared self_
 * pointer, because it may run after the store is gone.
 */
#include "platform/services/TestStore.h"

#include "platform/services/ServiceSwitches.h"
#include "platform/services/TestStorePanel.h"
#include "platform/util/Log.h"

namespace platform {

TestStore::TestStore(std::vector<ProductInfo> products) : products_(std::move(products)) {}

// Clearing self_ before closing the panel means that a callback still held elsewhere finds no
// store and returns.
TestStore::~TestStore() {
    *self_ = nullptr;
    if (TestStorePanel* panel = panel_.get()) panel->Close();
}

bool TestStore::IsInitialized() const { return !products_.empty() && !ServiceSwitches::Failures().purchases; }

void TestStore::Purchase(const std::string& productName) {
    const ProductInfo* product = Product(productName);
    std::string refusal;
    if (!IsInitialized()) refusal = "the store is not initialised";
    else if (!product) refusal = "the store has no such product (see assets/services/services.json)";
    else if (panel_) refusal = "another purchase is waiting for its confirmation";
    if (!refusal.empty()) {
        Log::Warning("test store: the purchase of '{}' failed: {}", productName, refusal);
        // Raised inside the call, so the handlers run before Purchase returns.
        purchaseFailed.Raise(productName);
        return;
    }
    Log::Info("test store: confirming the purchase of '{}' ({}, nothing is charged)", productName, product->price);
    std::weak_ptr<TestStore*> self = self_;
    // productName is captured by value because the caller's string may be gone by the time the
    // player chooses.
    panel_ = TestStorePanel::Open(*product, [self, productName](bool confirmed) {
        auto store = self.lock();
        if (!store || !*store) return;
        Log::Info("test store: the purchase of '{}' {}", productName, confirmed ? "completed" : "was cancelled");
        if (confirmed) (*store)->purchaseCompleted.Raise(productName);
        else (*store)->purchaseFailed.Raise(productName);
    });
}

void TestStore::RestorePurchases() {
    if (!IsInitialized()) {
        restoreFailed.Raise(std::string());
        return;
    }
    Log::Info("test store: nothing to restore (test purchases are not kept by a store)");
    restoreCompleted.Raise(std::string());
}

// The pointer leads into products_, which does not change after construction, so it stays valid as
// long as the store does. With duplicate names the first entry wins.
const ProductInfo* TestStore::Product(const std::string& productName) const {
    for (const ProductInfo& p : products_)
        if (p.name == productName) return &p;
    return nullptr;
}

std::optional<std::string> TestStore::StorePrice(const std::string&) const { return std::nullopt; }

}  // namespace platform
