/*
 * Shows the shop's pages, fills their labels, sells item upgrades for coins and passes pack
 * purchases to the purchase service. Awake fills the price and pack tables that Start then reads,
 * and InitParam has to run before Start for its page to be the one opened. Item levels, coins and
 * the "Support" flag live in GameManager, so the Set methods redraw from there and hold no state
 * of their own. While the shop is open, a hook in IapController lets a completed purchase refresh
 * the "Support" button.
 */
#include "menus/SystemShopController.h"

#include "core/GameManager.h"
#include "gameplay/pickups/SupportItemStats.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/util/Log.h"
#include "services/AnalyticsController.h"
#include "services/App.h"
#include "services/IapController.h"

#include <fmt/format.h>

namespace {

constexpr const char* kNumberCoin = "UIText/Shop_NumberCoin";
constexpr const char* kNumberGem = "UIText/Shop_NumberGem";
constexpr const char* kSeconds = "UIText/Unit_Seconds";

// The configured lists may be shorter than the tables they are used with, so indexes are tested
// against each list separately. Negative indexes fail too.
template <class T> bool InRange(int i, const T& table) { return i >= 0 && i < static_cast<int>(table.size()); }

// A stage number as the shop writes it: whole numbers plainly, others with one decimal.
std::string Number(float value) {
    // The cast cuts off the fraction, so equality means a whole number: 3.0 gives "3" and 2.5
    // gives "2.5". A value such as 2.96 is not whole and is rounded by the format to "3.0".
    const float rounded = static_cast<float>(static_cast<int>(value));
    return rounded == value ? fmt::format("{}", static_cast<int>(value)) : fmt::format("{:.1f}", value);
}

// The number item `idSup` is known by in a stage, for the given stats, with its unit.
std::string StatValue(int idSup, const SupportItemStats& s) {
    const auto seconds = [](float v) { return platform::Localization::Format(kSeconds, Number(v)); };
    switch (idSup) {
        case SupportItemStats::kChest: return Number(static_cast<float>(s.maxGemInChest));
        case SupportItemStats::kHp: return Number(static_cast<float>(s.hpBuff));
        case SupportItemStats::kAtkSpeed: return seconds(s.durationAtkSpeed);
        case SupportItemStats::kMagnet: return seconds(s.durationMagnet);
        case SupportItemStats::kBomb: return Number(s.radiusBomb + 0.5f);  // the blast's radius
        case SupportItemStats::kShield: return Number(s.shieldPoints);
        case SupportItemStats::kFreeze: return seconds(s.durationFreeze);
        default: return {};
    }
}

}  // namespace

void SystemShopController::Awake() {
    // Indexed by the current level: going from 1 to 2 costs 500 and from 4 to 5 costs 5000, 9000
    // in all from level 1 to 5. The last entry is not charged, since upgrades stop at kMaxLevel.
    priceCoinSup = {0, 500, 1000, 2500, 5000, 5000};
    numberCoin = {15000, 50000, 90000, 200000, 450000};
    numberGem = {10, 35, 60, 135, 300};
    // The two combo tables describe the same packs by index and must stay the same length, because
    // SetText checks its index against the gem table alone.
    numberGemCombo = {15, 120, 300, 500};
    numberCoinCombo = {20000, 50000, 80000, 120000};
}

void SystemShopController::InitParam(platform::Transform* pointMid, MainController* menu, int page) {
    pointParent = pointMid ? &pointMid->gameObject() : nullptr;
    main = menu;
    idShop = page;
}

void SystemShopController::Start() {
    // Placed off screen first, so that the slide starts from kOutX wherever the template left the
    // board.
    if (board) board->anchoredPosition.x = kOutX;
    if (board) platform::UiTween::AnchorX(board.get(), 0.f, kSlideIn).Ease(platform::Ease::OutBack);
    ShowPage(idShop);  // without a click: the press that opened the shop has clicked
    SetShopSup();
    SetCoinBig();
    SetText();
    // A "Support" purchase completed while the shop is open hides its button at once.
    IapController::refreshOpenShop = [self = platform::Ref<SystemShopController>(this)] {
        if (self) self->SetCoinBig();
    };
}

void SystemShopController::OnDestroy() {
    // Only the open shop installs the refresher, and a newer shop starts after this one has gone.
    IapController::refreshOpenShop = nullptr;
}

void SystemShopController::OnclickBtnAll(int id) {
    menu_ui::ButtonSound();
    ShowPage(id);
}

// The number of btnOn entries sets how many pages are switched. An id outside that range selects
// nothing: every page in the loop is hidden and its tab gets the off look.
void SystemShopController::ShowPage(int id) {
    for (int i = 0; i < static_cast<int>(btnOn.size()); ++i) {
        if (btnOn[i]) btnOn[i]->SetActive(i == id);
        if (InRange(i, systemAll) && systemAll[i]) systemAll[i]->SetActive(i == id);
        if (InRange(i, btnOFF) && btnOFF[i]) btnOFF[i]->SetActive(i != id);
    }
}

// ---- real-money packs ------------------------------------------------------------------------------

void SystemShopController::Buy(const char* product) {
    if (App::Iap)
        App::Iap->Buy(product);
    else
        platform::Log::Error("no purchase service for '{}' (the services start with the start-up scene)", product);
}

void SystemShopController::OnclickBuyShopCoin(int id) {
    menu_ui::ButtonSound();
    // Product names and label amounts are matched by index: button 1 is labelled from
    // numberCoin[1], 50000, and buys "50000 Coins". Reordering one table means reordering the
    // other. Gems follow the same rule.
    if (InRange(id, kCoinProducts)) Buy(kCoinProducts[static_cast<size_t>(id)]);
}

void SystemShopController::OnclickBuyShopGem(int id) {
    menu_ui::ButtonSound();
    if (InRange(id, kGemProducts)) Buy(kGemProducts[static_cast<size_t>(id)]);
}

void SystemShopController::OnclickBuyCombo(int id) {
    menu_ui::ButtonSound();
    if (InRange(id, kComboProducts)) Buy(kComboProducts[static_cast<size_t>(id)]);
}

void SystemShopController::OnclickBuyBigCoin() {
    menu_ui::ButtonSound();
    Buy(kSupportProduct);
}

void SystemShopController::BuyBigCoinSuccess() {
    // The flag is set before the refresh because SetCoinBig reads it. With no shop open, setting
    // the flag is all that happens, and the next shop picks it up in Start.
    GameManager::unlockCoinBig = 1;
    if (auto* shop = platform::Engine::Current().FindObjectOfType<SystemShopController>()) shop->SetCoinBig();
}

// ---- support items ---------------------------------------------------------------------------------

void SystemShopController::UpgradeItemSupport(int idSup) {
    menu_ui::ButtonSound();
    if (!InRange(idSup, GameManager::levelItemSupport)) return;
    // A reference, so the increment below writes straight to the shared level. The price has to be
    // read before that: at level 2 with 1200 coins, 1000 is paid, 200 remain and the level becomes
    // 3.
    int& level = GameManager::levelItemSupport[static_cast<size_t>(idSup)];
    if (level >= kMaxLevel || !InRange(level, priceCoinSup)) return;  // the button is hidden there
    const int price = priceCoinSup[static_cast<size_t>(level)];
    if (GameManager::totalCoin < price) return;  // silently: the price is on the button
    GameManager::totalCoin -= price;
    level += 1;
    SetShopSup();
    AnalyticsController::ClickSkill(idSup);
}

std::string SystemShopController::StatText(int idSup) {
    if (!InRange(idSup, GameManager::levelItemSupport)) return {};
    std::array<int, SupportItemStats::kItems> levels{};
    // ForLevels takes the levels of all items, so a copy is made in which one level can be raised
    // for the preview without touching the real ones. The source must not hold more than
    // SupportItemStats::kItems entries.
    std::copy(GameManager::levelItemSupport.begin(), GameManager::levelItemSupport.end(), levels.begin());
    const int level = levels[static_cast<size_t>(idSup)];
    std::string value = StatValue(idSup, SupportItemStats::ForLevels(levels));
    // Below the top level the next value is added after an arrow, such as "2.5 → 3"; at level 5
    // the current value stands alone.
    if (level < kMaxLevel) {
        levels[static_cast<size_t>(idSup)] = level + 1;
        value += " → " + StatValue(idSup, SupportItemStats::ForLevels(levels));
    }
    return platform::Localization::Format("UIText/ItemStat_" + std::to_string(idSup), value);
}

void SystemShopController::SetShopSup() {
    for (int i = 0; i < static_cast<int>(GameManager::levelItemSupport.size()); ++i) {
        const int level = GameManager::levelItemSupport[static_cast<size_t>(i)];
        const bool more = level < kMaxLevel;
        if (InRange(i, buttonUpgradeSup) && buttonUpgradeSup[i]) buttonUpgradeSup[i]->SetActive(more);
        if (InRange(i, maxSup) && maxSup[i]) maxSup[i]->SetActive(!more);
        // Level 1 fills 0.2 of the bar and level 4 fills 0.8. The cast to float matters: integer
        // division would give 0 for every level below 5.
        if (InRange(i, clipProgressSup) && clipProgressSup[i])
            clipProgressSup[i]->fillAmount = more ? static_cast<float>(level) / kMaxLevel : 1.f;
        // At the top level the old price text is left as it is, since the upgrade button has just
        // been hidden.
        if (more && InRange(i, textPriceSup) && textPriceSup[i] && InRange(level, priceCoinSup))
            textPriceSup[i]->SetText(fmt::format("{}", priceCoinSup[static_cast<size_t>(level)]));
        if (InRange(i, textStatSup) && textStatSup[i]) textStatSup[i]->SetText(StatText(i));
    }
}

void SystemShopController::SetCoinBig() {
    if (buttonBuyBigCoin) buttonBuyBigCoin->SetActive(GameManager::unlockCoinBig == 0);
}

void SystemShopController::SetText() {
    using platform::Localization;
    // Stops at the shorter of the label list and the table, so extra labels keep their text. The
    // same holds for gems and combos; the first combo label reads 15 gems, then 20000 coins on a
    // second line.
    for (int i = 0; i < static_cast<int>(textCoins.size()) && InRange(i, numberCoin); ++i)
        if (textCoins[i]) textCoins[i]->SetText(Localization::Format(kNumberCoin, numberCoin[static_cast<size_t>(i)]));
    for (int i = 0; i < static_cast<int>(textGem.size()) && InRange(i, numberGem); ++i)
        if (textGem[i]) textGem[i]->SetText(Localization::Format(kNumberGem, numberGem[static_cast<size_t>(i)]));
    for (int i = 0; i < static_cast<int>(textCombo.size()) && InRange(i, numberGemCombo); ++i)
        if (textCombo[i])
            textCombo[i]->SetText(Localization::Format(kNumberGem, numberGemCombo[static_cast<size_t>(i)]) + "\n" +
                                  Localization::Format(kNumberCoin, numberCoinCombo[static_cast<size_t>(i)]));
}

void SystemShopController::OnclickClose() {
    menu_ui::ButtonSound();
    if (main) main->ResetIndex();
    // Shared by both ways out: run at once when there is no board, otherwise when the slide ends,
    // so the panel stays alive while it is moving.
    auto done = [this] { platform::Destroy(&gameObject()); };
    if (!board) return done();
    platform::UiTween::AnchorX(board.get(), kOutX, kSlideOut).Ease(platform::Ease::Linear).OnComplete(done);
}
