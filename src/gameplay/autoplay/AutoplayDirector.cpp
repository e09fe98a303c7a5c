/*
 * Carries a run through its stages as a small state machine that moves on in Update. Begin fills
 * the static options, recording and soak profiles before it creates the instance, because the
 * replay hooks and the stage code read them from there. A stage then passes through Attach, the
 * checks in Update, EndStage, WaitForScreen and GoOn, which either loads the next stage or calls
 * EndRun. stageIndex_ ties these together: it counts the finished stages, so it is also the index
 * of the current stage in a replayed recording.
 */
#include "gameplay/autoplay/AutoplayDirector.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "gameplay/autoplay/Profile.h"
#include "gameplay/autoplay/StageRecorder.h"
#include "gameplay/autoplay/StoreSnapshot.h"
#include "core/SaveGameController.h"
#include "core/StateDump.h"
#include "platform/util/ChildProcess.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/app/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

constexpr float kWallDeath = 10.2f;  // a leader that died this far out met the wall
constexpr int kScreenWaitFrames = 60 * 20;  // the win screen comes within 5 s, the lose one 0.75 s
const EventName* const kPowerUps[] = {&Events::FreezeAllEnemies, &Events::BuffShield, &Events::TreasuresDrop,
                                      &Events::BuffAtkSpeed,     &Events::BuffHp,     &Events::Magnet,
                                      &Events::BombExplode};

}  // namespace

// The kinds of run are tried in order: a replay, a soak, then a plain run. options_ starts as a
// copy of the argument, and its stage range is then adjusted to the run chosen. On false the
// statics may already have changed, but this call has created no director to act on them.
bool AutoplayDirector::Begin(const AutoplayOptions& options, uint64_t seed, std::string& error) {
    options_ = options;
    seed_ = seed;
    recording_ = Replay{};
    if (!options.replay.empty()) {
        auto replay = Replay::Load(options.replay, error);
        if (!replay) return false;
        if (replay->stages.empty()) {
            error = fmt::format("{}: the recording has no stage", options.replay);
            return false;
        }
        recording_ = *replay;
        recording_.start.Apply();
        // A stage a player recorded brings its seed, clocks and frame steps (see StageRecorder).
        StageRecorder::BeforeEachStage(BeforeReplayedStage);
        platform::Application::SetStepSource(ReplayStep);
        GameManager::tutorial = GameManager::kTutorialDone;
        options_.firstStage = recording_.stages.front().stage;
        options_.lastStage = recording_.stages.back().stage;
    } else if (options.soak > 0) {
        soakProfiles_.clear();
        std::string list = options.profile.empty() ? "fresh,mid,maxed" : options.profile;
        // Walks the comma-separated names, with the end of the text counting as a last comma. For
        // "fresh,mid" the pieces start at 0 and 6; the next start, 10, lies past the length of 9
        // and ends the loop. An unknown name is an error, an empty piece is not.
        for (size_t at = 0; at <= list.size();) {
            size_t comma = std::min(list.find(',', at), list.size());
            if (auto p = Profile::Named(list.substr(at, comma - at))) soakProfiles_.push_back(*p);
            else if (comma > at) {
                error = fmt::format("--profile wants fresh, mid or maxed (comma-separated), not '{}'", list.substr(at, comma - at));
                return false;
            }
            at = comma + 1;
        }
        // Picks from soakProfiles_, so the list has to be filled first.
        SoakStart(0);
        options_.lastStage = GameManager::kLastStage;
    } else {
        // A negative firstStage means no stage was asked for: the run then starts at the one
        // GameManager holds now.
        const int first = options.firstStage >= 0 ? options.firstStage : GameManager::stage;
        if (auto profile = Profile::Named(options.profile)) profile->Apply(first);
        GameManager::stage = first;
        options_.firstStage = first;
        if (options_.lastStage < 0) options_.lastStage = GameManager::kLastStage;
        recording_.seed = seed;
        // Captured after the profile and the stage are set, so that the recording's start includes
        // both.
        recording_.start = ReplayStart::Capture();
    }
    // Created last, since Update works from the statics filled above. While there is no instance,
    // the two replay hooks leave the seed, the clocks and the frame step alone.
    Instance();
    return true;
}

// Prepares the recorded stage that is about to start. stageIndex_ already points at it, because
// EndStage raises it before the next stage is loaded. Seed and clocks are optional in a recording;
// where one is missing, the running generator or clocks stay as they are.
void AutoplayDirector::BeforeReplayedStage() {
    // The cursor belongs to one stage: without this reset the next stage would start partway into
    // its own list of steps.
    stepAt_ = 0;
    if (!HasInstance()) return;
    const size_t at = static_cast<size_t>(Instance()->stageIndex_);
    if (at >= recording_.stages.size()) return;
    const ReplayStage& stage = recording_.stages[at];
    if (stage.seed) platform::Random::InitState(*stage.seed);
    if (stage.clock) {
        platform::Time::time = (*stage.clock)[0];
        platform::Time::unscaledTime = (*stage.clock)[1];
    }
}

// Hands out one recorded frame step per call and moves the cursor on, so a second call within a
// frame would use up a step and shift the rest of the replay. With no director, no such stage or
// no steps left, the measured time passes through unchanged.
float AutoplayDirector::ReplayStep(float measured) {
    if (!HasInstance()) return measured;
    const size_t at = static_cast<size_t>(Instance()->stageIndex_);
    if (at >= recording_.stages.size()) return measured;
    const std::vector<long>& steps = recording_.stages[at].steps;
    return stepAt_ < steps.size() ? Replay::StepSeconds(steps[stepAt_++]) : measured;
}

void AutoplayDirector::SoakStart(int played) {
    // Every stage index in turn, each profile after the other: 16 stages of the first profile, 16
    // of the next, and so on; --stages A starts the cycle at stage A.
    const int at = played + std::max(0, options_.firstStage);
    const int stage = at % GameManager::kStageCount;
    const Profile& profile = soakProfiles_[static_cast<size_t>(at / GameManager::kStageCount) % soakProfiles_.size()];
    profile.Apply(stage);
    soakProfile_ = std::string(profile.name);
}

void AutoplayDirector::OnDisable() { Listen(false); }

void AutoplayDirector::Listen(bool on) {
    // Makes repeated calls harmless: Detach and OnDisable both switch the listeners off, and a
    // second registration would count each kill twice.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventManager::RegisterListener(Events::EnemiesKiller, this, &AutoplayDirector::OnEnemyKilled);
        EventManager::RegisterListener(Events::HeroesKiller, this, &AutoplayDirector::OnHeroKilled);
        for (const EventName* e : kPowerUps) EventManager::RegisterListener(*e, this, &AutoplayDirector::OnPowerUp);
    } else {
        EventManager::RemoveListener(Events::EnemiesKiller, this, &AutoplayDirector::OnEnemyKilled);
        EventManager::RemoveListener(Events::HeroesKiller, this, &AutoplayDirector::OnHeroKilled);
        for (const EventName* e : kPowerUps) EventManager::RemoveListener(*e, this, &AutoplayDirector::OnPowerUp);
    }
}

void AutoplayDirector::OnEnemyKilled(const EventParam&) {
    if (attached_) ++kills_;
}

void AutoplayDirector::OnHeroKilled(const EventParam& p) {
    // The tail that dies with the leader at a loss is not counted (the chain stops first).
    if (!attached_ || !hud_ || hud_->isLose || (swipe_ && swipe_->isStop)) return;
    platform::GameObject* o = p.data2.holder();
    auto* hero = o ? o->GetComponent<HeroesController>() : nullptr;
    // The leader is left out: its death is the loss of the stage, not a hero lost from the chain.
    if (!hero || hero->isHead) return;
    // A hero cut off by the leader's bite leaves without dying.
    if (hero->isDeath) ++lostEnemy_;
    else ++lostTail_;
}

void AutoplayDirector::OnPowerUp(const EventParam&) {
    if (attached_) ++powerUps_;
}

// Does one thing per call, in this order: nothing once the run has ended, wait for an end screen,
// look for a stage to take, or judge the stage in play. A stage attached in this call is therefore
// first judged in the next one.
void AutoplayDirector::Update() {
    if (ended_) return;
    if (!pending_.empty()) {
        WaitForScreen();
        return;
    }
    if (!attached_) {
        if (SwipeHeroes* swipe = AutoPlayer::StageChainToTake()) Attach(*swipe);
        return;
    }
    if (!swipe_ || !player_) {
        // The stage went away under the run (a scene change nobody here asked for).
        platform::Log::Error("autoplay: the stage closed before it was decided; the run ends");
        // EndStage copes with the missing objects here: without a player the frame is reported as
        // 0, and without a chain its length is 0.
        EndStage("timeout");
        return;
    }
    // A replayed stage that the player left (or closed the game in) ends where they did.
    const ReplayStage* recorded = !options_.replay.empty() && stageIndex_ < static_cast<int>(recording_.stages.size())
                                      ? &recording_.stages[static_cast<size_t>(stageIndex_)]
                                      : nullptr;
    const bool quit = recorded && recorded->end && recorded->end->result == "quit";
    // The order decides ties: a loss counts before a win, and both count before the recorded quit,
    // so a stage decided by the quit frame is reported as decided. The time limit reaches at least
    // one frame past the recorded end, so a long recording is not cut short: with a limit of 3600
    // frames and a recorded end at 5000, the timeout comes at 5001.
    if (hud_ && hud_->isLose) EndStage("loss");
    else if (GameManager::isWin) EndStage("win");
    else if (quit && player_->frame() >= recorded->end->frame) EndStage("quit");
    else if (player_->frame() >= std::max(options_.stageTimeoutFrames, recorded && recorded->end ? recorded->end->frame + 1 : 0L))
        EndStage("timeout");
}

// Takes over a freshly opened stage. The counters start again from zero here, so EndStage must
// have copied the previous stage's numbers into its result before this runs.
void AutoplayDirector::Attach(SwipeHeroes& swipe) {
    attached_ = true;
    swipe_ = &swipe;
    hud_ = swipe.GetComponent<UIGamePlay>();
    kills_ = lostEnemy_ = lostTail_ = powerUps_ = 0;
    // coinStage need not be zero at this point, so EndStage reports the difference from this
    // value.
    coinsAtStart_ = GameManager::coinStage;
    storeAtStart_.clear();
    if (options_.journal) storeAtStart_ = StoreSnapshot::Keys();
    // Skipped for the first stage, which no loading scene of this run has led into.
    if (stageIndex_ > 0) CheckSavePoint();
    Listen(true);

    auto* player = swipe.gameObject().AddComponent<AutoPlayer>();
    player_ = player;
    const bool replaying = !options_.replay.empty();
    // The bot's seed depends on the run's seed and the stage alone: seed 7 at stage 3 gives 7 * 31
    // + 3 = 220. A stage thus gets the same value whichever stages were played before it.
    player->Configure(replaying ? AutoPlayer::Mode::Replay : AutoPlayer::Mode::Bot, options_.bot,
                      seed_ * 31 + static_cast<uint64_t>(GameManager::stage));
    if (replaying) {
        // at() throws if the recording has no such stage; GoOn loads another one only while
        // stageIndex_ is within the list.
        player->script = recording_.stages.at(static_cast<size_t>(stageIndex_)).requests;
    } else if (!options_.record.empty()) {
        ReplayStage stage;
        stage.stage = GameManager::stage;
        recording_.stages.push_back(stage);
        // The callback needs no capture because recording_ is static. It writes to the last entry,
        // the one pushed just above, and EndStage later sets the end on that same entry; nothing
        // else may be pushed while the stage runs.
        player->onRequest = [](const ReplayRequest& r) { recording_.stages.back().requests.push_back(r); };
    }
    platform::Log::Info("autoplay: stage {} begins ({} heroes, {})", GameManager::stage, swipe.Count(),
                        replaying ? "replay" : options_.bot == BotStrength::Good ? "good bot" : "poor bot");
}

// The loading scene has just saved: what the store holds must read back as the state it was saved
// from. (A field the save missed would come back as an older value.)
void AutoplayDirector::CheckSavePoint() {
    // Has to be taken before LoadGame, which puts the stored values in place of the live ones. A
    // difference is only logged, and the stage then goes on with the values that were read.
    const std::string before = StoreSnapshot::StoredPart(DumpStateJson());
    SaveGameController::LoadGame();
    const std::string after = StoreSnapshot::StoredPart(DumpStateJson());
    if (before != after)
        platform::Log::Error("autoplay: the progress saved before stage {} does not read back as it was saved:\n  saved {}\n  read  {}",
                             GameManager::stage, before, after);
}

// Lets go of the stage but leaves swipe_ and hud_ set until the next Attach replaces them. With
// the listeners off, events sent during the end screens no longer reach the counters.
void AutoplayDirector::Detach() {
    if (player_) platform::Destroy(player_.get());
    player_.reset();
    Listen(false);
    attached_ = false;
}

// Settles a stage in a fixed order: gather the result, compare or record it, detach, then choose
// between waiting for a screen and going on. The result has to be complete before Detach, which
// drops the player whose frame count it needs.
void AutoplayDirector::EndStage(const std::string& result) {
    StageResult r;
    r.stage = GameManager::stage;
    r.end.result = result;
    r.end.frame = player_ ? player_->frame() : 0;
    r.end.kills = kills_;
    r.end.coins = GameManager::coinStage - coinsAtStart_;
    r.end.chain = swipe_ ? swipe_->Count() : 0;
    // Frames are turned into seconds at 60 per second, so an end at frame 1800 is reported as 30
    // s.
    r.seconds = static_cast<float>(r.end.frame) / 60.f;
    r.heroesLostEnemy = lostEnemy_;
    r.heroesLostTail = lostTail_;
    r.powerUps = powerUps_;
    r.storeAtStart = storeAtStart_;
    r.profile = options_.soak > 0 ? soakProfile_ : options_.profile;
    r.rssKb = platform::ChildProcess::ResidentKb();
    if (result == "loss") {
        // Without a leader the position falls back to the origin, which is inside the wall limit,
        // so the cause then comes out as "enemy".
        platform::Vector2 at = swipe_ && swipe_->Leader() ? swipe_->Leader()->position() : platform::Vector2{};
        // At the wall; touching an enemy (the leader dies with health left); or worn down by hits.
        HeroesController* leader = swipe_ ? SwipeHeroes::HeroOf(swipe_->Leader()) : nullptr;
        // The larger of the two distances from the centre counts: a leader at (10.3, 2) died at
        // the wall, one at (7, -9) did not.
        if (std::max(std::fabs(at.x), std::fabs(at.y)) >= kWallDeath) r.cause = "wall";
        else r.cause = leader && leader->currentHealth <= 0.f ? "hits" : "enemy";
    }
    // Stored before GoOn can run, because GoOn reads the stage number from the last result.
    results_.push_back(r);
    platform::Log::Info("autoplay: stage {} ends: {}", r.stage, ToString(r.end));

    const bool replaying = !options_.replay.empty();
    if (replaying) {
        const ReplayStage& recorded = recording_.stages.at(static_cast<size_t>(stageIndex_));
        // A recorded stage without an end has nothing to compare with and passes. After a
        // difference, replayDiverged_ keeps GoOn from loading another stage and EndRun from
        // logging that the replay matched.
        if (recorded.end && !(*recorded.end == r.end)) {
            replayDiverged_ = true;
            platform::Application::ReportFatal(fmt::format("replay {}: stage {} ended {} but the recording says {}",
                                                           options_.replay, r.stage, ToString(r.end),
                                                           ToString(*recorded.end)));
        }
    } else if (!options_.record.empty()) {
        recording_.stages.back().end = r.end;
    }
    Detach();
    // Raised after the recording was looked up with the old index and before GoOn, which compares
    // it with the number of stages to play.
    ++stageIndex_;
    // A win goes on once the win screen has settled it with the run (the stage advanced, the
    // experience paid, a new hero joined); a loss once the lose screen has ended the run. Both
    // save. A timeout goes on at once.
    pending_ = result;
    pendingFrames_ = 0;
    // There is no end screen to wait for here. pending_ must already be set, as GoOn takes the
    // result from it.
    if (result == "timeout" || result == "quit") GoOn();
}

// The two screens are judged differently: the win screen must exist and report itself settled,
// while for a loss it is enough that the lose screen exists.
void AutoplayDirector::WaitForScreen() {
    platform::Engine& engine = platform::Engine::Current();
    bool done = false;
    if (pending_ == "win") {
        auto* screen = engine.FindObjectOfType<SystemWin>();
        done = screen && screen->settled();
    } else {
        done = engine.FindObjectOfType<SystemLose>() != nullptr;
    }
    // Counts only updates in which the screen was not ready. After more than 1200 of them, 20 s at
    // 60 frames per second, the run goes on, so a screen that never comes cannot hang it.
    if (!done && ++pendingFrames_ > kScreenWaitFrames) {
        platform::Log::Error("autoplay: no {} screen {} s after the stage ended; the run goes on without it",
                             pending_ == "win" ? "win" : "lose", kScreenWaitFrames / 60);
        done = true;
    }
    if (done) GoOn();
}

void AutoplayDirector::GoOn() {
    const std::string result = pending_;
    // Clearing this returns Update to looking for a stage to attach to; the copy above keeps the
    // result for the decision below.
    pending_.clear();
    if (options_.soak > 0) {
        // The result plays no part in a soak: with --soak 3 the run ends when the third stage is
        // over, however it went.
        if (stageIndex_ >= options_.soak) {
            EndRun();
            return;
        }
        // The next profile and stage are put in place before the loading scene opens, so that the
        // scene starts from them.
        SoakStart(stageIndex_);
        GameManager::indexLoading = 1;
        platform::SceneManager::LoadScene("Loading");
        return;
    }
    const bool replaying = !options_.replay.empty();
    // A replay goes by its position in the list, other runs by stage number. The number comes from
    // the last result because a win has already advanced GameManager::stage: with --stages 2-4,
    // finishing stage 4 ends the run.
    const bool more = replaying ? stageIndex_ < static_cast<int>(recording_.stages.size())
                                : results_.back().stage < options_.lastStage;
    // Only a win leads to another stage; a loss, a timeout or a quit ends the run even if stages
    // remain.
    if (result == "win" && more && !replayDiverged_) {
        // Next, then the pre-battle window's battle, without buying anything there.
        GameManager::indexLoading = 1;
        platform::SceneManager::LoadScene("Loading");
        return;
    }
    EndRun();
}

std::string AutoplayDirector::RunReportJson() const {
    platform::Json run;
    run["seed"] = seed_;
    run["profile"] = options_.profile;
    run["bot"] = options_.bot == BotStrength::Good ? "good" : "poor";
    run["stages"] = platform::Json::array();
    for (const StageResult& r : results_) {
        platform::Json s;
        s["stage"] = r.stage;
        s["result"] = r.end.result;
        s["frame"] = r.end.frame;
        s["seconds"] = r.seconds;
        s["kills"] = r.end.kills;
        s["coins"] = r.end.coins;
        s["chain"] = r.end.chain;
        s["heroesLostEnemy"] = r.heroesLostEnemy;
        s["heroesLostTail"] = r.heroesLostTail;
        s["powerUps"] = r.powerUps;
        s["cause"] = r.cause;
        s["profile"] = r.profile;
        s["rssKb"] = r.rssKb;
        if (options_.journal) {
            // Made an object from the start, so that a stage with no stored keys still shows an
            // empty object.
            platform::Json store = platform::Json::object();
            for (const auto& [k, v] : r.storeAtStart) store[k] = v;
            s["storeAtStart"] = store;
        }
        run["stages"].push_back(s);
    }
    return run.dump(1);
}

void AutoplayDirector::EndRun() {
    // Set first, so that any update still to come before the engine quits returns at once.
    ended_ = true;
    std::string error;
    if (!options_.record.empty()) {
        // A recording that cannot be saved is only logged: the report is still written and the
        // game still quits.
        if (recording_.Save(options_.record, error)) platform::Log::Info("autoplay: recording written to {}", options_.record);
        else platform::Log::Error("autoplay: {}", error);
    }
    if (!options_.replay.empty() && !replayDiverged_)
        platform::Log::Info("autoplay: replay {}: every stage ended as recorded", options_.replay);
    if (!options_.runReport.empty()) {
        // Written under a temporary name and renamed afterwards, so that a program waiting for the
        // report does not find it half written.
        const std::string temp = options_.runReport + ".part";
        {
            // The inner block closes the stream, and so flushes it, before the rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << RunReportJson();
        }
        if (std::rename(temp.c_str(), options_.runReport.c_str()) != 0)
            platform::Log::Error("autoplay: the run report could not be written to {}", options_.runReport);
    }
    platform::Engine::Current().RequestQuit();
}
