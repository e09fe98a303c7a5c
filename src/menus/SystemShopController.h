#pragma once
// The shop of the shop tab ("UIMain/systemShop"): pages behind tab buttons — the support items
// (page 0, with the one-time "Support" pack that brings 10-coin pieces), coin packs (page 1, the
// coin "+" button), gem packs (page 2, the gem "+" button) and combined packs (page 3).
//
// Packs are bought with real money through the purchase service (App::Iap): the shop only names the
// product; what it grants, the mission it counts and the save happen when the store reports the
// purchase completed (IapController), also when the shop has been closed meanwhile. The support
// items are upgraded with coins, paid directly (a shop upgrade is not a mission-7 payment), from
// level 1 to 5; each shows what it does in a stage at its level and the next, from the numbers the
// stage's power-ups use (SupportItemStats).
//
// The panel slides in from the left and out again when closed; the menu hides its "+" buttons
// while the shop is open.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

class MainController;

class SystemShopController : public platform::Component {
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr float kSlideOut = 0.25f;
    static constexpr float kOutX = -1500.f;
    static constexpr int kMaxLevel = 5;
    static constexpr int kItems = 7;
    // Pages.
    static constexpr int kPageItems = 0;
    static constexpr int kPageCoins = 1;
    static constexpr int kPageGems = 2;
    static constexpr int kPagePacks = 3;
    static constexpr int kPages = 4;

    // Store product names, by button index.
    static constexpr std::array<const char*, 5> kCoinProducts{"15000 Coins", "50000 Coins", "90000 Coins",
                                                              "200000 Coins", "450000 Coins"};
    static constexpr std::array<const char*, 5> kGemProducts{"10 Gems", "35 Gems", "60 Gems", "135 Gems", "300 Gems"};
    static constexpr std::array<const char*, 4> kComboProducts{"Pack 1", "Pack 2", "Pack 3", "Pack 4"};
    static constexpr const char* kSupportProduct = "Support";
    static constexpr const char* kClickSkill = "ClickSkill";

    // Built-in tables (set when the panel is created): the coin price of an upgrade by the item's
    // current level, and what the packs hold (for their labels; the grant is the purchase
    // service's).
    std::array<int, 6> priceCoinSup{};
    std::array<int, 5> numberCoin{};
    std::array<int, 5> numberGem{};
    std::array<int, 4> numberGemCombo{};
    std::array<int, 4> numberCoinCombo{};

    // ---- configured ---------------------------------------------------------------------------
    int idShop = 0;  // page to open (also set by InitParam)
    std::vector<platform::Ref<platform::Image>> clipProgressSup;  // per item: level bar
    std::vector<platform::Ref<platform::Text>> textPriceSup;      // per item: price
    std::vector<platform::Ref<platform::Text>> textStatSup;       // per item: what it does now and next
    std::vector<platform::Ref<platform::GameObject>> maxSup;      // per item: the "max" mark at level 5
    std::vector<platform::Ref<platform::Text>> textCoins, textGem, textCombo;  // pack labels
    platform::Ref<platform::GameObject> buttonBuyBigCoin;
    std::vector<platform::Ref<platform::GameObject>> buttonUpgradeSup;
    std::vector<platform::Ref<platform::GameObject>> btnOn, btnOFF;  // per page: the tab's looks
    std::vector<platform::Ref<platform::GameObject>> systemAll;     // the pages
    platform::Ref<platform::RectTransform> board;

    // ---- set by InitParam ---------------------------------------------------------------------
    platform::Ref<platform::GameObject> pointParent;
    platform::Ref<MainController> main;

    void InitParam(platform::Transform* pointMid, MainController* menu, int page);

    void OnclickBtnAll(int id);
    // Page `id` and its tab selected, the others hidden (OnclickBtnAll without the button sound).
    void ShowPage(int id);
    void OnclickBuyShopCoin(int id);
    void OnclickBuyShopGem(int id);
    void OnclickBuyCombo(int id);
    void OnclickBuyBigCoin();
    void UpgradeItemSupport(int idSup);
    void OnclickClose();

    // The store's report of "Support" (through the purchase service, with or without a shop open).
    static void BuyBigCoinSuccess();

    void SetShopSup();
    void SetCoinBig();
    void SetText();
    // What item `idSup` does in a stage at its level, and at the next one unless it is the last.
    static std::string StatText(int idSup);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Buy(const char* product);
};
