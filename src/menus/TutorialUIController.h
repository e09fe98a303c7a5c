#pragma once
// The menu tutorial's pointing hand ("UIMain/TutorialUI"): after the tutorial stage it walks a new
// player through the menus, one button at a time — the hero tab, the hero panel's awakening button
// and its close button, the fight tab, the pre-battle window's continue and battle buttons. The
// screen that places the hand calls one of the set-ups (which also picks the hand's picture for
// that place); a tap on the hand performs that button's action and moves the walk on.
//
// The walk is driven by GameManager::tutorial (saved: 2 the hero step, 3 the fight step, 10 done)
// and GameManager::tutorialNoSave (the sub-step, 0 after every start of the app). A hand whose
// step no longer matches those values (a stale one) does nothing and stays; a hand not set up yet
// ignores taps.
//
// While it can lead on, the hand takes every touch on the screen (an invisible catcher under it),
// so that a new player cannot wander off the walk halfway — into a tab whose panel would leave the
// hand pointing at nothing — and the only press that does anything is the one the hand asks for.
// A tap beside the hand nudges it, so the player sees where to press. A stale hand lets touches
// through, so that it never locks the menu.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <vector>

class MainController;
class SystemHeroController;
class WindowStage;

class TutorialUIController : public platform::Component {
public:
    // Pictures of the hand, by place (`allTut` index).
    static constexpr int kHeroTab = 0;
    static constexpr int kAwaken = 1;
    static constexpr int kCloseHeroes = 2;
    static constexpr int kFightTab = 3;
    static constexpr int kContinue = 4;
    static constexpr int kBattle = 5;
    static constexpr int kPictures = 6;

    // The screen that placed the hand: one of them is set.
    platform::Ref<::WindowStage> _windowStage;
    platform::Ref<MainController> _main;
    platform::Ref<SystemHeroController> _systemHero;
    bool isStart = false;  // false until a set-up has run; taps before that are ignored
    // ---- configured ---------------------------------------------------------------------------
    std::vector<platform::Ref<platform::GameObject>> allTut;  // the hand's picture per place
    platform::Ref<platform::GameObject> hand;                 // what a tap beside it nudges
    platform::Ref<platform::GameObject> catcher;              // takes the touches beside the hand

    // Set-ups: id 0 or 1 of the placing screen (see the pictures above).
    void MainControllerTut(MainController* main, int id);  // 0 hero tab, 1 fight tab
    void SystemHeroTut(SystemHeroController* systemHero, int id);  // 0 awakening, 1 close
    void WindowStage(::WindowStage* window, int id);  // 0 continue, 1 battle

    // Exactly allTut[picture] shown.
    void ShowImgFollowID(int picture);
    // The tap on the hand: the row of the walk that matches tutorial and tutorialNoSave.
    void OnclickHand();
    // A tap anywhere else while the hand is shown.
    void OnclickBeside();
    int picture() const { return picture_; }

    void Update() override;

private:
    enum class Row { None, OpenHeroes, Awaken, CloseHeroes, OpenFight, Continue, Battle };
    Row MatchingRow() const;
    void Close();
    int picture_ = -1;
};
