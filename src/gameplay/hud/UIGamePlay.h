#pragma once
// The stage's HUD and referee, for now only the part the chain calls: the hero counter, the chain
// speed (4, or 5 with the speed boost), pausing, and the loss (the chain stops; after 0.75 seconds
// a panel with a way back to the menu). The kill counter, the win, the edge marker, the music and
// the real result and pause screens join it with the stage flow.
//
// It lives on the stage object next to SwipeHeroes and SetDataHeroes, and prepares the global
// stage state when it is created, before the chain is built.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

class SwipeHeroes;

class UIGamePlay : public platform::Component {
public:
    static constexpr float kSpeed = 4.f;
    static constexpr float kBoostedSpeed = 5.f;
    static constexpr float kLoseDelay = 0.75f;
    static constexpr const char* kPauseArt = "UI/ButtonPause";
    static constexpr const char* kResumeArt = "UIGamePlay/ButtonPlay";

    float curSpeedHero = kSpeed;
    int maxEnemies = 10;                             // kills that win the stage; set by the spawner
    platform::Ref<platform::Text> textTotalHero;     // configured: the hero counter
    platform::Ref<platform::Image> imagePause;       // configured: the pause button's picture
    platform::Ref<platform::GameObject> pointMid;    // configured: parent of the stage's screens
    platform::Ref<SwipeHeroes> swipeHeroes;
    std::vector<int> listHeroStart;                  // the run's heroes when the stage began
    bool isLose = false;

    // "countHero/maxHeroBattle".
    void SetCountHero(int countHero);
    // The leader died (once): counter 0, the chain stops, the lose panel follows after 0.75 s.
    void Lose();
    // Pauses the stage (it holds the pause screen's reason: time scale 0; chain speed 0); pressed
    // again while paused, it resumes. Once the stage is lost or won it no longer pauses.
    void OnclickPause();
    void Continue();
    // Back to the menu through the loading scene.
    void OnclickBack();
    // The chain slowed by `percent` (a spider's web), and back to its speed — unless the stage is
    // lost or paused meanwhile: then it stays still.
    void SlowSpeed(int percent);
    void AfterSlowSpeed();
    void SetBuffGamePlay();
    void BuffSpeed();

    bool paused() const;

    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    platform::Routine ShowUILose();
    void ShowLosePanel();
};
