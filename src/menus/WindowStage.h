#pragma once
// The pre-battle window "UIMain/windowStage": the stage about to be played (map picture, map name
// and lap), the run's coins and kills beside the best ever, the starting heroes as portraits, and
// the gem purchases: skip to the next stage, add a random hero, four boosts for the run. A new run
// (no run heroes yet) opens on the leader pick; the battle button starts the stage.
//
// Every purchase pays 1 gem through `currency`; a refused one shows a toast on the menu's high
// layer and changes nothing. Purchases write the global state at once; the loading scene saves.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
class Transform;
}  // namespace platform

class CurrencyManager;
class MainController;

class WindowStage : public platform::Component {
public:
    static constexpr int kPrice = 1;  // gems, for every purchase here
    static constexpr int kMissionBuyBoost = 18;
    static constexpr const char* kMapArt = "GamePlay-Background/GamePlay-Background@";
    // The starting heroes' portraits, in a row from the left of `contentHeroAdd` (room for nine).
    static constexpr platform::Vector2 kPortraitSize{92.f, 116.f};
    static constexpr float kPortraitStep = 98.f;

    int crrStage = 0;
    platform::Ref<MainController> main;

    // ---- configured ---------------------------------------------------------------------------
    std::string heroAdd;  // the portrait template
    platform::Ref<platform::GameObject> contentHeroAdd;
    platform::Ref<platform::GameObject> btnContinue;
    platform::Ref<platform::GameObject> btnBattle;
    platform::Ref<platform::GameObject> buttonBuyNextStage;
    std::vector<platform::Ref<platform::GameObject>> buttonBuyBuff;
    std::vector<platform::Ref<platform::GameObject>> buttonBoughtBuff;
    platform::Ref<platform::GameObject> PickLeader;
    platform::Ref<platform::GameObject> InfoStage;
    platform::Ref<platform::Image> ImageMap;
    platform::Ref<platform::Text> textCoin, textGem, textNumberHero, textNameMap;
    platform::Ref<platform::Text> textCoinTop, textCoinNow, textKillerTop, textKillerNow;
    platform::Ref<CurrencyManager> currency;

    std::vector<int> listHeroBattleFake;  // heroes a random addition may bring

    void InitParam(MainController* menu);

    // ---- buttons --------------------------------------------------------------------------------
    void OnclickContinue();
    void OnclickBuyNextStage();
    void OnclickBuyAddHero();
    void OnclickBuyBuff(int idBuff);
    void OnclickBattle();
    void OnclickBack();
    void OnclickAddCoin();
    void OnclickAddGem();
    void AfterTutorialContinue();

    // ---- refreshers -----------------------------------------------------------------------------
    void SetTextNameMap();
    void SetButtonBuyNextStage();
    void SetItemBuff();
    void SetTextCurrency();
    void SetTextNumberHero();
    void SetTextTop();
    void AddHeroListBattleFake();
    void SpawnHeroAddStart();
    void AddRandomHero();
    void InstanceHeroAdd(int idHr);

    void Start() override;

private:
    void ShowTutorial(platform::GameObject* btn, int id);
    void Toast(const std::string& term);
};
