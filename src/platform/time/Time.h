#pragma once
// Frame time, read directly by game code: `Time::deltaTime`, `Time::timeScale` …
// The engine writes these at the start of each frame. A time scale of 0 halts everything that runs
// in scaled time (movement, scheduled calls, routines, tweens); unscaled values keep running.
// The game never writes the time scale itself: what halts the game holds a reason in Pause.
#include <cstdint>

namespace platform {

struct Time {
    static inline float deltaTime = 0.f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.f;  // real seconds of this frame
    static inline float timeScale = 1.f;
    static inline double time = 0.0;              // scaled seconds since the engine started
    static inline double unscaledTime = 0.0;
    static inline double timeSinceLevelLoad = 0.0;  // scaled seconds since the scene was loaded
    static inline uint64_t frameCount = 0;
    static inline float maximumDeltaTime = 1.f / 3.f;  // a stall never turns into one huge step

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        timeScale = 1.f;
        time = unscaledTime = timeSinceLevelLoad = 0.0;
        frameCount = 0;
    }
};

}  // namespace platform
