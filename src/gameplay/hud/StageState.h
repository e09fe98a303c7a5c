#pragma once
// The "Stage" section of the state dump (`--dump-state`): the stage being played, its kill count
// and target, the chain (hero ids in order with position, health, maximum and shield), the speeds,
// the time scale with what holds it, won or lost, the screen open over the stage and the bought
// boosts in effect. Null when no stage runs. The dump at exit is written after the scene has been
// torn down: the stage's HUD keeps its section as it stood when the game quit (KeepAtQuit).
#include <string>

class StageState {
public:
    static std::string Json();
    static void KeepAtQuit();
    static void Forget();
};
