#pragma once
// The player's hands in an autoplayed or replayed stage. It sits on the stage object beside
// SwipeHeroes and, each frame, makes the same steering requests a player makes: a quarter turn
// through the arrow buttons' request (SwipeHeroes::OnclickArrowMove) and the skill through the
// skill button's (SwipeHeroes::OnclickSkill). So every rule of the stage applies to it: the
// quarter-turn rule, the 0.05 s between requests, the pause, the lost stage.
//
// Two modes:
//   Bot     it reads the live stage (the chain and its way-points, GameManager::AllEnemies, the
//           drops by their tags) into a BotView every few frames and asks BotBrain what to do.
//           It never draws from the game's random numbers and never queries the physics world, so
//           watching does not change what happens: a replay of its requests alone gives the same
//           stage.
//   Replay  it makes the requests of a recording at their frames.
//   Player  the player's own requests (swipes, arrow keys, the pad, the arrow and skill buttons,
//           pause and resume), which SwipeHeroes and UIGamePlay hand over while it sits on the
//           stage, are made here, in this component's Update, through the same calls: so a stage
//           the player records replays exactly, request for request at the same moment of the
//           same frame. The rules the chain applies at once to its input are kept: a diagonal turns
//           across the current direction; a turn within kClickInterval of the last is dropped, or
//           with the turn buffer kept (the latest one) until the chain may turn, and dropped when
//           the game halts meanwhile. The cost: a turn is taken after the chain's move of the
//           frame it was asked in, not before it (the bot's and the replay's turns are too).
// Frames are counted from the first Update of this component, which the director adds on the same
// frame of every stage, so a recording's frame numbers mean the same in its replay.
#include "gameplay/autoplay/BotBrain.h"
#include "gameplay/autoplay/Replay.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <functional>
#include <random>
#include <vector>

class EnemiesController;
class Fighter;
class HeroesController;
class MovePart;
class SwipeHeroes;

class AutoPlayer : public platform::Component {
public:
    enum class Mode { Bot, Replay, Player };

    Mode mode = Mode::Bot;
    BotStrength strength = BotStrength::Good;
    // Replay: the requests to make, frame ascending.
    std::vector<ReplayRequest> script;
    // Each request made (both modes), as it is made.
    std::function<void(const ReplayRequest&)> onRequest;

    // The stage's chain once the stage is built and its heroes laid out, else nullptr: the frame a
    // bot, a replay or the recorder of a player's stage takes it over (all on the same frame, so a
    // recording and its replay count frames alike).
    static SwipeHeroes* StageChainToTake();

    void Configure(Mode m, BotStrength s, uint64_t seed);
    long frame() const { return frame_; }
    // What the bot sees now (also for tests); kept until the next look.
    const BotView& Look();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeHands(bool take);
    void PlayerRequests();
    void Request(const ReplayRequest& request);
    void Think();
    void RefreshGoals();
    int DecisionInterval() const { return strength == BotStrength::Good ? 4 : 12; }

    platform::Ref<SwipeHeroes> swipe_;
    BotBrain brain_;
    std::mt19937_64 rng_{1};  // the bot's own: the game's random numbers stay untouched
    long frame_ = -1;
    size_t next_ = 0;
    // An enemy at the last look, for its velocity, known by its object's creation number (never
    // given to another object), with the enemy component found on it then.
    struct Seen {
        unsigned long long serial;
        platform::Vector2 position;
        EnemiesController* enemy;
        unsigned long long enemySerial;
    };
    EnemiesController* EnemyOf(platform::GameObject& object, const Seen* last) const;
    HeroesController* HeroOf(size_t index, const MovePart* part);
    std::vector<Seen> seen_, seeing_;  // at the last look; the look being made
    long seenFrame_ = 0;
    std::vector<BotView::Goal> goals_;
    // The look's own buffers, kept from one look to the next: what it saw, the chain's path, and
    // the hero found on each part of the chain (by the part's fighter and its creation number).
    BotView view_;
    std::vector<platform::Vector2> polyline_;
    struct Hero {
        const Fighter* fighter = nullptr;
        unsigned long long serial = 0;
        HeroesController* hero = nullptr;
    };
    std::vector<Hero> heroes_;
    // Player: what the player asked for since the last Update, in order; the turn kept by the
    // turn buffer; true while a request of this component's own goes through the hands.
    std::vector<ReplayRequest> asked_;
    Direction held_ = Direction::None;
    bool making_ = false;
};
