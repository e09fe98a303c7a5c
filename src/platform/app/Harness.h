#pragma once
// Runs the real engine headless with a fixed delta time, for tests, tools and the simulator.
// One harness (one engine) at a time.
#include "platform/scene/Engine.h"

#include <functional>
#include <string>

namespace platform {

struct HarnessOptions {
    float deltaTime = 1.f / 60.f;
    uint64_t seed = 1;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Engine& engine() { return engine_; }
    float deltaTime() const { return options_.deltaTime; }

    // Builds the scene at once (no frame is run).
    bool LoadScene(const std::string& name);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds; false when it still does not after maxFrames (the watchdog).
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 60 * 120);

private:
    HarnessOptions options_;
    Engine engine_;
};

}  // namespace platform
