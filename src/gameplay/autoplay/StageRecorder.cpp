/*
 * Records the stages a player plays as replay files. Install wraps the stage scene's builder, so
 * BeforeStage seeds the random numbers and notes the starting state just before the stage is
 * built, and AfterStage holds input back just after. From then on Step rounds and stores each
 * frame's time step, while Update attaches an AutoPlayer that reports the player's requests and
 * watches for the end. Finish closes the recording, and Write saves it and prunes old ones.
 * recording_ holds from BeforeStage to Finish, attached_ only from when the chain could be taken
 * over.
 */
#include "gameplay/autoplay/StageRecorder.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "desktop/DesktopSettings.h"
#include "gameplay/autoplay/AutoPlayer.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/app/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Paths.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr uint64_t kSeedMask = (uint64_t{1} << 62) - 1;  // a recording's seed is a non-negative long

// "20261225-091502": the local date and time now.
std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The game's own recordings: "YYYYMMDD-HHMMSS-stageNN[-K].txt".
bool IsRecordingName(const std::string& name) {
    // The length test comes first, so the fixed positions can be read. In
    // "20261225-091502-stage04.txt" the dash is at 8 and "-stage" at 15. Prune deletes only names
    // that pass, so other files in the folder are left alone.
    return name.size() > 20 && std::isdigit(static_cast<unsigned char>(name[0])) && name[8] == '-' &&
           name.find("-stage") == 15 && name.ends_with(".txt");
}

}  // namespace

// The scene's builder is wrapped on the first call only, as a second wrapping would run
// BeforeStage twice per stage. GamePlayScene must be registered before that, or there is no
// builder to wrap.
void StageRecorder::Install() {
    static bool hooked = false;
    if (!hooked) BeforeEachStage(BeforeStage);
    hooked = true;
    platform::Application::SetStepSource(Step);
    Instance();
}

void StageRecorder::BeforeEachStage(std::function<void()> before) {
    const platform::SceneBuilder* built = platform::SceneManager::Builder(GamePlayScene::kSceneName);
    if (!built) return;
    // A copy, because Register is about to replace the builder under the same name and the new one
    // still has to call it.
    platform::SceneBuilder build = *built;
    // The order matters: the seed must be set before the build draws random numbers, and
    // AfterStage looks for objects that the build creates. AfterStage does nothing unless a
    // recording is running.
    platform::SceneManager::Register(GamePlayScene::kSceneName, [before = std::move(before), build] {
        before();
        build();
        AfterStage();
    });
}

std::filesystem::path StageRecorder::Folder() { return platform::Paths::DataDir() / kFolder; }

// ---- a stage begins ---------------------------------------------------------------------------------

void StageRecorder::BeforeStage() {
    if (!HasInstance()) return;
    StageRecorder& r = *Instance();
    if (r.recording_) r.Finish("quit");  // a stage left without being noticed (cannot happen twice)
    // With the setting off or the tutorial value at 0 nothing is recorded; recording_ is false
    // here, so the other methods do nothing for this stage.
    if (!DesktopSettings::Current().recordRuns || GameManager::tutorial == 0) return;
    // A fresh seed for the stage, so that it does not hang on whatever drew random numbers before
    // it (menus, the loading tips); with --seed a fixed one per stage, so a seeded run stays one.
    const uint64_t given = platform::Application::Options().seed;
    // With a given seed the stages differ by the counter: the first adds 1, the second 2.
    // Otherwise the clock is mixed with the counter shifted up 40 bits, so two stages begun at the
    // same clock value still differ. The mask applies to both cases.
    const uint64_t seed =
        (given ? given * 0x9E3779B97F4A7C15ull + ++stagesBegun_
               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^ (++stagesBegun_ << 40)) &
        kSeedMask;
    platform::Random::InitState(seed);
    r.replay_ = Replay{};
    r.replay_.seed = seed;
    r.replay_.start = ReplayStart::Capture();
    ReplayStage stage;
    stage.stage = GameManager::stage;
    stage.seed = seed;
    // Read before the build, since a replay sets the clocks at this same point.
    stage.clock = std::array<double, 2>{platform::Time::time, platform::Time::unscaledTime};
    // A recording holds exactly one stage; the steps, the requests and the end are added to it
    // through back().
    r.replay_.stages = {stage};
    r.began_ = fmt::format("{}-stage{:02}", Stamp(), GameManager::stage);
    r.recording_ = true;
    r.attached_ = false;
    r.builtFrame_ = platform::Time::frameCount;
    r.last_ = StageEnd{};
}

// Until the recorder takes the player's hands (in the stage's first frame), their input is not
// taken: a request made before would not be in the recording.
void StageRecorder::AfterStage() {
    if (!HasInstance() || !Instance()->recording_) return;
    auto* swipe = platform::Engine::Current().FindObjectOfType<SwipeHeroes>();
    if (!swipe) return;
    // Built in frame 100, the stage refuses turns, skill and pause through frame 102. From 103
    // these callbacks let them pass, so the player is not locked out if the recorder never
    // attached.
    const uint64_t until = platform::Time::frameCount + 2;
    auto early = [until] { return platform::Time::frameCount <= until; };
    swipe->playerTurns = [early](Direction) { return early(); };
    swipe->playerSkill = [early] { return early(); };
    if (auto* hud = swipe->GetComponent<UIGamePlay>()) hud->playerPause = [early](bool) { return early(); };
}

// Returns the rounded step, not the measured one, so the game runs on exactly what the file says:
// 0.0167021 s is stored as 16702 and played as 0.016702 s. Steps are stored from the build on,
// before Attach, whereas request frames count from the takeover.
float StageRecorder::Step(float measured) {
    if (!HasInstance()) return measured;
    StageRecorder& r = *Instance();
    if (!r.recording_) return measured;
    const long micros = Replay::StepMicros(measured);
    r.replay_.stages.back().steps.push_back(micros);
    return Replay::StepSeconds(micros);
}

// ---- during the stage -------------------------------------------------------------------------------

void StageRecorder::Attach(SwipeHeroes& swipe) {
    attached_ = true;
    swipe_ = &swipe;
    hud_ = swipe.GetComponent<UIGamePlay>();
    kills_ = 0;
    // The stage's coin counter may not be at 0 here, so Update reports the difference: 12 at the
    // start and 20 now make 8.
    coinsAtStart_ = GameManager::coinStage;
    Listen(true);
    auto* player = swipe.gameObject().AddComponent<AutoPlayer>();
    player->Configure(AutoPlayer::Mode::Player, BotStrength::Good, 0);
    // The AutoPlayer passes on what the player does, and it is stored in the order it arrives.
    // Finish takes this callback away again.
    player->onRequest = [this](const ReplayRequest& request) {
        if (recording_) replay_.stages.back().requests.push_back(request);
    };
    player_ = player;
}

// As AutoplayDirector watches a replayed stage, so that both see the same end at the same frame.
void StageRecorder::Update() {
    if (!recording_) return;
    if (!attached_) {
        // Tried every frame until there is a chain to take. The frame that attaches returns at
        // once, so the end is first looked for in the next Update.
        if (SwipeHeroes* swipe = AutoPlayer::StageChainToTake()) Attach(*swipe);
        return;
    }
    // The chain or the AutoPlayer is gone without a win or loss, so the stage was left. last_
    // still holds the values of the previous Update, which become the recorded end.
    if (!swipe_ || !player_) {
        Finish("quit");
        return;
    }
    // Refreshed before the result is tested, so the end holds the figures of the deciding frame.
    last_.frame = player_->frame();
    last_.kills = kills_;
    last_.coins = GameManager::coinStage - coinsAtStart_;
    last_.chain = swipe_->Count();
    // Loss is tested first: if both are set in the same frame, the stage is recorded as lost.
    if (hud_ && hud_->isLose) Finish("loss");
    else if (GameManager::isWin) Finish("win");
}

void StageRecorder::OnApplicationQuit() {
    if (recording_) Finish("quit");
}

void StageRecorder::OnDisable() { Listen(false); }

void StageRecorder::Listen(bool on) {
    // Makes repeated calls harmless: Finish and OnDisable both switch listening off, and the
    // listener is removed just once.
    if (on == listening_) return;
    listening_ = on;
    if (on) EventManager::RegisterListener(Events::EnemiesKiller, this, &StageRecorder::OnEnemyKilled);
    else EventManager::RemoveListener(Events::EnemiesKiller, this, &StageRecorder::OnEnemyKilled);
}

void StageRecorder::OnEnemyKilled(const EventParam&) {
    if (attached_) ++kills_;
}

// ---- the stage ends ---------------------------------------------------------------------------------

void StageRecorder::Finish(const std::string& result) {
    // Cleared first, so Step and the request callback add nothing more to the finished recording.
    recording_ = false;
    Listen(false);
    if (player_) player_->onRequest = nullptr;
    player_.reset();
    swipe_.reset();
    hud_.reset();
    if (!attached_) return;  // left before the first frame: nothing to replay
    attached_ = false;
    last_.result = result;
    replay_.stages.back().end = last_;
    Write();
}

void StageRecorder::Write() {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = folder / (began_ + ".txt");
    // A name already taken gets a number, starting at 2: "20261225-091502-stage04-2.txt".
    for (int k = 2; std::filesystem::exists(path, ec) && k < 100; ++k) path = folder / fmt::format("{}-{}.txt", began_, k);
    std::string error;
    if (!replay_.Save(path.string(), error)) {
        platform::Log::Error("the stage's recording was not saved ({}); the game goes on without it", error);
        // A failed save should not leave a partial file behind. Returning here also skips Prune,
        // so older recordings are not deleted for one that was never written.
        std::filesystem::remove(path.string() + ".part", ec);
        return;
    }
    lastWritten_ = path.string();
    platform::Log::Info("stage {} recorded to {} ({})", replay_.stages.back().stage, path.string(),
                        ToString(*replay_.stages.back().end));
    Prune(folder, kKeep);
}

// Keeps the newest keep recordings and deletes the rest: with 5 files and keep at 3, the items at
// index 3 and 4 go.
void StageRecorder::Prune(const std::filesystem::path& folder, size_t keep) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRecordingName(it->path().filename().string())) files.push_back(it->path());
    // The listing stops at the first error; nothing is deleted then, because an incomplete list
    // does not show which files are the newest.
    if (ec) {
        platform::Log::Error("the recordings in {} could not be listed: {}", folder.string(), ec.message());
        return;
    }
    if (files.size() <= keep) return;
    // The names begin with year, month, day and time at fixed width, so descending name order is
    // descending time order.
    std::sort(files.begin(), files.end(), std::greater<>());  // newest first
    for (size_t i = keep; i < files.size(); ++i)
        if (!std::filesystem::remove(files[i], ec) && ec)
            platform::Log::Error("an old recording {} could not be deleted: {}", files[i].string(), ec.message());
}
