#pragma once
// The developer switch: placed on a menu object with `isTest` set, it unlocks the first nine heroes,
// opens every stage and readies three daily rewards, so a developer can reach any screen at once.
// It changes real progress, so it acts only when the app was started with the development option
// that sets `testGameAllowed` (--test-game); in a player's build it only says in the log that it
// was ignored.
#include "platform/scene/Component.h"

class TestGame : public platform::Component {
public:
    bool isTest = false;  // configured

    static inline bool testGameAllowed = false;

    void Start() override;

    // What the switch does, without the scene: returns false (and changes nothing) unless
    // testGameAllowed is set. Heroes are unlocked only where a hero record exists.
    static bool Apply();
};
