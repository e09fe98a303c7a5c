/*
 * Runs the hero panel: it shows the chosen hero's record and sells skill levels and awakenings.
 * SelectHero is the centre: it stores the hero's id and record in idHr and heroInfo, and the
 * Set... methods redraw the panel from these. The upgrade handlers check their conditions, change
 * the record directly and call just the setters whose output changed. Start arranges the slots and
 * slides the board in; SlideOut takes it away and destroys the panel. The tutorial methods point a
 * hand at the awaken button, then at the close button.
 */
#include "menus/SystemHeroController.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "menus/CurrencyManager.h"
#include "menus/InfoAwakeHero.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/ResourcesFly.h"
#include "menus/TutorialUIController.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AudioController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr const char* kInfoAwakeHero = "UIMain/InfoAwakeHero";
constexpr const char* kTutorialUI = "UIMain/TutorialUI";
constexpr const char* kLevel = "UIText/Attribute_Level";

// The range is checked first, so an id outside the table counts as locked and is not used as an
// index.
bool IsUnlocked(int id) {
    return id >= 0 && id < GameManager::kHeroKinds && GameManager::unlockHero[static_cast<size_t>(id)] >= 1;
}

// Decimal fractions as the general format writes them: up to 7 significant digits, no trailing zeros.
std::string Number(float value) { return fmt::format("{:.7g}", value); }

platform::RectTransform* RectOf(platform::GameObject& o) { return o.GetComponent<platform::RectTransform>(); }

}  // namespace

// Both tables are indexed by the present state: priceUpgradeSkill[0] = 480 is the price of leaving
// skill level 1, and priceAwakeHero[1] = 10000 that of leaving quality 1.
void SystemHeroController::Awake() {
    priceUpgradeSkill = {480, 1680, 3200, 5500, 8250};
    priceAwakeHero = {1000, 10000, 40000, 0};
}

void SystemHeroController::InitParam(platform::GameObject* pointMid, MainController* menu) {
    pointParent = pointMid;
    main = menu;
}

void SystemHeroController::Start() {
    for (int i = 0; i < static_cast<int>(graphicAllHero.size()); ++i)
        if (graphicAllHero[i]) graphicAllHero[i]->grey = GameManager::unlockHero[static_cast<size_t>(i)] == 0;
    // The tutorial waits for the slide to end, because its hand is placed where the button is at
    // that moment.
    if (board)
        platform::UiTween::AnchorX(board.get(), 0.f, kSlideIn).Ease(platform::Ease::OutBack).OnComplete([this] {
            ProgressTutorial();
        });
    // Moves the locked heroes behind the open ones and keeps the order within both groups: of 0 to
    // 4 with 1 and 3 locked, the result is 0, 2, 4, 1, 3. LayoutSlots reads this order, so it has
    // to come after.
    for (int i = 0; i < static_cast<int>(allHeroes.size()); ++i)
        if (allHeroes[i] && GameManager::unlockHero[static_cast<size_t>(i)] < 1) allHeroes[i]->transform().SetAsLastSibling();
    LayoutSlots();
    SelectHero(idHr);  // the panel's own first choice, without the press's click
}

// The slots sit in a grid by their order among their siblings.
void SystemHeroController::LayoutSlots() {
    if (allHeroes.empty() || !allHeroes[0]) return;
    platform::Transform* parent = allHeroes[0]->transform().parent();
    if (!parent) return;
    // Rounded up: 10 slots in 4 columns need (10 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(allHeroes.size()) + gridColumns - 1) / gridColumns;
    int slot = 0;
    for (platform::Transform* child : parent->children()) {
        auto* r = child->gameObject().GetComponent<platform::RectTransform>();
        // Other children of the same parent are skipped without using up a place in the grid.
        if (!r || std::none_of(allHeroes.begin(), allHeroes.end(), [&](const auto& s) { return s.get() == r; })) continue;
        const int col = slot % gridColumns, row = slot / gridColumns;
        // Centres the grid on the parent. With 4 columns and 3 rows the columns are at -1.5, -0.5,
        // 0.5 and 1.5 steps and the rows at 1, 0 and -1, the first row on top.
        r->anchoredPosition = {(col - (gridColumns - 1) * 0.5f) * gridStepX, ((rows - 1) * 0.5f - row) * gridStepY};
        ++slot;
    }
}

bool SystemHeroController::Unlocked() const { return IsUnlocked(idHr); }

void SystemHeroController::OnclickHero(int idHero) {
    menu_ui::ButtonSound();
    SelectHero(idHero);
}

// Selects without a sound, for Start as well as for a press. heroInfo may be null; the setters
// then fall back to quality 0, level 1 and skill level 1.
void SystemHeroController::SelectHero(int idHero) {
    idHr = idHero;
    heroInfo = DataController::GetHeroByID(idHr);
    heroStat = DataController::GetStatHeroByID(idHr);
    // The one selection mark moves from slot to slot. Its position and scale are set again after
    // the move, as they are relative to the new parent.
    if (Selected && idHr >= 0 && idHr < static_cast<int>(allHeroes.size()) && allHeroes[idHr]) {
        Selected->transform().SetParent(&allHeroes[idHr]->transform(), false);
        Selected->transform().SetLocalPosition({0.f, 10.f, 0.f});
        Selected->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
        Selected->transform().SetAsFirstSibling();  // behind the portrait
    }
    if (nameHero) nameHero->SetText(platform::Localization::Get("Heroes/Name_Hero_" + std::to_string(idHr)));
    SetSkeleton();
    SetQuality();
    SetClipExp();
    SetImageSkill();
}

void SystemHeroController::SetSkeleton() {
    SDA = fmt::format("SkeletonHero/{}", idHr);
    if (!skeletonHero) return;
    // The data goes first, because the skin and the animation are looked up in it. The skin
    // follows the quality, so awakening calls this method again.
    skeletonHero->SetSkeletonData(SDA);
    skeletonHero->SetSkin(fmt::format("set {}", heroInfo ? heroInfo->quality : 0));
    skeletonHero->SetAnimation(0, "idle", true);
}

void SystemHeroController::SetQuality() {
    const int quality = heroInfo ? heroInfo->quality : 0;
    // Quality 2 lights stars 0 and 1.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->SetActive(i < quality);
    const bool canAwaken = quality <= kMaxQuality - 1;
    if (btnAwakeHero) btnAwakeHero->SetActive(canAwaken);
    if (canAwaken && textPriceAwakeHero)
        textPriceAwakeHero->SetText(fmt::format("{}", priceAwakeHero[static_cast<size_t>(std::max(0, quality))]));
}

// The bar shows the share of the experience needed to leave the level: 30 of 120 fills a quarter.
// The cast keeps the division fractional, and the clamp holds surplus experience at a full bar.
void SystemHeroController::SetClipExp() {
    const int level = heroInfo ? heroInfo->level : 1;
    if (ClipExp) {
        if (!Unlocked() || !heroInfo)
            ClipExp->fillAmount = 0.f;
        else
            ClipExp->fillAmount =
                std::clamp(static_cast<float>(heroInfo->exp) / GameManager::ExpToLeaveLevel(level), 0.f, 1.f);
    }
    if (levelHero) levelHero->SetText(fmt::format("{} {}", platform::Localization::Get(kLevel), level));
    SettextInfoHero();
}

void SystemHeroController::SettextInfoHero() {
    // SetDataInfo fills _dataHr, from which the four texts are made. Without a record, or when it
    // fails, each shows "-", so numbers left from the hero shown before don't appear.
    const bool ok = heroInfo && _dataHr.SetDataInfo(idHr, false, false);
    auto show = [&](size_t i, const std::string& text) {
        if (i < texhMeshInfoPlayer.size() && texhMeshInfoPlayer[i]) texhMeshInfoPlayer[i]->SetText(ok ? text : "-");
    };
    show(0, Number(_dataHr.sumAtk));
    show(1, Number(_dataHr.sumHp));
    show(2, Number(_dataHr.sumArmor));
    show(3, Number(_dataHr.radius) + "x" + Number(_dataHr.distance));
}

void SystemHeroController::SetImageSkill() {
    if (ImageSkill) {
        ImageSkill->sprite = fmt::format("IconSkill/{}", idHr);
        ImageSkill->grey = !Unlocked();
    }
    SetInfoSkill();
}

void SystemHeroController::SetInfoSkill() {
    // Clamped, because it serves as an index: level n is entry n - 1 in the price and strength
    // tables.
    const int skill = heroInfo ? std::clamp(heroInfo->lvlSkill, 1, kMaxSkill) : 1;
    const bool canUpgrade = heroInfo && heroInfo->lvlSkill < kMaxSkill && NextSkillLevelAddsStrength();
    if (btnUpgradeSkill) btnUpgradeSkill->SetActive(canUpgrade);
    if (canUpgrade && textPriceUpgradeSkill)
        textPriceUpgradeSkill->SetText(fmt::format("{}", priceUpgradeSkill[static_cast<size_t>(skill - 1)]));
    const std::string id = std::to_string(idHr);
    if (nameSkill)
        nameSkill->SetText(fmt::format("{} {} {}", platform::Localization::Get("Heroes/Name_Skill_Hero_" + id),
                                       platform::Localization::Get(kLevel), heroInfo ? heroInfo->lvlSkill : 1));
    if (desSkillNow && idHr >= 0 && idHr < GameManager::kHeroKinds) {
        const int value = GameManager::dataSkill[static_cast<size_t>(idHr)][static_cast<size_t>(skill - 1)];
        desSkillNow->SetText(fmt::format("{} {}", platform::Localization::Get("Heroes/Des_Skill_Hero_" + id),
                                         platform::Localization::Format("Heroes/Info_Skill_Hero_" + id, value)));
    }
}

// Compares the strength of the next level with the present one: at skill level 2, entry 2 against
// entry 1. The maximum is ruled out first, so the next entry is not read there. The button and its
// handler both ask this, so a level that changes nothing can't be bought.
bool SystemHeroController::NextSkillLevelAddsStrength() const {
    if (!heroInfo || idHr < 0 || idHr >= GameManager::kHeroKinds) return false;
    const int skill = std::clamp(heroInfo->lvlSkill, 1, kMaxSkill);
    if (skill >= kMaxSkill) return false;
    const auto& row = GameManager::dataSkill[static_cast<size_t>(idHr)];
    return row[static_cast<size_t>(skill)] != row[static_cast<size_t>(skill - 1)];
}

void SystemHeroController::Toast(const std::string& text) {
    GameManager::ShowNotification(text, pointParent ? &pointParent->transform() : nullptr);
}

void SystemHeroController::OnclickUpgradeSkillHero() {
    menu_ui::ButtonSound();
    if (!Unlocked() || !heroInfo) {
        Toast(platform::Localization::Get("Notification/Notifice_UnlockHeroes"));
        return;
    }
    if (heroInfo->lvlSkill >= kMaxSkill || !NextSkillLevelAddsStrength()) return;  // the button is hidden then
    // The hero's level must be above ten times the skill level: with skill level 2, hero level 20
    // is refused and 21 passes.
    if (heroInfo->lvlSkill * 10 >= heroInfo->level) {
        Toast(platform::Localization::Format("Notification/Notifice_AskLevelHero", heroInfo->lvlSkill * 10));
        return;
    }
    const int price = priceUpgradeSkill[static_cast<size_t>(std::max(1, heroInfo->lvlSkill) - 1)];
    // Asked after all the other conditions, so a press refused for another reason doesn't reach
    // the coins.
    if (!currency || !currency->checkCoin(price)) {
        Toast(platform::Localization::Get("Notification/Notifice_DontHaveCoin"));
        return;
    }
    if (AudioController::HasInstance()) AudioController::Instance()->SoundUpgradeSkillSuccess();
    heroInfo->lvlSkill += 1;
    // Reads the new level back from the record: text, price and whether the button stays.
    SetInfoSkill();
    EventManager::TriggerEvent(Events::MissionSystem, kMissionSkill, 1);
}

void SystemHeroController::OnclickUpgradeTierHero() {
    menu_ui::ButtonSound();
    if (!Unlocked() || !heroInfo) {
        Toast(platform::Localization::Get("Notification/Notifice_UnlockHeroes"));
        return;
    }
    if (heroInfo->quality >= kMaxQuality) return;  // the button is hidden then
    // The price is that of the present quality, so this has to come before quality is raised.
    if (!currency || !currency->checkCoin(priceAwakeHero[static_cast<size_t>(std::max(0, heroInfo->quality))])) {
        Toast(platform::Localization::Get("Notification/Notifice_DontHaveCoin"));
        return;
    }
    // Raised before the setters below, which take the skin, stars, next price and attributes from
    // it.
    heroInfo->quality += 1;
    if (AudioController::HasInstance()) AudioController::Instance()->SoundUpgradeSuccess();
    if (skeletonHero && !EffUpgrade.empty())
        if (platform::GameObject* eff = platform::Resources::Instantiate(EffUpgrade, &skeletonHero->transform())) {
            eff->transform().SetLocalPosition({});
            eff->transform().SetLocalScale({1.f, 1.f, 1.f});
            // The effect hangs on the skeleton and is removed by this timer.
            platform::Destroy(eff, kEffectTime);
        }
    SetSkeleton();
    SetQuality();
    SettextInfoHero();
}

void SystemHeroController::OnclickInfoAwakeHero() {
    menu_ui::ButtonSound();
    platform::GameObject* window = platform::Resources::Instantiate(kInfoAwakeHero);
    if (!window) return;
    if (auto* info = window->GetComponent<InfoAwakeHero>()) info->SetInfo(idHr);
    if (main) main->SetChildHigh(*window);
}

void SystemHeroController::OnclickBack() {
    menu_ui::ButtonSound();
    if (main) main->ResetIndex();
    SlideOut(false);
}

void SystemHeroController::OnclickBackTutorial() {
    menu_ui::ButtonSound();
    if (main) main->ResetIndex();
    SlideOut(true);
}

// The end of both back buttons. The tutorial moves on after the slide and before the panel is
// destroyed, while `main` can still be read. Without a board there is nothing to slide, so the
// same ending runs at once.
void SystemHeroController::SlideOut(bool tutorial) {
    auto done = [this, tutorial] {
        if (tutorial && main) main->ProgressTutorial();
        platform::Destroy(&gameObject());
    };
    if (!board) return done();
    platform::UiTween::AnchorX(board.get(), kOutX, kSlideOut).Ease(platform::Ease::Linear).OnComplete(done);
}

void SystemHeroController::ProgressTutorial() {
    // Step 0 starts only when the tutorial stands at the heroes panel; in other states the panel
    // opens without a hand.
    if (GameManager::tutorial == GameManager::kTutorialMenuHeroes && btnAwakeHero) ShowTutorial(*btnAwakeHero, 0);
}

void SystemHeroController::AfterTutorialUpgrade() {
    if (btnClose) ShowTutorial(*btnClose, 1);
}

// The hand lives on the menu's high layer and the button inside the board, so their coordinates
// differ. PositionIn gives the button's position in the layer's terms. If the layer is missing, no
// hand is made.
void SystemHeroController::ShowTutorial(platform::GameObject& btn, int id) {
    if (!main || !main->pointHigh) return;
    platform::GameObject* hand = platform::Resources::Instantiate(kTutorialUI, &main->pointHigh->transform());
    if (!hand) return;
    if (auto* tut = hand->GetComponent<TutorialUIController>()) tut->SystemHeroTut(this, id);
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    auto* handRect = RectOf(*hand);
    auto* target = RectOf(btn);
    auto* layer = RectOf(*main->pointHigh);
    if (handRect && target && layer) handRect->anchoredPosition = ResourcesFly::PositionIn(*target, *layer);
}

void SystemHeroController::SetChild(platform::GameObject& child) {
    if (!pointParent) return;
    // Attached without keeping its world placement; scale and position are then reset, so the
    // child sits at the parent's origin before it is shown.
    child.transform().SetParent(&pointParent->transform(), false);
    child.transform().SetLocalScale({1.f, 1.f, 1.f});
    child.transform().SetLocalPosition({});
    if (auto* r = RectOf(child)) r->anchoredPosition = {};
    child.SetActive(true);
}
