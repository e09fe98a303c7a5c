// The shop "UIMain/systemShop": a sliding board with the title, the close button, a tab per page
// and the four pages.
//
// Layout in canvas units. The board is a column of the menu's middle layer (menu_ui::PanelBoard),
// like the hero panel; each page scrolls under the tabs where the layer is lower than the page (landscape
// windows). The support page is a list: the "Support" pack's card, then a row per item (icon,
// name, level bar, what it does now and at the next level, the upgrade button with its coin price,
// or the "max" mark). The other pages are grids of product cards, two to a row: the contents drawn
// (coin and gem piles), what the pack holds, and the store's price on the buy button.
#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "menus/SystemShopController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"
#include "services/LocalizePrice.h"

#include <fmt/format.h>

#include <array>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

constexpr Vector2 kTop{0.5f, 1.f};
constexpr float kWidth = 900.f;  // of a page's content
constexpr float kTitleHeight = 160.f;
constexpr float kTabsHeight = 130.f;
constexpr Vector2 kTab{220.f, 116.f};
// Two cards and the gap between them fill the content's width: 438 + 24 + 438 = 900. Change one of
// kCard.x, kGap and kWidth and the others must follow.
constexpr Vector2 kCard{438.f, 500.f};
constexpr float kPackCardHeight = 570.f;  // two lines of contents
constexpr float kGap = 24.f;
constexpr float kItemRow = 220.f;
constexpr float kSupportCard = 250.f;

// What a tab shows: the term of its label and the sprite of its icon.
struct PageTab {
    const char* label;
    const char* icon;
};
// Tab i opens page i, so the entries keep the order in which BuildSystemShop makes the pages:
// items, coins, gems, packs.
constexpr std::array<PageTab, SystemShopController::kPages> kPageTabs{{
    {"UIText/Shop_Items", "Item/Shield"},
    {"UIText/Coins", menu_ui::kCoinIcon},
    {"UIText/Gems", menu_ui::kGemIcon},
    {"UIText/Shop_Packs", "Item/Treasures"},
}};
// The support items' icons: the stage's power-ups they improve.
constexpr std::array<const char*, SystemShopController::kItems> kItemIcons{
    "Item/Treasures", "Item/Health", "Item/Attack", "Item/Magnet", "Item/Bomb", "Item/Shield", "Item/Freeze"};
// The pile drawn on each card, by pack: bigger packs, bigger piles.
constexpr std::array<int, 5> kPile{0, 1, 1, 2, 2};

// Makes a text and places it by `anchor`, with the outline most labels here share; a caller that
// wants another outline or alignment sets it on the returned text, as the title does. `isTerm` is
// false for text that is not a localization term, such as numbers and labels filled in later.
platform::Text* Line(Transform& parent, const std::string& name, const std::string& term, Vector2 anchor, Vector2 at,
                     Vector2 size, float fontSize, bool isTerm = true) {
    platform::Text* text = ui::MakeText(parent, name, term, {}, size, fontSize, isTerm);
    Place(text, anchor, at, size);
    text->outline = 3.f;
    return text;
}

// A nine-slice background stretched over its whole parent, so it takes no size. Call it before
// adding the parent's other children: later siblings are drawn over earlier ones.
platform::Image* Sliced(Transform& parent, const std::string& name, const std::string& sprite, float border) {
    platform::Image* image = Picture(parent, name, sprite, {}, {});
    image->type = platform::ImageType::Sliced;
    image->sliceBorder = border;
    image->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    return image;
}

// A buy button showing the store's price of `product`.
platform::Button* PriceButton(Transform& parent, const std::string& handler, const std::string& product, Vector2 size,
                              SystemShopController& shop, std::function<void()> onClick) {
    // The button appears without a price. Its empty text is handed to a LocalizePrice component
    // together with the product's name, and that component supplies the price.
    platform::Button* button =
        ui::MakeButton(parent, handler, "UI/ButtonStart", {}, size, shop, std::move(onClick));
    // The font follows the button's height: 130 gives 54.6, 116 gives about 48.7. The text is 30
    // narrower and 20 lower than the button to stay inside its frame.
    platform::Text* price = ui::MakeText(button->transform(), "Price", "", {0.f, 4.f}, {size.x - 30.f, size.y - 20.f},
                                         size.y * 0.42f, false);
    price->outline = 4.f;
    auto* label = button->gameObject().AddComponent<LocalizePrice>();
    label->_productName = product;
    label->_txtPrice = price;
    return button;
}

// A scrolling page under the tabs; returns its content, `height` high.
Transform& Page(Transform& board, SystemShopController& shop, int index, float height) {
    // `index` goes only into the object's name. The page's real index is its place in systemAll,
    // which is the order of the calls, so the pages have to be made in tab order.
    GameObject* view = ui::MakeStretch(board, fmt::format("Page({})", index));
    view->GetComponent<platform::RectTransform>()->SetStretch(20.f, 36.f, 20.f, kTitleHeight + kTabsHeight);
    view->AddComponent<platform::Image>()->color = platform::Color::Hex(0x000000, 0.f);  // drags anywhere scroll
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* rect = content->AddComponent<platform::RectTransform>();
    // Hung from the top edge, so that a page higher than its view starts with its first row
    // visible and the callers can place rows at negative y from the top. The view itself starts
    // 160 + 130 = 290 below the board's top.
    rect->SetAnchor(kTop, {}, {kWidth, height});
    scroll->content = rect;
    shop.systemAll.push_back(view);
    return content->transform();
}

void BuildTabs(Transform& board, SystemShopController& shop) {
    // The step is 220 + 12 = 232, and 1.5 is the middle of the indices 0 to 3, so the four tabs
    // stand at -348, -116, 116 and 348. With another number of tabs the 1.5 has to change too.
    const float step = kTab.x + 12.f;
    for (int i = 0; i < SystemShopController::kPages; ++i) {
        platform::Button* tab = ui::MakeButton(board, fmt::format("OnclickBtnAll({})", i), "", {}, kTab, shop,
                                               [s = &shop, i] { s->OnclickBtnAll(i); });
        Place(tab, kTop, {(i - 1.5f) * step, -kTitleHeight}, kTab);
        // Transparent, because the visible tab is one of the two looks below.
        tab->GetComponent<platform::Image>()->color = platform::Color{1.f, 1.f, 1.f, 0.f};
        // Both looks are made for each tab and kept in btnOn and btnOFF under the tab's index, so
        // changing the selection is a matter of activating one and hiding the other.
        for (bool on : {false, true}) {
            platform::Image* look = Sliced(tab->transform(), on ? "On" : "Off", on ? "UIMain/TabOn" : "UIMain/TabOff", 36.f);
            platform::Image* icon = Picture(look->transform(), "Icon", kPageTabs[i].icon, {}, {58.f, 58.f});
            Place(icon, {0.f, 0.5f}, {10.f, 0.f}, {58.f, 58.f});
            platform::Text* label = ui::MakeText(look->transform(), "Label", kPageTabs[i].label, {}, {}, 31.f);
            label->gameObject().GetComponent<platform::RectTransform>()->SetStretch(70.f, 0.f, 6.f, 0.f);
            label->wrap = false;
            label->outline = 3.f;
            if (!on) label->color = platform::Color::Hex(0xd0d8ee);
            (on ? shop.btnOn : shop.btnOFF).push_back(&look->gameObject());
        }
    }
}

void BuildItemsPage(Transform& board, SystemShopController& shop) {
    // The support card, then one row and gap per item. With seven items that is 250 + 24 + 7 * 244
    // = 1982; a new item makes the page longer by 244.
    const float height = kSupportCard + kGap + SystemShopController::kItems * (kItemRow + kGap);
    Transform& c = Page(board, shop, SystemShopController::kPageItems, height);

    // The "Support" pack: 10-coin pieces among the drops, once bought for good.
    GameObject* card = ui::MakeRect(c, "SupportCard", {}, {kWidth, kSupportCard});
    Place(card, kTop, {}, {kWidth, kSupportCard});
    Transform& s = card->transform();
    Sliced(s, "Card", "UIMain/ShopCardGold", 50.f);
    Place(Picture(s, "Icon", "Item/Coin10", {}, {180.f, 180.f}), {0.f, 0.5f}, {24.f, 0.f}, {180.f, 180.f});
    Line(s, "Name", "UIText/Shop_BigCoin", {0.f, 1.f}, {220.f, -24.f}, {380.f, 70.f}, 50.f)->alignment =
        platform::TextAlign::MiddleLeft;
    platform::Text* info = Line(s, "Info", "UIText/Shop_BigCoinInfo", {0.f, 0.f}, {220.f, 24.f}, {400.f, 120.f}, 32.f);
    info->alignment = platform::TextAlign::UpperLeft;
    // Lies inside the buy button's area, 275 to 385 from the card's middle against 176 to 426, and
    // is made before it. The button covers the mark while it is active, and hiding the button
    // reveals it.
    Picture(s, "Bought", "UIMain/Check", {330.f, 0.f}, {110.f, 110.f});
    platform::Button* buy = PriceButton(s, "OnclickBuyBigCoin", SystemShopController::kSupportProduct, {250.f, 130.f},
                                        shop, [sh = &shop] { sh->OnclickBuyBigCoin(); });
    Place(buy, {1.f, 0.5f}, {-24.f, 0.f}, {250.f, 130.f});
    buy->gameObject().AddComponent<platform::UiPulse>()->amount = 0.04f;
    // Kept as an object and not as a button, so that the controller can hide it as a whole, with
    // its price.
    shop.buttonBuyBigCoin = &buy->gameObject();

    for (int i = 0; i < SystemShopController::kItems; ++i) {
        // The distance of the row's top from the content's top: 274 for item 0, 518 for item 1,
        // 1738 for item 6. It is negated where the row is placed.
        const float y = kSupportCard + kGap + i * (kItemRow + kGap);
        GameObject* row = ui::MakeRect(c, fmt::format("Item({})", i), {}, {kWidth, kItemRow});
        Place(row, kTop, {0.f, -y}, {kWidth, kItemRow});
        Transform& r = row->transform();
        Sliced(r, "Strip", "UIMain/InfoBox", 40.f);
        Place(Picture(r, "Icon", kItemIcons[static_cast<size_t>(i)], {}, {150.f, 150.f}), {0.f, 0.5f}, {20.f, 0.f},
              {150.f, 150.f});
        Line(r, "Name", "UIText/Item_" + std::to_string(i), {0.f, 1.f}, {190.f, -16.f}, {420.f, 64.f}, 46.f)->alignment =
            platform::TextAlign::MiddleLeft;
        platform::Image* bar = Picture(r, "Bar", "UI/ProgressBarBg", {}, {420.f, 40.f});
        Place(bar, {0.f, 0.5f}, {190.f, 6.f}, {420.f, 40.f});
        // A Filled image drawn by its fill amount: it covers the whole bar and the controller
        // shows progress by changing that amount, not the size.
        platform::Image* fill = Picture(bar->transform(), "clipProgressSup", "UI/ProgressBarFill", {}, {});
        fill->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
        fill->type = platform::ImageType::Filled;
        // The five levels as notches on the bar.
        for (int n = 1; n < SystemShopController::kMaxLevel; ++n) {
            // Starting at 1 and stopping before kMaxLevel leaves the bar's two ends free. Five
            // levels give four notches, at 0.2, 0.4, 0.6 and 0.8 of the bar, which is 84, 168, 252
            // and 336 of its 420 units.
            platform::Image* notch = Picture(bar->transform(), fmt::format("Notch{}", n), "", {}, {6.f, 30.f});
            notch->color = platform::Color::Hex(0x1b2440, 0.7f);
            Place(notch, {static_cast<float>(n) / SystemShopController::kMaxLevel, 0.5f}, {}, {6.f, 30.f});
            // Back to the middle after Place, so that each notch is centred on its fraction of the
            // bar and doesn't stand to one side of it.
            notch->gameObject().GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.5f};
        }
        // Left empty here; the text depends on the item's level and is written through
        // textStatSup.
        platform::Text* stat = Line(r, "textStatSup", "", {0.f, 0.f}, {190.f, 14.f}, {450.f, 76.f}, 34.f, false);
        stat->alignment = platform::TextAlign::MiddleLeft;
        stat->color = platform::Color::Hex(0xffe07a);

        const Vector2 size{240.f, 140.f};
        platform::Button* up = ui::MakeButton(r, fmt::format("UpgradeItemSupport({})", i), "UI/ButtonStart", {}, size,
                                              shop, [sh = &shop, i] { sh->UpgradeItemSupport(i); });
        Place(up, {1.f, 0.5f}, {-20.f, 0.f}, size);
        Transform& b = up->transform();
        Line(b, "Label", "UIText/Upgrade", kTop, {0.f, -14.f}, {220.f, 56.f}, 38.f);
        Picture(b, "Coin", menu_ui::kCoinIcon, {-60.f, -28.f}, {48.f, 48.f});
        // The coin and the price share the button's lower half: the coin is centred at -60, the
        // number is left aligned from -40, so it stays beside the coin whatever its length. The
        // "0" is a placeholder.
        platform::Text* price = Line(b, "textPriceSup", "0", {0.5f, 0.5f}, {30.f, -28.f}, {140.f, 52.f}, 38.f, false);
        price->alignment = platform::TextAlign::MiddleLeft;
        // These lists and maxSup below each get one entry per item in this loop. Entry i of each
        // belongs to item i, so a row must add to all of them or to none.
        shop.buttonUpgradeSup.push_back(&up->gameObject());
        shop.textPriceSup.push_back(price);
        shop.clipProgressSup.push_back(fill);
        shop.textStatSup.push_back(stat);

        // Has the size and place of the upgrade button. The two are alternatives for the same
        // spot, and both are handed to the shop so that it can show the one that fits the level.
        platform::Text* max = Line(r, "Max", "UIText/Shop_Max", {1.f, 0.5f}, {-20.f, 0.f}, size, 54.f);
        max->color = platform::Color::Hex(0xffe07a);
        shop.maxSup.push_back(&max->gameObject());
    }
}

// A grid of product cards, two to a row. `draw` puts the card's pictures; `label` is the card's
// amount text.
template <class Draw>
void BuildCards(Transform& board, SystemShopController& shop, int page, int count, const char* handler,
                const char* const* products, void (SystemShopController::*onBuy)(int), Draw draw,
                std::vector<platform::Ref<platform::Text>>& labels, bool twoLines) {
    // Rounded up, so an odd last card gets a row of its own: 5 cards take 3 rows and 3 * 524 =
    // 1572 units, 4 pack cards take 2 rows and 2 * 594 = 1188.
    const int rows = (count + 1) / 2;
    const Vector2 size{kCard.x, twoLines ? kPackCardHeight : kCard.y};
    Transform& c = Page(board, shop, page, rows * (size.y + kGap));
    for (int i = 0; i < count; ++i) {
        // Even cards go left, odd ones right, at 231 from the middle, half of a card and a gap. A
        // single last card therefore stays in the left column.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (kCard.x + kGap) * 0.5f;
        // The integer division is intended: cards 0 and 1 share row 0, cards 2 and 3 row 1, card 4
        // is in row 2.
        const float y = (i / 2) * (size.y + kGap);
        GameObject* card = ui::MakeRect(c, fmt::format("{}Card({})", handler, i), {}, size);
        Place(card, kTop, {x, -y}, size);
        Transform& k = card->transform();
        Sliced(k, "Card", "UIMain/ShopCard", 50.f);
        // Called after the background and before the amount and the button, so the pictures are
        // drawn over the card and under its text.
        draw(k, i);
        // Sized to fit above the button, whose top is 140 above the card's bottom. One line ends
        // at 290 + 70 = 360 of 500, exactly where the button begins; two lines end at 300 + 120 =
        // 420, and the button begins at 430.
        platform::Text* amount =
            Line(k, "Amount", "", kTop, {0.f, twoLines ? -300.f : -290.f}, {400.f, twoLines ? 120.f : 70.f}, 42.f, false);
        amount->color = platform::Color::Hex(0xffffff);
        // `labels` is one of the shop's own lists; entry i is the amount of card i.
        labels.push_back(amount);
        // `products` is a bare pointer without a length, so it must have at least `count` entries.
        // The handler copies `onBuy` and `i`, which end with this call.
        platform::Button* buy = PriceButton(k, fmt::format("{}({})", handler, i), products[i], {300.f, 116.f}, shop,
                                            [sh = &shop, onBuy, i] { (sh->*onBuy)(i); });
        Place(buy, {0.5f, 0.f}, {0.f, 24.f}, {300.f, 116.f});
    }
}

// Assembles the shop: the board with title, close button and tabs, then the pages in tab order.
// The controller is added first, as each step stores its objects in it for later updates.
void BuildSystemShop(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* shop = root.AddComponent<SystemShopController>();

    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, {});
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    auto* boardRect = frame->gameObject().GetComponent<platform::RectTransform>();
    menu_ui::PanelBoard(*boardRect);
    // After PanelBoard, so that the layout helper can't overwrite the starting position.
    boardRect->anchoredPosition.x = SystemShopController::kOutX;  // slides in when the shop opens
    shop->board = boardRect;
    Transform& f = frame->transform();

    Line(f, "Title", "UIText/Shop", kTop, {0.f, -40.f}, {600.f, 110.f}, 72.f)->outline = 4.f;
    platform::Button* close = ui::MakeButton(f, "OnclickClose", "UIMain/ButtonBack", {}, {120.f, 120.f}, *shop,
                                             &SystemShopController::OnclickClose);
    Place(close, {0.f, 1.f}, {40.f, -36.f}, {120.f, 120.f});
    BuildTabs(f, *shop);

    BuildItemsPage(f, *shop);
    // Makes the `draw` function for a kind of pile. The inner function keeps only the pointer
    // `kind`, which is fine for the string literals passed below. For "Coin" and card 3, kPile
    // gives 2 and the picture is "UIMain/CoinPile_2". kPile has five entries, so such a page can
    // have at most five cards.
    auto pile = [](const char* kind) {
        return [kind](Transform& card, int i) {
            const std::string art = fmt::format("UIMain/{}Pile_{}", kind, kPile[static_cast<size_t>(i)]);
            Picture(card, "Pile", art, {0.f, 100.f}, {360.f, 264.f});
        };
    };
    BuildCards(f, *shop, SystemShopController::kPageCoins, 5, "OnclickBuyShopCoin",
               SystemShopController::kCoinProducts.data(), &SystemShopController::OnclickBuyShopCoin, pile("Coin"),
               shop->textCoins, false);
    BuildCards(f, *shop, SystemShopController::kPageGems, 5, "OnclickBuyShopGem",
               SystemShopController::kGemProducts.data(), &SystemShopController::OnclickBuyShopGem, pile("Gem"),
               shop->textGem, false);
    BuildCards(
        f, *shop, SystemShopController::kPagePacks, 4, "OnclickBuyCombo", SystemShopController::kComboProducts.data(),
        &SystemShopController::OnclickBuyCombo,
        [](Transform& card, int i) {
            // The pack's contents side by side, under its name.
            Line(card, "Name", "", kTop, {0.f, -18.f}, {400.f, 60.f}, 42.f, false)
                ->SetTerm("UIText/Shop_PackName", {std::to_string(i + 1)});
            // Three pile sizes serve four packs, and the gems are one size ahead of the coins: the
            // coin piles are 0, 1, 2, 2 and the gem piles 1, 2, 2, 2.
            const int size = std::min(i, 2);
            Picture(card, "Coins", fmt::format("UIMain/CoinPile_{}", size), {-95.f, 100.f}, {240.f, 176.f});
            Picture(card, "Gems", fmt::format("UIMain/GemPile_{}", std::min(i + 1, 2)), {95.f, 100.f}, {230.f, 170.f});
        },
        shop->textCombo, true);
    // Runs when all the pages exist and leaves the first one, the items, active.
    for (size_t i = 1; i < shop->systemAll.size(); ++i) shop->systemAll[i]->SetActive(false);
}

// Makes the template known by name before any menu code runs; the shop itself is built when the
// template is instantiated.
const bool registered = [] {
    platform::Resources::Register("UIMain/systemShop", BuildSystemShop);
    return true;
}();

}  // namespace
