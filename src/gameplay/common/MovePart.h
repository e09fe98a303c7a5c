#pragma once
// One member of a chain, hero or enemy: where it faces and the way-points it still has to walk.
//
// A chain moves on a grid of four directions. When the head turns, every member behind it gets the
// head's position at that moment as a way-point; a member walks its way-points in order (oldest
// first) and otherwise follows the chain's direction, so each one turns exactly where the head
// turned. The member's `dir` is always one of the four unit vectors (see Directions); whenever it
// changes it is copied to the member's fighter (the hero's or enemy's combat component, see
// Fighter), which uses it as the facing, and the walk animation of that facing is shown. The chain's controller (SwipeHeroes for heroes) moves the
// members; MovePart only keeps and turns them.
#include "gameplay/common/Directions.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

class Fighter;
class GraphicController;

class MovePart : public platform::Component {
public:
    static constexpr int kTeamHero = 0;
    static constexpr int kTeamEnemy = 1;

    platform::Ref<platform::GameObject> trans;   // its own object
    platform::Ref<platform::GameObject> target;  // the member directly ahead; none for a head
    platform::Vector2 dir{0.f, -1.f};
    bool isCalculator = false;  // the facing towards the first way-point has been worked out
    int teamID = kTeamHero;     // configured
    Direction dirTrust = Direction::Down;  // configured starting value; the grid direction of `dir`
    platform::Ref<GraphicController> graphicCon;  // configured (else the first one in its children)
    // The member's combat component, hero or enemy, found when created (none: only the look turns).
    platform::Ref<Fighter> fighter;
    std::vector<platform::Vector2> listPointMove;  // pending way-points, oldest first

    Direction DirTrust() const { return dirTrust; }
    void SetDirTrust(Direction d) { dirTrust = d; }

    // Faces `direction` (one of the four unit vectors), tells the combat component and shows the walk.
    void SetDirection(platform::Vector2 direction);
    // Queues a way-point (unless it repeats the last one queued: a member stands still for a frame
    // at each way-point it reaches) and takes `tar` as the member ahead; the facing is worked out
    // again on the next move.
    void SetDirectionAndPointMove(platform::Vector2 pointMove, platform::GameObject* tar);
    void SetTarget(platform::GameObject* tar);
    // An enemy chain's head: queues the way-point like SetDirectionAndPointMove and faces
    // `direction` at once (the head turns where it stands; members turn on arrival).
    void SetDirectionAndPointMoveLeader(platform::Vector2 pointMove, platform::GameObject* tar,
                                        platform::Vector2 direction);
    // An enemy member faces `direction` (the same as SetDirection; named for the enemy chains).
    void SetDirectionEnemies(platform::Vector2 direction) { SetDirection(direction); }
    // If `dir` is one of the four unit vectors: its direction into dirTrust and its walk animation.
    void SetGraphic();
    // Faces the member ahead (nothing without one).
    void checkDirectionTrust();
    // Faces the first way-point (nothing without one); standing on it counts as Down.
    void CalculatorDirectionTrust();
    // The member ahead when there is no way-point left, else the first way-point.
    void CalculatorDir();

    platform::Vector2 position() const;
    void SetPosition(platform::Vector2 p);
    // SetPosition, returning what position() reads afterwards (without reading it again on a root
    // object, where the two are the same).
    platform::Vector2 MoveTo(platform::Vector2 p);

    void Awake() override;

private:
    void Face(platform::Vector2 towards);
    void CopyDirection();
};
