#pragma once
// The loading scene's one component. Every change of scene passes through it: when it first
// becomes active it lets time run again, saves the progress and loads the scene that
// `GameManager::indexLoading` names (0 "Main", 1 "GamePlay", anything else "Tutorial") in the
// background, filling the bar with the load's progress. The loader reports 0 … 0.9, 0.9 meaning
// "ready, waiting to be shown", and the bar shows that plus 0.1: never empty, full when the scene
// is ready. There is no time-out; the target scene replaces this one once it is allowed in.
//
// With a `minimumTime`, the scene is let in no sooner than that many seconds (real time) after the
// load began, and the bar fills evenly over that time, never ahead of the load: a tip on the
// screen can be read, and the bar still shows full only when the scene is ready.
//
// The click that greets the scene is played by whoever builds it (the scene's builder), since the
// sound belongs to the services.
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <string>

namespace platform {
class Image;
}

class LoadingController : public platform::Component {
public:
    static constexpr float kBarHead = 0.1f;  // what the bar shows before anything has loaded

    platform::Ref<platform::Image> clipBar;  // configured: a filled image
    int type = 0;                            // configured, not used
    float minimumTime = 0.f;                 // configured: least seconds on screen (0: none)

    void Start() override;
    // Starts loading the scene that indexLoading names.
    void RunLoading();
    // The timed sequence of one load: drives the bar each frame and lets the scene in when ready.
    platform::Routine LoadingProcess(std::string name, platform::Ref<platform::Image> loadingBar);

    // The scene an indexLoading value opens.
    static std::string TargetScene(int indexLoading);
};
