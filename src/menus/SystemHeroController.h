#pragma once
// The hero panel of the hero tab ("UIMain/systemHero"): the roster of ten (unlocked first, locked
// after them, grey), and for the selected hero its name, its skeleton in its tier skin, level and
// experience, the stats a stage would give it, its skill, and its tier as stars. Two coin
// purchases: the next skill level (from level 11, 21, 31, 41) and the next tier (awakening, which
// changes the skin and adds the tier's quality attribute). Everything is written at once to the
// hero records and the coins; the loading scene stores them.
//
// The panel slides in from the left and out again when closed. During the menu tutorial it points
// the hand at the awakening button, and its close button leads the tutorial on to the fight tab.
#include "core/HeroInfo.h"
#include "core/SetDataHeroes.h"
#include "core/StatRecord.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace platform

class CurrencyManager;
class MainController;

class SystemHeroController : public platform::Component {
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr float kSlideOut = 0.25f;
    static constexpr float kOutX = -1500.f;
    static constexpr float kEffectTime = 0.9f;
    static constexpr int kMissionSkill = 3;
    static constexpr int kMaxSkill = 5;
    static constexpr int kMaxQuality = 3;

    // Coins for the next skill level (index lvlSkill - 1) and the next tier (index quality).
    std::array<int, 5> priceUpgradeSkill{};
    std::array<int, 4> priceAwakeHero{};

    // ---- configured ---------------------------------------------------------------------------
    std::string EffUpgrade;  // template of the tier-upgrade effect
    platform::Ref<platform::GameObject> btnUpgradeSkill;
    platform::Ref<platform::GameObject> btnAwakeHero;
    platform::Ref<platform::Image> ImageSkill;
    platform::Ref<platform::Image> ClipExp;
    std::vector<platform::Ref<platform::Image>> graphicAllHero;
    std::vector<platform::Ref<platform::GameObject>> stars;
    platform::Ref<platform::GameObject> Selected;
    platform::Ref<platform::GameObject> btnClose;
    platform::Ref<platform::SkeletonGraphic> skeletonHero;
    platform::Ref<platform::Text> nameSkill;
    platform::Ref<platform::Text> desSkillNow;
    std::vector<platform::Ref<platform::Text>> texhMeshInfoPlayer;  // attack, health, armor, reach
    platform::Ref<platform::Text> levelHero;
    platform::Ref<platform::Text> nameHero;
    platform::Ref<platform::Text> textPriceAwakeHero;
    platform::Ref<platform::Text> textPriceUpgradeSkill;
    std::vector<platform::Ref<platform::RectTransform>> allHeroes;  // roster slots by hero id
    platform::Ref<platform::RectTransform> board;
    platform::Ref<CurrencyManager> currency;
    SetDataHeroes _dataHr;  // the stat calculator the stage uses too
    // Slot grid: columns and the step between slot centres, canvas units.
    int gridColumns = 5;
    float gridStepX = 180.f;
    float gridStepY = 170.f;

    // ---- run-time -----------------------------------------------------------------------------
    platform::Ref<platform::GameObject> pointParent;
    platform::Ref<MainController> main;
    std::string SDA;  // skeletal data of the selected hero
    HeroInfo* heroInfo = nullptr;
    HeroStat* heroStat = nullptr;
    int idHr = 0;

    void InitParam(platform::GameObject* pointMid, MainController* menu);

    void OnclickHero(int idHero);
    void OnclickUpgradeSkillHero();
    void OnclickUpgradeTierHero();
    void OnclickInfoAwakeHero();
    void OnclickBack();

    void ProgressTutorial();
    void ShowTutorial(platform::GameObject& btn, int id);
    void OnclickBackTutorial();
    void AfterTutorialUpgrade();
    void SetChild(platform::GameObject& child);

    // Refreshers (public for tests).
    void SetQuality();
    void SetClipExp();
    void SettextInfoHero();
    void SetImageSkill();
    void SetInfoSkill();

    void Awake() override;
    void Start() override;

private:
    void SelectHero(int idHero);
    bool Unlocked() const;
    void Toast(const std::string& text);
    // A skill level is sold only when it makes the skill stronger: a skill whose strength is the
    // same at every level (Hawk's, which doubles his attack) has nothing to buy.
    bool NextSkillLevelAddsStrength() const;
    void SetSkeleton();
    void LayoutSlots();
    void SlideOut(bool tutorial);
};
