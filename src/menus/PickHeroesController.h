#pragma once
// The leader pick, the panel "PickLeader" of the pre-battle window shown when a new run starts:
// portraits of the ten heroes (the locked ones grey, not pressable, moved to the end), the chosen
// hero standing and walking, its name, tier stars, level with its experience bar and best kills,
// and arrows to the previous and next hero. Every selection is written to
// GameManager::idHeroLeader at once.
//
// The arrows step through the unlocked heroes only, in id order: hero 9 comes from the daily
// rewards and may be unlocked before heroes 3 to 8, and an arrow must neither land on a locked
// hero nor miss hero 9.
#include "core/HeroInfo.h"
#include "core/StatRecord.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace platform

class PickHeroesController : public platform::Component {
public:
    int idHr = 0;

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::Image> ClipExp;
    std::vector<platform::Ref<platform::Image>> graphicAllHero;  // portraits by hero id
    std::vector<platform::Ref<platform::GameObject>> stars;
    std::vector<platform::Ref<platform::GameObject>> buttonNextBack;  // [0] back, [1] next
    platform::Ref<platform::SkeletonGraphic> skeletonHero;
    platform::Ref<platform::SkeletonGraphic> skeletonHrLeader;
    platform::Ref<platform::GameObject> Selected;
    platform::Ref<platform::Text> levelHero, nameHero, bestKill;
    std::vector<platform::Ref<platform::RectTransform>> allHeroes;  // portrait slots by hero id
    // The slots' grid: columns, the distance between slot centres.
    int gridColumns = 5;
    float gridStepX = 170.f;
    float gridStepY = 170.f;

    HeroInfo* heroInfo = nullptr;
    HeroStat* heroStat = nullptr;

    void OnclickHero(int idHero);
    void OnclickBackHero();
    void OnclickNextHero();

    void SetGraphic();
    void SetPosIconHeroStart();
    void SetSelect();
    void SetSkeletonHero();
    void SetQuality();
    void SetTextNameHero();
    void SetClipExp();
    void SetButtonBackNext();

    // The unlocked hero before / after `id` in id order, or -1.
    static int PreviousUnlocked(int id);
    static int NextUnlocked(int id);

    void Start() override;

private:
    void LayoutSlots();
};
