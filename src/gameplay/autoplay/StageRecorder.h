#pragma once
// Saves every stage the player plays as a recording in the data folder ("<data>/recordings/", one
// file a stage, named by the date and time it began: "20261225-091502-stage03.txt"), when the
// player wants it: the "record my runs" setting (DesktopSettings::recordRuns, off by default),
// read as each stage begins. The newest kKeep files are kept, older ones deleted, so the folder
// cannot grow without bound. A recording that cannot be written is logged and costs nothing else:
// the game and the stored progress never depend on it.
//
// What makes a player's stage replay exactly with `--replay FILE`:
// - Just before the stage scene is built, the random numbers are seeded afresh (the seed goes into
//   the file) and the game's clocks are read (the replay sets them so), with the start state.
// - The player's hands are an AutoPlayer in Player mode: their turns, skill, pause and resume go
//   through the same requests the bot and the replay make, at the same moment of the frame.
// - Every frame's time step is rounded to whole microseconds before the game uses it (through
//   Application's time source) and written down; the replay steps the very same floats. So a run
//   at 144 Hz or on a slow machine plays at its real speed and still replays.
// The stage's end is taken as AutoplayDirector takes it in the replay: lost (the HUD's isLose), won
// (GameManager::isWin), or quit: the stage left (abandoned from the pause screen) or the game
// closed before it was decided, with the numbers of the last frame played.
//
// Not in autoplayed or replayed runs (their director records) nor in the first-play tutorial.
#include "core/EventParam.h"
#include "gameplay/autoplay/Replay.h"
#include "platform/scene/Persistent.h"

#include <filesystem>
#include <functional>
#include <string>

class AutoPlayer;
class SwipeHeroes;
class UIGamePlay;

class StageRecorder : public platform::Persistent<StageRecorder> {
public:
    static constexpr const char* kFolder = "recordings";
    static constexpr size_t kKeep = 20;

    // After the settings are loaded: hooks the stage scene's build (once a process) and the frame
    // loop's time source, and creates the recorder.
    static void Install();
    // Runs `before` just before every build of the stage scene (each call adds one).
    static void BeforeEachStage(std::function<void()> before);
    static std::filesystem::path Folder();  // <data>/recordings
    // Deletes all but the newest `keep` recordings in `folder` (the game's own names sort by
    // time); other files are left alone. Failures are logged.
    static void Prune(const std::filesystem::path& folder, size_t keep);
    // The recording written last in this process ("" if none).
    static const std::string& LastWritten() { return lastWritten_; }

    void Update() override;
    void OnApplicationQuit() override;
    void OnDisable() override;

private:
    static void BeforeStage();
    static void AfterStage();
    static float Step(float measured);
    void Attach(SwipeHeroes& swipe);
    void Finish(const std::string& result);
    void Write();
    void Listen(bool on);
    void OnEnemyKilled(const EventParam&);

    static inline std::string lastWritten_;
    static inline uint64_t stagesBegun_ = 0;

    bool recording_ = false;  // a stage is being recorded (from just before its build)
    bool attached_ = false;
    bool listening_ = false;
    uint64_t builtFrame_ = 0;
    std::string began_;       // the file's name, from the date and time the stage began
    Replay replay_;
    platform::Ref<SwipeHeroes> swipe_;
    platform::Ref<UIGamePlay> hud_;
    platform::Ref<AutoPlayer> player_;
    int kills_ = 0;
    int coinsAtStart_ = 0;
    StageEnd last_;           // the numbers of the last frame seen with the stage running
};
