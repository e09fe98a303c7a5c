/*
 * Connects the purchase service's events to the player's balance. Buy only starts a purchase; the
 * result comes back later through the handlers that OnEnable adds and OnDisable removes by token.
 * EventSuccess then looks the name up, changes the totals in GameManager, saves, and only
 * afterwards raises the mission event and shows the alert.
 */
#include "services/IapController.h"

#include "core/EventNames.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/util/Log.h"
#include "services/App.h"

#include <array>

using platform::MobileServices;

namespace {

// What each product grants: coins, then gems; whether the shop's mission notice follows.
struct Grant {
    // Compared as a whole string with the name the service reports, so it must match that name
    // exactly, spaces and capitals included.
    const char* product;
    int coins;
    int gems;
    bool missionNotice;
};

// Coins and gems are added together, so "Pack 2" gives 50000 coins and 120 gems from one entry.
constexpr std::array<Grant, 14> kGrants{{
    {"15000 Coins", 15000, 0, true},  {"50000 Coins", 50000, 0, true},   {"90000 Coins", 90000, 0, true},
    {"200000 Coins", 200000, 0, true}, {"450000 Coins", 450000, 0, true}, {"10 Gems", 0, 10, true},
    {"35 Gems", 0, 35, true},          {"60 Gems", 0, 60, true},          {"135 Gems", 0, 135, true},
    {"300 Gems", 0, 300, true},        {"Pack 1", 20000, 15, true},       {"Pack 2", 50000, 120, true},
    {"Pack 3", 80000, 300, true},      {"Pack 4", 120000, 500, true},
}};
// Kept out of kGrants because it sets a flag instead of adding an amount.
constexpr const char* kSupport = "Support";  // the big-coin pack
constexpr int kShopMission = 8;

}  // namespace

void IapController::Init(platform::Transform* parent) {
    App::Iap = this;
    if (parent) transform().SetParent(parent, false);
}

void IapController::Awake() { Products = MobileServices::Purchases().Products(); }

// The handlers for completed and failed purchases capture this, so each token has to be kept until
// OnDisable can remove its handler.
void IapController::OnEnable() {
    auto& store = MobileServices::Purchases();
    completedToken_ = store.purchaseCompleted.Add([this](const std::string& name) { EventSuccess(name); });
    failedToken_ = store.purchaseFailed.Add([this](const std::string& name) { EventFailure(name); });
    restoredToken_ = store.restoreCompleted.Add([](const std::string&) {});
    restoreFailedToken_ = store.restoreFailed.Add([](const std::string&) {});
}

void IapController::OnDisable() {
    // The store is fetched only while the services are initialised; otherwise the removal is
    // skipped.
    if (!MobileServices::IsInitialized()) return;
    auto& store = MobileServices::Purchases();
    store.purchaseCompleted.Remove(completedToken_);
    store.purchaseFailed.Remove(failedToken_);
    store.restoreCompleted.Remove(restoredToken_);
    store.restoreFailed.Remove(restoreFailedToken_);
}

bool IapController::HasNetworkConnection() {
    return platform::Device::InternetReachability() != platform::NetworkReachability::NotReachable;
}

void IapController::Buy(const std::string& productName) {
    if (!HasNetworkConnection()) return;
    auto& store = MobileServices::Purchases();
    if (store.IsInitialized()) {
        store.Purchase(productName);
        return;
    }
    MobileServices::Alert().Show(platform::Device::DisplayName(), platform::Localization::Get("UIText/Purchase_NotInitialized"));
}

std::string IapController::GetPriceOfProduct(const std::string& productName) const {
    auto& store = MobileServices::Purchases();
    if (auto price = store.StorePrice(productName)) return *price;
    // A null result means the name is not configured, and the caller gets an empty string.
    const platform::ProductInfo* product = store.Product(productName);
    return product ? product->price : std::string();
}

void IapController::Restore() { MobileServices::Purchases().RestorePurchases(); }

// Example: "35 Gems" adds 0 coins and 35 gems, saves, then raises the shop mission event with a
// count of 1. "Support" and unknown names leave notice false, so they raise no event.
void IapController::EventSuccess(const std::string& productName) {
    bool notice = false;
    if (productName == kSupport) {
        GameManager::unlockCoinBig = 1;
        // Empty while no shop has set it, and calling an empty std::function throws, hence the
        // test.
        if (refreshOpenShop) refreshOpenShop();
    } else {
        for (const Grant& grant : kGrants) {
            if (productName != grant.product) continue;
            GameManager::totalCoin += grant.coins;
            GameManager::totalGem += grant.gems;
            notice = grant.missionNotice;
            break;
        }
    }
    // At once: the store has taken the player's money, so the grant must not wait for a save point.
    if (!SaveGameController::SaveGame())
        platform::Log::Error("the purchase of '{}' is granted but could not be saved yet; it is kept in memory", productName);
    if (notice) EventManager::TriggerEvent(Events::MissionSystem, kShopMission, 1);
    MobileServices::Alert().Show(platform::Device::DisplayName(),
                                 platform::Localization::Format("UIText/Purchase_Completed", productName));
}

void IapController::EventFailure(const std::string&) {}

void IapController::OnDestroy() {
    // The comparison keeps a dying instance from clearing the pointer after another one has taken
    // its place.
    if (App::Iap == this) App::Iap = nullptr;
}
