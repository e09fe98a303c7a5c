#pragma once
// The stage's enemies as the state dump shows them (`--dump-state`, section "Enemies"), so that
// tests and tools read the stage without knowing its objects:
//   "live"     the live enemies in AllEnemies order: kind id and name, head or tail (a tail names
//              the index in "live" of its chain's head, or -1 when the head is gone), health and
//              maximum, armour, position, faded in (harmful to touch) or not, frozen or not
//   "spawner"  the stage's spawner: turns taken, enemies created, enemies killed, quotas left
//              (singles, chains), the kill target; null outside a stage
// At the end of a run the scene is torn down before the dump is written, so the spawner keeps
// the picture it had when the game was quitting, and the dump shows that one.
#include <string>

class EnemiesState {
public:
    // The section as it stands now (or, with no stage running, as it stood when the game quit).
    static std::string Json();
    // Keeps the current picture for a dump written after the scene is gone.
    static void Snapshot();

private:
    static inline std::string last_;
};
