/*
 * Shows what a test purchase grants and its price, and reports the player's yes or no. Open stores
 * the callback and has Build lay the product out in the window; Choose closes the panel before it
 * passes the answer on. Two free functions turn the product and its amounts into the words and
 * numbers the player reads.
 */
#include "platform/services/TestStorePanel.h"

#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {
namespace {

constexpr Vector2 kWindow{920.f, 1160.f};
constexpr Color kDim = Color::Hex(0x0b0812, 0.72f);
constexpr Color kGold = Color::Hex(0xffd34d);

}  // namespace

// Puts a comma wherever the digits left are a multiple of three: 1234567 has seven digits, so
// commas go in at i = 1 and i = 4, giving 1,234,567. Widening to long long lets the lowest int be
// negated without overflow, and the sign is added last so that it is not counted as a digit.
std::string GroupedNumber(int value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// The product as the player reads it, in their language: its configured title, else "Pack 2" and
// the currency packs by the shop's own words; any other product by its store name.
std::string ProductTitle(const ProductInfo& product) {
    if (!product.title.empty()) return Localization::Get(product.title);
    constexpr std::string_view kPack = "Pack ";
    // "Pack 2" passes "2" to the term; a bare "Pack " has nothing to pass and falls through.
    if (product.name.starts_with(kPack) && product.name.size() > kPack.size())
        return Localization::Format("UIText/Shop_PackName", product.name.substr(kPack.size()));
    // The amount serves as a title only for a single currency; a product with both coins and gems
    // falls through to its store name.
    if (product.gems > 0 && product.coins == 0) return GroupedNumber(product.gems) + " " + Localization::Get("UIText/Gems");
    if (product.coins > 0 && product.gems == 0) return GroupedNumber(product.coins) + " " + Localization::Get("UIText/Coins");
    return product.name;
}

TestStorePanel* TestStorePanel::Open(const ProductInfo& product, std::function<void(bool)> onChoice) {
    auto* panel = OpenOverlay<TestStorePanel>("TestStorePanel", kPanelOrder, kDim);
    panel->onChoice_ = std::move(onChoice);
    panel->Build(product);
    return panel;
}

void TestStorePanel::Build(const ProductInfo& product) {
    Transform& window = MakeWindow(kWindow);
    AddText(window, "Title", "UIText/Store_TestTitle", {0.f, 470.f}, {820.f, 110.f}, 72.f);
    // The title is already in the player's language, so the term stays empty and the text is set
    // directly.
    Text* name = AddText(window, "ProductName", "", {0.f, 350.f}, {820.f, 100.f}, 66.f);
    name->SetText(ProductTitle(product));
    name->color = kGold;

    // What it grants: a line per currency, or the configured description.
    float y = 210.f;
    // Each row lowers y by 130 for the next: with both currencies coins sit at 210 and gems at 80,
    // while gems alone take 210.
    auto grantLine = [&](const char* icon, const char* line, int amount) {
        ui::MakeImage(window, std::string(line) + "Icon", icon, {-200.f, y}, {110.f, 110.f})->preserveAspect = true;
        Text* text = AddText(window, line, "", {70.f, y}, {420.f, 110.f}, 64.f);
        text->SetText("+" + GroupedNumber(amount));
        text->alignment = TextAlign::MiddleLeft;
        y -= 130.f;
    };
    if (product.coins > 0) grantLine("UI/CoinIcon", "GrantCoins", product.coins);
    if (product.gems > 0) grantLine("UI/GemIcon", "GrantGems", product.gems);
    if (!product.description.empty()) {
        AddText(window, "Grant", product.description, {0.f, y}, {820.f, 130.f}, 50.f);
        y -= 140.f;
    }
    // AddText has no parameter for a term's arguments, so the term is set again with the price.
    AddText(window, "Price", "UIText/Store_Price", {0.f, -110.f}, {820.f, 90.f}, 60.f)->SetTerm("UIText/Store_Price", {product.price});
    Text* notice = AddText(window, "TestNotice", "UIText/Store_TestNotice", {0.f, -240.f}, {800.f, 150.f}, 44.f);
    notice->color = Color::Hex(0xffe9a8);
    AddButton(window, "OnclickCancelPurchase", {-215.f, -440.f}, {390.f, 170.f}, &TestStorePanel::OnclickCancelPurchase,
              "UIText/Cancel");
    AddButton(window, "OnclickConfirmPurchase", {215.f, -440.f}, {390.f, 170.f}, &TestStorePanel::OnclickConfirmPurchase,
              "UIText/Store_Confirm");
}

void TestStorePanel::Choose(bool confirmed) {
    // Taken out before Close destroys the object that holds it, so the callback and its captures
    // are still there to run.
    auto done = std::move(onChoice_);
    Close();
    if (done) done(confirmed);
}

}  // namespace platform
