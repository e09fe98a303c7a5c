#pragma once
// Runs an autoplayed or replayed run from stage to stage. It lives for the whole process (one
// instance, created by Begin) and, each time the stage scene opens, puts an AutoPlayer on the stage
// object; then it watches the stage until it is decided:
//   won     (GameManager::isWin: the kill target is reached) → once the win screen has settled the
//           win with the run (the next stage, experience, a new hero; saved), the run goes on with
//           the next stage through the loading scene, as a player pressing Next and then Battle
//           in the pre-battle window without buying anything, unless it was the last one asked for;
//   lost    (the HUD's isLose: the leader died) → once the lose screen has ended the run (saved),
//           the run ends;
//   timeout (not decided within the stage time limit) → the run ends.
// It counts what the reports need (kills, coins, heroes lost and why, power-ups taken, the frame
// of the end, the cause of a loss) from the events the game sends anyway. At the end of the run it
// writes the recording (--record), checks a replay's ends against its recording (--replay; a
// difference is a fatal error: exit code 1), writes the run report (--run-report) and quits. A
// replayed stage that a player recorded (StageRecorder) is seeded, clocked and stepped as it was,
// and one the player left before it was decided ends, checked, at the frame they left.
//
// In the soak (--soak N) every stage, won or not, is
// followed by the next of a cycle over every stage index and profile, through the loading scene;
// after each of its saves the stored progress must read back as the state it was saved from (an
// error in the log otherwise).
#include "gameplay/autoplay/AutoPlayer.h"
#include "gameplay/autoplay/AutoplayOptions.h"
#include "gameplay/autoplay/Profile.h"
#include "gameplay/autoplay/Replay.h"
#include "core/EventParam.h"
#include "platform/scene/Persistent.h"

#include <string>
#include <vector>

class SwipeHeroes;
class UIGamePlay;

class AutoplayDirector : public platform::Persistent<AutoplayDirector> {
public:
    // The results of one stage of the run.
    struct StageResult {
        int stage = 0;
        StageEnd end;
        float seconds = 0.f;    // game time from the stage's first frame to its end
        int heroesLostEnemy = 0;
        int heroesLostTail = 0;
        int powerUps = 0;
        std::string cause;      // for a loss: "wall", "enemy" (touched one) or "hits" (worn down)
        std::vector<std::pair<std::string, std::string>> storeAtStart;  // the stored keys then
        std::string profile;
        long rssKb = 0;         // the process's resident memory at the end
    };

    // Sets up the run (after the stored progress is loaded): the profile or the replay's start,
    // then creates the director. False (with `error`) when a replay cannot be read.
    static bool Begin(const AutoplayOptions& options, uint64_t seed, std::string& error);

    const std::vector<StageResult>& results() const { return results_; }

    void Update() override;
    void OnDisable() override;

private:
    static void SoakStart(int played);
    static void BeforeReplayedStage();
    static float ReplayStep(float measured);
    void CheckSavePoint();
    void Attach(SwipeHeroes& swipe);
    void Detach();
    void EndStage(const std::string& result);
    void WaitForScreen();
    void GoOn();
    void EndRun();
    void Listen(bool on);
    void OnEnemyKilled(const EventParam&);
    void OnHeroKilled(const EventParam& p);
    void OnPowerUp(const EventParam&);
    std::string RunReportJson() const;

    static inline AutoplayOptions options_;
    static inline uint64_t seed_ = 0;
    static inline Replay recording_;  // being recorded, or the one replayed
    static inline std::vector<Profile> soakProfiles_;
    static inline std::string soakProfile_;
    static inline size_t stepAt_ = 0;  // the replayed stage's next frame step

    platform::Ref<SwipeHeroes> swipe_;
    platform::Ref<UIGamePlay> hud_;
    platform::Ref<AutoPlayer> player_;
    bool attached_ = false;
    bool listening_ = false;
    bool ended_ = false;
    int stageIndex_ = 0;      // stages played so far in this run
    int kills_ = 0;
    int coinsAtStart_ = 0;
    int lostEnemy_ = 0;
    int lostTail_ = 0;
    int powerUps_ = 0;
    std::vector<std::pair<std::string, std::string>> storeAtStart_;
    std::vector<StageResult> results_;
    bool replayDiverged_ = false;
    std::string pending_;     // a stage ended so (win, loss): waiting for its screen
    int pendingFrames_ = 0;
};
