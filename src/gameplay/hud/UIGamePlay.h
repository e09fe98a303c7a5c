#pragma once
// The stage's HUD and referee. It prepares the global stage state when the stage scene is built
// (before the chain), sets the chain speed (4, or 5 with the speed boost), shows the map name and
// lap, the coin, kill and hero counters, the kill bar with the run's record marker, the icons of
// the bought boosts and an edge marker pointing at an enemy off screen. It decides the end of the
// stage: the win when the kills reach `maxEnemies` (set by the spawner), the loss when the chain
// reports the leader's death, and opens the win, lose and pause screens under `pointMid`.
//
// A stage opens with a short "Ready" moment (not in the first-play tutorial): the game is held
// (platform::Pause, reason Ready) for at most kReadySeconds of real time, with the stage's name
// shown over the map; the player's first steering request ends it early and is taken as the first
// turn. Going to the background or losing focus pauses (not once the stage is lost or won); on a
// desktop Esc and P pause and resume.
//
// Counter texts are written only when their value changed (`textWrites` counts the writes).
// It lives on the stage object with SwipeHeroes, SetDataHeroes, EffectMap and DropGamePlayController.
// Sources: UIGamePlay.cpp (creation, counters, edge marker), UIGamePlayFlow.cpp (win, loss, pause,
// Ready).
#include "core/EventParam.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <functional>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
class Camera;
}  // namespace platform

class EffectMap;
class SwipeHeroes;

class UIGamePlay : public platform::Component {
public:
    static constexpr float kSpeed = 4.f;
    static constexpr float kBoostedSpeed = 5.f;
    static constexpr float kLoseDelay = 0.75f;
    static constexpr float kCheckEnemiesEvery = 0.5f;
    static constexpr float kEdgeUnitsPerWorldUnit = 80.f;
    static constexpr int kKillBarWidth = 576;
    static constexpr int kDrainSteps = 500;
    static constexpr float kDrainStep = 0.01f;
    static constexpr float kTimeEnd = 5.f;
    static constexpr float kReadySeconds = 1.5f;
    static constexpr const char* kPauseArt = "UI/ButtonPause";
    static constexpr const char* kResumeArt = "UIGamePlay/ButtonPlay";
    static constexpr const char* kWinScreen = "UIGamePlay/systemWin";
    static constexpr const char* kLoseScreen = "UIGamePlay/systemLose";
    static constexpr const char* kPauseScreen = "UIGamePlay/systemPause";

    // The edge marker's reach by screen shape.
    struct ScreenShape {
        float widthCam = 480.f;
        float heightCam = 700.f;
        float distanceMaxCam = 5.5f;
    };

    float curSpeedHero = kSpeed;
    float timeCheckEnemies = 0.f;
    float widthCam = 480.f;
    float heightCam = 700.f;
    float distanceMaxCam = 5.5f;
    bool isHave = false;                             // an enemy is on screen
    int crrStage = 0;
    int maxKillStage = 0;
    int topKillStage = 0;                            // the run's record, relative to this stage's start
    platform::Ref<platform::Text> textCoin;          // configured
    platform::Ref<platform::Text> textEnemiesDeath;  // configured
    platform::Ref<platform::Text> textTotalHero;     // configured
    platform::Ref<platform::Text> textNameMap;       // configured
    platform::Ref<platform::RectTransform> iconEnemyHide;  // configured: the edge marker
    platform::Ref<platform::RectTransform> topEnemies;     // configured: the record marker
    platform::Ref<platform::Image> clipEnemiesDeath;       // configured: the kill bar
    std::array<platform::Ref<platform::GameObject>, 4> buffGamePlay;  // configured, by boost index
    platform::Vector3 targetHide{};
    platform::Ref<platform::GameObject> posLeader;
    int countEnemiesDeath = 0;
    int maxEnemies = 10;                             // kills that win the stage; set by the spawner
    platform::Ref<platform::GameObject> pointMid;    // configured: parent of the stage's screens
    platform::Ref<platform::GameObject> pointBG;     // configured: parent of the map background
    platform::Ref<SwipeHeroes> swipeHeroes;
    platform::Ref<EffectMap> effectMap;
    platform::Ref<platform::AudioSource> AudioGamePlay;
    std::array<const platform::AudioClip*, 3> audioClip{};  // configured (else "music_stage_0" …)
    platform::Ref<platform::Camera> cameraMain;      // configured (else the main camera)
    std::vector<int> listHeroStart;                  // the run's heroes when the stage began
    bool isLose = false;
    bool isWin = false;                              // the win screen has been opened
    float timeEnd = kTimeEnd;

    platform::Ref<platform::Image> imagePause;       // configured: the pause button's picture
    platform::Ref<platform::GameObject> readyPanel;  // configured: shown during the Ready moment
    platform::Ref<platform::Text> textReady;         // configured: the stage's name on it
    long textWrites = 0;                             // counter texts written (values changed)

    // ---- counters (UIGamePlay.cpp) ---------------------------------------------------------------
    void SetCountEnemiesDeath();
    void SetTextEnemiesDeath();
    // "countHero/maxHeroBattle".
    void SetCountHero(int countHero);
    void SetBuffGamePlay();
    void BuffSpeed();
    void checkSound();
    void InstanceBG();
    void SetWidthHeight();
    void CheckTopKiller();
    void SetShowHideEnemiesIcon();
    void CheckEnemiesInCamera();
    // The chain slowed by `percent` (a spider's web), and back to its speed — unless the stage is
    // lost or paused meanwhile: then it stays still.
    void SlowSpeed(int percent);
    void AfterSlowSpeed();

    // The table of screen shapes: r = height / width rounded to one decimal.
    static ScreenShape ShapeOf(platform::Vector2 screen);
    // Where the edge marker sits for an enemy at `target` seen from the leader at `leader`.
    static platform::Vector2 EdgeIconPosition(platform::Vector2 leader, platform::Vector2 target, const ScreenShape& shape);
    // The map name and lap of a stage: "Arena 2" for stage 7.
    static std::string MapTitle(int stage);

    // ---- the flow (UIGamePlayFlow.cpp) -----------------------------------------------------------
    // The kill target is reached (once): coins fly to the leader, heroes no longer die, the
    // treasure rains, the kill bar drains; the win screen follows.
    void Win();
    // "Win": the last coin is collected.
    void ShowWin(const EventParam& param);
    // Opens the win screen, once.
    void ShowUIWin();
    // The leader died (once): counter 0, the chain stops, the lose screen after 0.75 s.
    void Lose();
    // Pauses the stage (time scale 0, chain and enemies stopped, the pause screen); pressed again
    // while paused, it resumes. Once the stage is lost or won it does nothing.
    void OnclickPause();
    void Continue();
    // While set (a stage the player records, see AutoPlayer), the player's pause (true) and resume
    // (false) requests — the button, the keys, the pause screen's continue, the focus loss — are
    // handed to it instead of taken here; it returns false for a request to go through.
    std::function<bool(bool pause)> playerPause;
    void SetChild(platform::GameObject& child);

    bool paused() const;
    bool ready() const;
    // The screen open under pointMid (win, lose or pause), or nullptr.
    platform::GameObject* openScreen() const { return openScreen_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

private:
    platform::Routine RunTimeEnd();
    platform::Routine ShowUILose();
    platform::Routine RunReady();
    void StartReady();
    void UpdateReady();
    void UpdateKeys();
    void SetTextIfChanged(platform::Text* text, int value, int& shown);
    void PlaceEdgeIcon(platform::Vector2 at);

    platform::Ref<platform::GameObject> openScreen_;
    platform::RoutineId drain_ = 0;
    platform::Vector2 shapeScreen_{};
    int shownCoin_ = -1;
    int shownKills_ = -1;
};
