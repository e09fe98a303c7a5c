#pragma once
// The one owner of the time scale. Whatever halts the game (a pause screen, a help panel, a result
// screen, a tutorial panel, focus loss, an advert, the stage's opening "Ready") holds a reason
// here and releases it when it is done; `Time::timeScale` is 0 while any reason is held and 1
// otherwise. Nothing else writes the time scale, so two screens that pause at once can no longer
// resume each other's pause.
//
// A reason is held by an owner (the component that took it) and ends with it: a screen destroyed
// without releasing (its scene was left) never leaves the game halted. A reason held by an
// object's component is released the moment the object is destroyed; one whose component alone
// is destroyed, at the next frame's input step. A reason without owner lasts until released.
//
// Every reason also blocks play: steering and the skill ignore their input while one is held.
// "Ready" is the exception that a steering request ends: the stage waits for the player's first
// turn, and that turn both starts the stage and is taken.
#include "platform/scene/EngineModule.h"
#include "platform/scene/Object.h"

#include <string_view>
#include <vector>

namespace platform {

class Component;
class Engine;

enum class PauseReason { PauseScreen, HelpPanel, ResultScreen, TutorialPanel, FocusLoss, Advert, SocialScreen, Ready };

std::string_view PauseReasonName(PauseReason reason);

class Pause : public EngineModule {
public:
    explicit Pause(Engine&) {}

    // Holds `reason` for `owner` (none: until released). Holding a held reason again changes
    // nothing but its owner.
    static void Hold(PauseReason reason, Component* owner = nullptr);
    static void Release(PauseReason reason);
    // Releases every reason: a scene that opens running (the menu, the loading scene, a stage)
    // ends whatever halted the one before, whoever held it.
    static void ReleaseAll();
    static bool IsHeld(PauseReason reason);
    static bool AnyHeld();
    // Whether play input (steering, the skill) is to be ignored now.
    static bool PlayBlocked() { return AnyHeld(); }
    // Asked by steering before it acts on a request: true when it may go ahead. While "Ready" is
    // the only reason held, the request ends it and goes ahead; any other reason refuses it.
    static bool AllowSteering();

    void PollEvents() override { Prune(); }
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Entry {
        PauseReason reason;
        Ref<Component> owner;
        bool owned = false;
    };
    static Pause* Find();  // nullptr when no engine runs
    void Prune();
    void Apply() const;

    std::vector<Entry> held_;
};

}  // namespace platform
